// The rent readjustment window driven offscreen with real keys and clicks, pinned to Brazilian settings,
// over a temporary program folder that is also the data folder (the published IGP-M as IND0002.MDB).
#include "indices/ui/Calc_Aluguel.h"

#include "indices/support/FixtureIndices.h"
#include "indices/ui/support/JanelaIndices.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/MotorRelatorio.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"
#include "shell/core/Globais.h"
#include "shell/ui/MenuPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// Lets GoogleTest print a QString in quotes when an expectation on text fails.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zev {
namespace {

// Brazilian regional settings shared by every window made here and by the expected computation, so
// both format dates and money the same way.
const ConfiguracaoRegional kBr = ConfiguracaoRegional::brasil();

// Fixture over teste::JanelaIndices that owns the rent window and writes two percent tables into
// the data folder before each test.
class JanelaAluguel : public teste::JanelaIndices {
  protected:
    void SetUp() override
    {
        // The base SetUp runs first, since the tables below are written into its pasta.
        JanelaIndices::SetUp();
        preencheNomesMeses();

        // IND0002.MDB holds the published IGP-M series under the description the window lists as
        // "IGPM-FGV".
        auto igpm = fixtures::tabelaPercentualMensal(fixtures::seriePublicada(QStringLiteral("igpm")));
        igpm.descricao = QStringLiteral("IGPM-FGV");
        fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("IND0002.MDB"), igpm);
        // Up to 04/2012 only.
        auto curta = fixtures::tabelaPercentualMensal(fixtures::meses(2011, 1, std::vector<double>(16, 0.5)));
        curta.descricao = QStringLiteral("Curta");
        fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("IND0040.MDB"), curta);
    }

    void TearDown() override
    {
        // The window is destroyed before the base TearDown runs.
        janela.reset();
        JanelaIndices::TearDown();
    }

    void abre()
    {
        // With no parent the window is top level, and the test owns it through janela.
        janela = std::make_unique<Calc_Aluguel>(nullptr, kBr);
        janela->show();
        janela->activateWindow();
        // Keys go to the focus widget, so the test waits until this window is active before any
        // typing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
        QCoreApplication::processEvents();
    }

    void digitaESai(CaixaTexto* caixa, const QString& texto)
    {
        // TabFocusReason gives the box focus as if the user tabbed in. The Tab at the end leaves
        // it, which is when the tests expect a box's text to be checked and reformatted.
        caixa->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(caixa, texto);
        tecla(Qt::Key_Tab);
    }

    void tecla(Qt::Key key)
    {
        // Keys go to whatever widget holds focus, so each step follows the window's own focus
        // moves.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }

    // The annual worked example, typed in the boxes and chosen in the lists.
    void preencheExemplo()
    {
        // The date is typed without separators; the expected result is computed from 15/05/2012.
        digitaESai(janela->Data, QStringLiteral("150512"));
        digitaESai(janela->Aluguel, QStringLiteral("1000"));
        // Index 0 is ANUAL in the period list.
        janela->CboPeriodo->setCurrentIndex(0);
        janela->CboIndice->setCurrentIndex(janela->CboIndice->findText(QStringLiteral("IGPM-FGV")));
    }

    QString esperadoExemplo() const
    {
        // The same inputs, in formatted form, run through calculaReajusteAluguel on the same data
        // folder. That gives the text the window should show, so the tests compare window and
        // computation rather than a fixed text.
        EntradaReajusteAluguel e;
        e.data = QStringLiteral("15/05/2012");
        e.aluguel = QStringLiteral("1.000,00");
        e.periodo = 0;
        e.tabela = TabelaReajuste{QStringLiteral("IGPM-FGV"), QStringLiteral("IND0002.MDB")};
        return calculaReajusteAluguel(e, pasta.path(), NomesMeses, kBr).texto;
    }

    QString textoMostrado() const
    {
        // The box keeps line breaks as \n while the computed text uses \r\n, so the shown text is
        // converted before comparing.
        return janela->Text->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    }

    std::unique_ptr<Calc_Aluguel> janela;
};

TEST_F(JanelaAluguel, LoadsTheTemplateWindowWithTheSeriesOfTheDataFolder)
{
    // A damaged table is deleted at Load; a level series is not offered.
    {
        // A file that is no database at all sits in the folder before Load.
        QFile danificada(pasta.file(QStringLiteral("IND0009.MDB")));
        ASSERT_TRUE(danificada.open(QIODevice::WriteOnly));
        danificada.write("danificada");
    }
    // A kind 1 table of levels, which the window must leave out of its list yet keep on disk.
    auto niveis = fixtures::tabelaPercentualMensal(fixtures::meses(2012, 1, {100.0}));
    niveis.tipoIndice = 1;
    fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("IND0001.MDB"), niveis);
    // The hourglass is set before opening, so the test can see that loading turns it off again.
    setHourglass();
    abre();

    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_Aluguel"));
    // Geometry is given in twips, converted by twipsSize and twipsRect.
    EXPECT_EQ(janela->size(), twipsSize(11385, 7920));
    EXPECT_EQ(janela->Data->geometry(), twipsRect(5760, 1680, 1995, 420));
    EXPECT_EQ(janela->Aluguel->geometry(), twipsRect(5760, 2160, 1995, 420));
    EXPECT_EQ(janela->CboPeriodo->geometry(), twipsRect(5760, 2640, 5175, 420));
    EXPECT_EQ(janela->CboIndice->geometry(), twipsRect(5760, 3120, 5175, 420));
    EXPECT_EQ(janela->Text->geometry(), twipsRect(690, 4260, 10245, 2265));
    EXPECT_EQ(janela->Calcular->geometry(), twipsRect(3630, 6900, 1260, 930));
    EXPECT_EQ(janela->BT_Imprime->geometry(), twipsRect(5010, 6900, 1260, 930));
    EXPECT_EQ(janela->Sair->geometry(), twipsRect(6390, 6900, 1260, 930));
    EXPECT_EQ(janela->Sair->text(), QStringLiteral("Sair"));
    EXPECT_EQ(janela->Text->font().pointSizeF(), 12);
    EXPECT_EQ(janela->Text->palette().color(QPalette::Text), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(janela->Text->palette().color(QPalette::Base), QColor(0x40, 0x40, 0x40));
    EXPECT_FALSE(janela->Text->isReadOnly());

    QStringList periodos;
    for (int i = 0; i < janela->CboPeriodo->count(); ++i)
        periodos.append(janela->CboPeriodo->itemText(i));
    EXPECT_EQ(periodos, (QStringList{"ANUAL", "SEMESTRAL", "TRIMESTRAL"}));
    // Only the two percent tables are offered. IND0001 is left out and the damaged IND0009 is
    // gone, as the checks below confirm.
    ASSERT_EQ(janela->CboIndice->count(), 2);
    EXPECT_EQ(janela->CboIndice->itemText(0), QStringLiteral("IGPM-FGV"));
    EXPECT_EQ(janela->CboIndice->itemData(0).toString(), QStringLiteral("IND0002.MDB"));
    EXPECT_EQ(janela->CboIndice->itemText(1), QStringLiteral("Curta"));
    // Neither list has a choice when the window opens.
    EXPECT_EQ(janela->CboPeriodo->currentIndex(), -1);
    EXPECT_EQ(janela->CboIndice->currentIndex(), -1);
    EXPECT_FALSE(QFile::exists(pasta.file(QStringLiteral("IND0009.MDB"))));
    EXPECT_TRUE(QFile::exists(pasta.file(QStringLiteral("IND0001.MDB"))));
    EXPECT_FALSE(hourglassShown());
    EXPECT_EQ(QApplication::focusWidget(), janela->Data);
}

// One case for the rent box: what is typed, what the box shows after Tab, and whether the value is
// refused with a message.
struct CasoAluguel {
    const char* nome;
    const char* digitado;
    const char* mostrado;
    bool recusado;
};

// Names the case in failure output instead of printing the struct's bytes.
void PrintTo(const CasoAluguel& c, std::ostream* os)
{
    *os << c.nome;
}

class SaidaDaCaixaAluguel : public JanelaAluguel, public testing::WithParamInterface<CasoAluguel> {};

TEST_P(SaidaDaCaixaAluguel, FormatsOrRefusesTheRent)
{
    const CasoAluguel& c = GetParam();
    abre();
    digitaESai(janela->Aluguel, QString::fromUtf8(c.digitado));
    EXPECT_EQ(janela->Aluguel->text(), QString::fromUtf8(c.mostrado));
    if (c.recusado) {
        // A refusal keeps focus in the rent box; any other case lets Tab move on to the period
        // list.
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Valor muito grande!")});
        EXPECT_EQ(QApplication::focusWidget(), janela->Aluguel);
    } else {
        EXPECT_TRUE(mensagens.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), janela->CboPeriodo);
    }
}

// The limit 9.999.999,99 is accepted. A minus sign is dropped from a value in range (-1.234,5
// shows 1.234,50), and text that is no number is left as typed with no message. Anything from ten
// million up, grouped or negative, is refused and left unformatted.
INSTANTIATE_TEST_SUITE_P(Casos, SaidaDaCaixaAluguel,
                         testing::Values(CasoAluguel{"limite", "9999999,99", "9.999.999,99", false},
                                         CasoAluguel{"negativo", "-1.234,5", "1.234,50", false},
                                         CasoAluguel{"texto", "abc", "abc", false},
                                         CasoAluguel{"acima", "10000000", "10000000", true},
                                         CasoAluguel{"acima_agrupado", "10.000.000,0", "10.000.000,0", true},
                                         CasoAluguel{"acima_negativo", "-10000000", "-10000000", true}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(JanelaAluguel, ARefusedRentIsNotComputed)
{
    abre();
    preencheExemplo();
    digitaESai(janela->Aluguel, QStringLiteral("10000000"));
    // The refusal from leaving the box is cleared, so the assertion below sees only the message
    // from Calcular.
    mensagens.clear();
    QTest::mouseClick(janela->Calcular, Qt::LeftButton);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Valor muito grande!")});
    // Nothing was computed, so the result box stays empty.
    EXPECT_TRUE(janela->Text->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), janela->Aluguel);
}

// One failing check: the inputs, the single expected message and the objectName of the widget that
// should get focus.
struct CasoVerificacao {
    const char* nome;
    const char* data;
    const char* aluguel;
    int periodo;
    const char* indice;
    const char* mensagem;
    const char* foco;  // nothing: the focus stays on "Calcular"
};

void PrintTo(const CasoVerificacao& c, std::ostream* os)
{
    *os << c.nome;
}

class VerificacaoAluguel : public JanelaAluguel, public testing::WithParamInterface<CasoVerificacao> {};

TEST_P(VerificacaoAluguel, ShowsItsMessageMovesTheFocusAndKeepsTheResult)
{
    const CasoVerificacao& c = GetParam();
    abre();
    // A prior result that a failed check must leave in place.
    janela->Text->setPlainText(QStringLiteral("anterior\n"));
    // setText bypasses the boxes' leaving checks, so the raw values reach Calcular as given.
    janela->Data->setText(QString::fromUtf8(c.data));
    janela->Aluguel->setText(QString::fromUtf8(c.aluguel));
    janela->CboPeriodo->setCurrentIndex(c.periodo);
    // findText on "" matches neither series name and gives -1, which leaves no series chosen for
    // the indice case.
    janela->CboIndice->setCurrentIndex(janela->CboIndice->findText(QString::fromUtf8(c.indice)));
    QTest::mouseClick(janela->Calcular, Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.mensagem)});
    // Every check failure here uses the information icon, unlike the error icon of the database
    // failure test.
    EXPECT_EQ(icones, QList<IconeMensagem>{IconeMensagem::Informacao});
    const QString foco = c.foco ? QString::fromUtf8(c.foco) : QStringLiteral("Calcular");
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), foco);
    EXPECT_EQ(janela->Text->toPlainText(), QStringLiteral("anterior\n"));
    EXPECT_FALSE(hourglassShown());
}

// Each case fails one check: a bad rent, an impossible date, a year before 1996, no period, no
// series, and a date that Curta, ending at 04/2012, cannot cover.
INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacaoAluguel,
    testing::Values(CasoVerificacao{"aluguel", "15/05/2012", "abc", 0, "IGPM-FGV",
                                    "Valor do Aluguel Inválido!", "Aluguel"},
                    CasoVerificacao{"data", "32/05/2012", "1.000,00", 0, "IGPM-FGV",
                                    "Data do Reajuste Inválida!", "Data"},
                    CasoVerificacao{"ano", "31/12/1995", "1.000,00", 0, "IGPM-FGV",
                                    "Informe datas Acima de 1996!", "Data"},
                    CasoVerificacao{"periodo", "15/05/2012", "1.000,00", -1, "IGPM-FGV",
                                    "Selecione o Período Temporal de Reajuste!", "CboPeriodo"},
                    CasoVerificacao{"indice", "15/05/2012", "1.000,00", 0, "",
                                    "Selecione o Índice de Reajuste a ser Utilizado!", "CboIndice"},
                    CasoVerificacao{"cobertura", "01/06/2012", "1.000,00", 0, "Curta",
                                    "A tabela não possui os índices necessários para calcular o reajuste.",
                                    nullptr}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(JanelaAluguel, ComputesTheAnnualWorkedExample)
{
    abre();
    preencheExemplo();
    QTest::mouseClick(janela->Calcular, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
    EXPECT_EQ(textoMostrado(), esperadoExemplo());
    // 1.000,00 grown by the year's 3,6534% variation gives R$ 1.036,53.
    EXPECT_TRUE(
        textoMostrado().contains(QStringLiteral(" Valor do Aluguel Reajustado .....: R$ 1.036,53\r\n")));
    EXPECT_FALSE(hourglassShown());
}

TEST_F(JanelaAluguel, ADatabaseErrorEndsTheClickWithoutAResult)
{
    abre();
    preencheExemplo();
    QTest::mouseClick(janela->Calcular, Qt::LeftButton);
    // A first good computation shows the table was readable before it is damaged.
    ASSERT_FALSE(janela->Text->toPlainText().isEmpty());

    // The table replaced by a damaged file after Load: a message, no result, nothing printed, the file
    // as it was.
    const QString tabela = pasta.file(QStringLiteral("IND0002.MDB"));
    ASSERT_TRUE(QFile::remove(tabela));
    {
        QFile danificada(tabela);
        ASSERT_TRUE(danificada.open(QIODevice::WriteOnly));
        danificada.write("danificada");
    }
    // Calcular now meets the damaged file: one error message, the earlier result cleared, and the
    // window stays open.
    QTest::mouseClick(janela->Calcular, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(
        mensagens[0].startsWith(QStringLiteral("Não foi possível ler a tabela de índices IND0002.MDB")));
    EXPECT_EQ(icones, QList<IconeMensagem>{IconeMensagem::Erro});
    EXPECT_TRUE(janela->Text->toPlainText().isEmpty());
    EXPECT_FALSE(hourglassShown());
    EXPECT_TRUE(janela->isVisible());

    // Print also meets the error: a second message comes, and no report or buffer entry is made.
    janela->Text->setPlainText(QStringLiteral("anterior\n"));
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);
    EXPECT_EQ(mensagens.size(), 2);
    EXPECT_TRUE(relatorios.isEmpty());
    EXPECT_EQ(buffer(), QStringList());
    // Unlike at Load, the damaged table is neither deleted nor changed here.
    QFile conteudo(tabela);
    ASSERT_TRUE(conteudo.open(QIODevice::ReadOnly));
    EXPECT_EQ(conteudo.readAll(), QByteArray("danificada"));
}

TEST_F(JanelaAluguel, PrintDoesNothingOnABlankText)
{
    abre();
    preencheExemplo();
    // Text of only spaces and line breaks counts as blank: nothing is reported or buffered, no
    // message comes and the box keeps its text.
    janela->Text->setPlainText(QStringLiteral("  \n  "));
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(relatorios.isEmpty());
    EXPECT_EQ(buffer(), QStringList());
    EXPECT_EQ(janela->Text->toPlainText(), QStringLiteral("  \n  "));
}

TEST_F(JanelaAluguel, PrintComputesAgainAndAfterAFailedCheckPrintsTheEarlierResult)
{
    abre();
    preencheExemplo();
    // Whatever the user typed into the box is replaced by the new computation.
    janela->Text->setPlainText(QStringLiteral("digitado\n"));
    // Print computes first, so the typed text is replaced by the example's result, which is what
    // reaches the buffer and the one report.
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(buffer(), QStringList{esperadoExemplo()});
    ASSERT_EQ(relatorios.size(), 1);

    // A date before 1996 now fails the check at print time.
    digitaESai(janela->Data, QStringLiteral("31/12/1995"));
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Informe datas Acima de 1996!")});
    // The buffer still holds only the earlier result, yet a second report is made, so the failed
    // check does not stop printing.
    EXPECT_EQ(buffer(), QStringList{esperadoExemplo()});
    EXPECT_EQ(relatorios.size(), 2);
}

// The whole road: the main window's menu item opens the window, the user types the annual example,
// chooses the period and the IGP-M with the keyboard, computes and prints; "Sair" closes the window.
TEST_F(JanelaAluguel, FromTheMainWindowMenu)
{
    // The menu opens the window through this registered factory, passing itself as parent.
    MenuPrincipal menu;
    menu.registraJanela(QStringLiteral("mnuAluguel"),
                        [](QWidget* parent) { return new Calc_Aluguel(parent, kBr); });
    menu.show();
    QAction* item = menu.item(QStringLiteral("mnuAluguel"));
    ASSERT_EQ(item->text(), QStringLiteral("Reajuste de Aluguel"));

    QString mostrado;
    QStringList passos;
    // The steps run on a zero timer while trigger() below is still running, since the window is
    // found as the active modal widget. The checks after trigger() rely on these steps having run.
    QTimer::singleShot(0, [&] {
        auto* aluguel = qobject_cast<Calc_Aluguel*>(QApplication::activeModalWidget());
        // With no modal rent window nothing is done, and the checks below then fail on empty
        // steps.
        if (!aluguel)
            return;
        aluguel->activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == aluguel; }))
            return;
        // Records whether loading left the hourglass on.
        passos.append(hourglassShown() ? "ampulheta" : "seta");
        // Return moves on from each box as Tab does, so the date and rent are checked and
        // formatted on the way.
        for (const char* texto : {"15/05/12", "1000"}) {
            QTest::keyClicks(QApplication::focusWidget(), texto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        // ANUAL is the first period; IGPM-FGV the first series.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        passos << aluguel->Data->text() << aluguel->Aluguel->text() << aluguel->CboPeriodo->currentText()
               << aluguel->CboIndice->currentText() << QApplication::focusWidget()->objectName();
        // Space presses the focused Calcular button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCoreApplication::processEvents();
        // Read before printing and closing, with \n turned into \r\n as in textoMostrado.
        mostrado = aluguel->Text->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        QTest::mouseClick(aluguel->BT_Imprime, Qt::LeftButton);
        // Sair closes the window, after which trigger() returns and the checks below run.
        QTest::mouseClick(aluguel->Sair, Qt::LeftButton);
    });
    item->trigger();

    EXPECT_EQ(passos.join("|").toStdString(), "seta|15/05/2012|1.000,00|ANUAL|IGPM-FGV|Calcular");
    // No rent window remains among the menu's children after Sair.
    EXPECT_EQ(menu.findChildren<Calc_Aluguel*>().size(), 0);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();

    const QString esperado = esperadoExemplo();
    EXPECT_EQ(mostrado, esperado);
    // The checked lines are the monthly rates from MAI/2011 to ABR/2012, the 3,6534% variation and
    // the first year's R$ 1.036,53. They also include the following year, 15/05/2013 at 7,2994%,
    // where 1.036,53 × 1,072994 gives R$ 1.112,19.
    for (const char* linha : {" MAI/2011=0,43%; JUN/2011=-0,18%; JUL/2011=-0,12%; \r\n",
                              " FEV/2012=-0,06%; MAR/2012=0,43%; ABR/2012=0,85%.\r\n",
                              " Variação do Índice no Período ...: 3,6534%\r\n",
                              " Valor do Aluguel Reajustado .....: R$ 1.036,53\r\n",
                              " DATA ...........: 15/05/2013\r\n ÍNDICE .........: 7,2994%\r\n"
                              " NOVO ALUGUEL ...: R$ 1.112,19\r\n"})
        EXPECT_TRUE(esperado.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_EQ(buffer(), QStringList{esperado});
    ASSERT_EQ(relatorios.size(), 1);
    bool tituloNoCabecalho = false;
    // The report's header bands must carry the window's title.
    for (const LinhaBanda& linha : relatorios[0].cabecalho)
        tituloNoCabecalho |= linha.texto == QStringLiteral("Cálculo de Reajuste de Aluguel");
    EXPECT_TRUE(tituloNoCabecalho);
    EXPECT_FALSE(hourglassShown());
}

}  // namespace
}  // namespace zev

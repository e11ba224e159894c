// The template's elements for the windows with pages, options, lists, result texts, rows of many cells,
// check boxes, control arrays and a date preset to today; and when Activate runs.
#include "janelas/JanelaCalculadora.h"

#include "common/PastaTeste.h"
#include "janelas/support/AceitaCaixas.h"
#include "janelas/support/JanelaAtiva.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/MotorRelatorio.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/RotuloClicavel.h"
#include "platform/forms/Twips.h"
#include "shell/core/Globais.h"
#include "shell/ui/ConfigRel.h"
#include "shell/ui/ImprimeRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zev {
namespace {

// A window built from the template's elements for pages, options, lists, texts and rows, with the
// PorTeclas selection; it records each leave and counts Activates so the tests can check when each
// runs.
class JanelaElementos : public JanelaCalculadora {
  public:
    JanelaElementos()
        : JanelaCalculadora(QStringLiteral("JanelaElementos"), Variante{SelecaoFoco::PorTeclas, false},
                            ConfiguracaoRegional::brasil(), nullptr)
    {
        // Two pages; the boxes below are placed in twips from the corner of page 0, and the first
        // text goes on page 1.
        SSTab = abas("SSTab", QRect(390, 1080, 10515, 5445), {"Parâmetros", "Resultado"});
        QWidget* parametros = SSTab->widget(0);
        V_Caucao = caixa("V_Caucao", QRect(630, 300, 3465, 420), TipoCampo::Valor, 12, Qt::AlignHCenter, {},
                         parametros);
        Devolucao = caixa("Devolucao", QRect(6990, 300, 2865, 420), TipoCampo::Data, 10, Qt::AlignHCenter, {},
                          parametros);
        // The array's own bounds drive the loop; the tests address boxes 1 to 3, each 480 twips
        // below the last, box 1 at 1380.
        for (int i = Juros_Calcula.primeiro(); i <= Juros_Calcula.ultimo(); ++i)
            Juros_Calcula(i) = caixaMarcacao(nomeIndexado("Juros_Calcula", i),
                                             QRect(9000, 900 + i * 480, 300, 300), {}, parametros);
        // Built with the small font; the tests expect it not editable and its first item chosen at
        // load.
        CboEntrada =
            lista("CboEntrada", QRect(630, 3000, 3000, 420), {"Sem Entrada", "Antecipada", "Diluída"},
                  parametros, OpcoesLista{kFontePequena, true});
        // Left empty here, then filled with two items carrying data 16 and 1, kept in that
        // unsorted order.
        CboIndice = lista("CboIndice", QRect(630, 3500, 5175, 420), {}, parametros);
        adicionaItem(CboIndice, "IGP-M", 16);
        adicionaItem(CboIndice, "INPC", 1);
        Text = textoResultado("Text", QRect(120, 120, 10245, 4665), SSTab->widget(1),
                              OpcoesTexto{kFonteNormal, kCorTextoResultado, kCorFundoResultado, true, true});
        // Given no page; it keeps the small font in black on white and, unlike Text, is expected
        // to be read-only.
        Relatorio = textoResultado("Relatorio", QRect(690, 4260, 10245, 2265), nullptr,
                                   OpcoesTexto{kFontePequena, Qt::black, Qt::white, false, false});
        // Each option pairs a button with a clickable label at its own rectangle.
        Opcao1 = opcao("Calc_Taxa", QRect(1980, 2160, 255, 255), "Label1", "Quero saber a Taxa",
                       QRect(2280, 2160, 7000, 315));
        Opcao2 = opcao("Calc_Tempo", QRect(1980, 2520, 255, 255), "Label2", "Quero saber o Prazo",
                       QRect(2280, 2520, 7000, 315));
        // One row at 3720 twips whose five cells keep their own x, width and height: captions, a
        // whole-number box and a result panel.
        Cinco = linha(3720, {Celula::legenda("   Prazo (meses)", 1170, 3255, 375),
                             Celula::caixa("S_Prazo", 4470, 1905, 345, TipoCampo::Inteiro, 3, Qt::AlignRight),
                             Celula::legenda("", 6420, 885, 375),
                             Celula::resultado("C_Prazo", 7380, 1875, 375, Qt::AlignHCenter),
                             Celula::legenda("", 9300, 885, 375)});
        BT_Imprime = botaoImprime(5070);
        BT_Abandona = botaoAbandona(6450);
        // The tab control leads the order and Text ends it, which the focus tests rely on.
        defineOrdemFoco({SSTab, V_Caucao, Devolucao, Juros_Calcula(1), Juros_Calcula(2), Juros_Calcula(3),
                         CboEntrada, CboIndice, BT_Imprime, BT_Abandona, Text});
        // Placeholders that carrega must wipe.
        Text->setPlainText("placeholder");
        Relatorio->setPlainText("placeholder");
        carrega();
        // Runs after carrega empties the boxes, so the preset date survives while V_Caucao stays
        // empty.
        preencheHoje(Devolucao);
    }

    QTabWidget* SSTab;
    CaixaTexto* V_Caucao;
    CaixaTexto* Devolucao;
    MatrizControles<QCheckBox> Juros_Calcula;
    QComboBox* CboEntrada;
    QComboBox* CboIndice;
    QPlainTextEdit* Text;
    QPlainTextEdit* Relatorio;
    Opcao Opcao1;
    Opcao Opcao2;
    Linha Cinco;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;
    QStringList saidas;
    int ativacoes = 0;
    using JanelaCalculadora::carrega;
    using JanelaCalculadora::mensagemAtencao;
    using JanelaCalculadora::trazPagina;

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override
    {
        // A non-empty request, so clicking BT_Imprime goes on to ConfigRel and the report
        // presenter.
        return PedidoImpressao{QStringLiteral("Título"), QStringLiteral("linha\r\n")};
    }
    // Records the name of each box left, in order.
    void aoSairDoCampo(QWidget* campo) override { saidas.append(campo->objectName()); }
    void aoAtivar() override { ++ativacoes; }
};

DataHora dia(int ano, unsigned mes, unsigned d)
{
    return DataHora::fromDate(ano, mes, d);
}

// Today pinned for the date the window presets.
class Elementos : public teste::JanelaAtiva<JanelaElementos> {
  protected:
    // The clock is pinned before the base SetUp and freed after its TearDown, so it stays fixed
    // for everything the base sets up.
    void SetUp() override
    {
        JanelaCalculadora::defineRelogio([] { return dia(2014, 3, 5); });
        JanelaAtiva::SetUp();
    }

    void TearDown() override
    {
        JanelaAtiva::TearDown();
        JanelaCalculadora::defineRelogio({});
    }

    // Waits until the focus really arrives, then delivers what it queued, so the next key starts
    // from that widget.
    void foco(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w; }));
        QCoreApplication::processEvents();
    }
};

TEST_F(Elementos, PagesCarryTheirCaptionsAndComeToTheFront)
{
    ASSERT_EQ(janela->SSTab->count(), 2);
    EXPECT_EQ(janela->SSTab->tabText(0), QStringLiteral("Parâmetros"));
    EXPECT_EQ(janela->SSTab->tabText(1), QStringLiteral("Resultado"));
    EXPECT_EQ(janela->SSTab->geometry(), twipsRect(390, 1080, 10515, 5445));
    EXPECT_EQ(janela->V_Caucao->geometry(), twipsRect(630, 300, 3465, 420));  // from the page's corner
    // From page 0: 1, 0 and 1 switch; 5 and -1 name no page and leave page 1 current, and only the
    // current page's widgets are visible at each step.
    for (int pagina : {1, 0, 1, 5, -1}) {
        const int antes = janela->SSTab->currentIndex();
        janela->trazPagina(pagina);
        const int esperada = pagina == 0 || pagina == 1 ? pagina : antes;  // no such page: as it was
        EXPECT_EQ(janela->SSTab->currentIndex(), esperada) << pagina;
        EXPECT_EQ(janela->V_Caucao->isVisible(), esperada == 0) << pagina;
        EXPECT_EQ(janela->Text->isVisible(), esperada == 1) << pagina;
    }
}

TEST_F(Elementos, TheTabControlTakesItsPlaceInTheFocusOrder)
{
    // SSTab is first in the order and takes the focus; Enter moves on to V_Caucao.
    EXPECT_TRUE(janela->SSTab->hasFocus());  // first of the order
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela->V_Caucao);
}

TEST_F(Elementos, ALabelClickChoosesItsOptionAsAClickOnTheButton)
{
    int cliques = 0;
    QObject::connect(janela->Opcao1.botao, &QAbstractButton::clicked, [&] { ++cliques; });
    QObject::connect(janela->Opcao2.botao, &QAbstractButton::clicked, [&] { ++cliques; });
    EXPECT_FALSE(janela->Opcao1.botao->isChecked());
    EXPECT_FALSE(janela->Opcao2.botao->isChecked());
    struct Caso {
        RotuloClicavel* rotulo;
        Qt::MouseButton botao;
        bool primeira;
        bool segunda;
        int cliques;
    };
    // The click counts are cumulative over both buttons' clicked signals.
    const Caso casos[] = {
        {janela->Opcao2.rotulo, Qt::LeftButton, false, true, 1},
        {janela->Opcao1.rotulo, Qt::LeftButton, true, false, 2},
        {janela->Opcao1.rotulo, Qt::LeftButton, true, false, 3},   // chosen again: still a click
        {janela->Opcao2.rotulo, Qt::RightButton, true, false, 3},  // the left button only
    };
    // Only the left button chooses: a right click on Opcao2's label leaves Opcao1 chosen and
    // counts no click.
    for (const Caso& c : casos) {
        QTest::mouseClick(c.rotulo, c.botao);
        EXPECT_EQ(janela->Opcao1.botao->isChecked(), c.primeira) << c.rotulo->text().toStdString();
        EXPECT_EQ(janela->Opcao2.botao->isChecked(), c.segunda) << c.rotulo->text().toStdString();
        EXPECT_EQ(cliques, c.cliques);
    }
    EXPECT_EQ(janela->Opcao1.rotulo->geometry(), twipsRect(2280, 2160, 7000, 315));
    // The label's text colour can be set and read back.
    janela->Opcao1.rotulo->setCorTexto(QColor(0, 255, 0));
    EXPECT_EQ(janela->Opcao1.rotulo->corTexto(), QColor(0, 255, 0));
}

TEST_F(Elementos, ListsChooseTheirFirstItemOrNothingAndKeepItemData)
{
    EXPECT_EQ(janela->CboEntrada->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(janela->CboEntrada->font().pointSizeF(), kFontePequena);
    // A list filled after building stays unchosen, so dadoEscolhido has no value until an item is
    // set.
    EXPECT_EQ(janela->CboIndice->currentIndex(), -1);
    EXPECT_DOUBLE_EQ(janela->CboIndice->font().pointSizeF(), kFonteNormal);
    EXPECT_FALSE(janela->CboEntrada->isEditable());
    EXPECT_FALSE(JanelaCalculadora::dadoEscolhido(janela->CboIndice).has_value());
    ASSERT_EQ(janela->CboIndice->count(), 2);
    EXPECT_EQ(janela->CboIndice->itemText(0), QStringLiteral("IGP-M"));  // unsorted
    janela->CboIndice->setCurrentIndex(1);
    ASSERT_TRUE(JanelaCalculadora::dadoEscolhido(janela->CboIndice).has_value());
    EXPECT_EQ(JanelaCalculadora::dadoEscolhido(janela->CboIndice)->toInt(), 1);
    janela->CboEntrada->setCurrentIndex(2);
    // carrega restores the load state: first item for CboEntrada, none for CboIndice.
    janela->carrega();
    EXPECT_EQ(janela->CboEntrada->currentIndex(), 0);
    EXPECT_EQ(janela->CboIndice->currentIndex(), -1);
    // Choosing the first item yields IGP-M's data, 16.
    JanelaCalculadora::selecionaPrimeiro(janela->CboIndice);
    EXPECT_EQ(JanelaCalculadora::dadoEscolhido(janela->CboIndice)->toInt(), 16);
}

TEST_F(Elementos, ResultTextsAreEmptiedAtLoadWithTheirFontsAndColours)
{
    struct Caso {
        QPlainTextEdit* texto;
        qreal fonte;
        QColor corTexto;
        QColor corFundo;
        bool somenteLeitura;
    };
    const Caso casos[] = {
        {janela->Text, kFonteNormal, kCorTextoResultado, kCorFundoResultado, false},
        {janela->Relatorio, kFontePequena, Qt::black, Qt::white, true},
    };
    // Both texts must be fixed-pitch and empty at load; each is then filled so the second carrega
    // can be seen clearing it.
    for (const Caso& c : casos) {
        const std::string nome = c.texto->objectName().toStdString();
        EXPECT_TRUE(c.texto->toPlainText().isEmpty()) << nome;
        EXPECT_DOUBLE_EQ(c.texto->font().pointSizeF(), c.fonte) << nome;
        EXPECT_TRUE(QFontInfo(c.texto->font()).fixedPitch()) << nome;
        EXPECT_EQ(c.texto->palette().color(QPalette::Text), c.corTexto) << nome;
        EXPECT_EQ(c.texto->palette().color(QPalette::Base), c.corFundo) << nome;
        EXPECT_EQ(c.texto->isReadOnly(), c.somenteLeitura) << nome;
        c.texto->setPlainText("resultado");
    }
    janela->carrega();
    for (const Caso& c : casos)
        EXPECT_TRUE(c.texto->toPlainText().isEmpty()) << c.texto->objectName().toStdString();
}

TEST_F(Elementos, EnterStaysInTheResultTextOnlyWhileItHasTheFocus)
{
    janela->trazPagina(1);
    foco(janela->Text);
    QTest::keyClicks(janela->Text, "a");
    // Inside Text, Enter inserts a line break instead of moving on; back on page 0 it moves from
    // V_Caucao to Devolucao.
    tecla(Qt::Key_Return);
    QTest::keyClicks(janela->Text, "b");
    EXPECT_EQ(QApplication::focusWidget(), janela->Text);
    EXPECT_EQ(janela->Text->toPlainText(), QStringLiteral("a\nb"));

    janela->trazPagina(0);
    foco(janela->V_Caucao);
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela->Devolucao);
}

// Built outside the fixture so each case gets a fresh window under its own clock; the cases
// include a leap day and a year end.
TEST(ElementosHoje, ADateBoxIsPresetToTheDayTheClockGives)
{
    struct Caso {
        DataHora hoje;
        const char* texto;
    };
    const Caso casos[] = {
        {dia(2014, 3, 5), "05/03/2014"},
        {dia(2024, 2, 29), "29/02/2024"},
        {dia(1999, 12, 31), "31/12/1999"},
    };
    for (const Caso& c : casos) {
        // The clock is cleared after the loop, once no window reads it.
        JanelaCalculadora::defineRelogio([&] { return c.hoje; });
        JanelaElementos janela;
        EXPECT_EQ(janela.Devolucao->text().toStdString(), c.texto);
        EXPECT_TRUE(janela.V_Caucao->text().isEmpty());
    }
    JanelaCalculadora::defineRelogio({});
}

TEST_F(Elementos, AFiveCellRowPlacesEachCellWithItsOwnSizeAndAlignment)
{
    struct Caso {
        QRect twips;
        Qt::Alignment alinhamento;
        const char* nome;
    };
    const Caso casos[] = {
        {QRect(1170, 3720, 3255, 375), Qt::AlignLeft, ""},
        {QRect(4470, 3720, 1905, 345), Qt::AlignRight, "S_Prazo"},
        {QRect(6420, 3720, 885, 375), Qt::AlignLeft, ""},
        {QRect(7380, 3720, 1875, 375), Qt::AlignHCenter, "C_Prazo"},
        {QRect(9300, 3720, 885, 375), Qt::AlignLeft, ""},
    };
    // Cells come in the order given to linha; only box cells answer caixa(i), the rest give a
    // panel, and caption cells are expected left-aligned.
    const auto& celulas = janela->Cinco.celulas;
    ASSERT_EQ(celulas.size(), std::size(casos));
    for (qsizetype i = 0; i < celulas.size(); ++i) {
        const Caso& c = casos[i];
        const QRect t = c.twips;
        EXPECT_EQ(celulas[i]->geometry(), twipsRect(t.x(), t.y(), t.width(), t.height())) << i;
        EXPECT_EQ(celulas[i]->objectName().toStdString(), c.nome) << i;
        const Qt::Alignment alinhamento = janela->Cinco.caixa(i) ? janela->Cinco.caixa(i)->alignment()
                                                                 : janela->Cinco.painel(i)->alignment();
        EXPECT_EQ(alinhamento & Qt::AlignHorizontal_Mask, c.alinhamento) << i;
    }
    EXPECT_NE(janela->Cinco.caixa(1), nullptr);
    EXPECT_EQ(janela->Cinco.caixa(0), nullptr);
    EXPECT_EQ(janela->Cinco.painel(3)->caption(), QString());  // a result panel, emptied at Load
}

TEST_F(Elementos, CheckBoxesAreIndexedFromOneAndWatchedForLeave)
{
    // Names end in _1 to _3, so finding a box by name reaches the same box as the index.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(janela->Juros_Calcula(i)->objectName(), QStringLiteral("Juros_Calcula_%1").arg(i));
    EXPECT_EQ(janela->findChild<QCheckBox*>("Juros_Calcula_2"), janela->Juros_Calcula(2));
    foco(janela->Juros_Calcula(2));
    janela->saidas.clear();
    // Tab from box 2 reaches box 3 and reports exactly one leave, for box 2.
    tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), janela->Juros_Calcula(3));
    EXPECT_EQ(janela->saidas, QStringList{QStringLiteral("Juros_Calcula_2")});
}

// Activate runs at the first showing and when the window comes back from another window of the
// program; a message box the window opened closing over it is no Activate.
TEST_F(Elementos, ActivateRunsFromAnotherWindowOfTheProgramNotFromItsOwnMessageBox)
{
    // The first showing counts once.
    EXPECT_EQ(janela->ativacoes, 1);

    // With the handler removed a real message box is shown; aceita is expected to count exactly
    // one.
    installMessageHandler({});
    teste::AceitaCaixas aceita;
    janela->mensagemAtencao(QStringLiteral("Prazo Inválido!"), janela->V_Caucao);
    aceita.para();
    ASSERT_EQ(aceita.caixas(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
    QCoreApplication::processEvents();
    // The box closing over the window and the activation coming back do not count as Activate.
    EXPECT_EQ(janela->ativacoes, 1);

    {
        // Another window of the program takes the activation; the hourglass set while it is up
        // must be gone once the window is back, with Activate counted a second time.
        QDialog outra;
        outra.show();
        outra.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &outra; }));
        setHourglass();
    }
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
    EXPECT_EQ(janela->ativacoes, 2);
    EXPECT_FALSE(hourglassShown());
}

// The print preview closing gives the window back the activation, and that is no Activate.
TEST_F(Elementos, AfterThePreviewClosesTheWindowIsActiveAgain)
{
    teste::PastaTeste pasta;
    const QString anterior = PastaPrograma;
    PastaPrograma = pasta.path();
    // ConfigRel is confirmed at once, and the presenter runs a modal dialog as the preview.
    setConducaoConfigRel([](ConfigRel& config) { config.Grava->click(); });
    bool mostrada = false;
    setApresentadorRelatorio([&](QWidget* pai, const RelatorioPronto&) {
        QDialog previa(pai);
        // The first timer activates the dialog; the second, one turn later, checks that it is
        // active and accepts, which ends exec.
        QTimer::singleShot(0, &previa, [&] {
            previa.activateWindow();
            QTimer::singleShot(0, &previa, [&] {
                mostrada = QApplication::activeWindow() == &previa;
                previa.accept();
            });
        });
        previa.exec();
    });
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);
    // Hooks and folder are restored right after the click, before any check can fail and leave
    // them set.
    setApresentadorRelatorio({});
    setConducaoConfigRel({});
    PastaPrograma = anterior;

    // On failure, the first message's text is shown.
    EXPECT_TRUE(mensagens.isEmpty()) << (mensagens.isEmpty() ? "" : mensagens[0].texto.toStdString());
    EXPECT_TRUE(mostrada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
    QCoreApplication::processEvents();
    // The activation coming back from the preview is not counted.
    EXPECT_EQ(janela->ativacoes, 1);
}

}  // namespace
}  // namespace zev

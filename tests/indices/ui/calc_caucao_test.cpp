// The deposit-return window driven offscreen with real keys and clicks, pinned to Brazilian settings and
// to a fixed today, over a temporary program folder that is also the data folder (the court's published
// table as IND0001.MDB, savings of 0,5 % a month as IND0016.MDB).
#include "indices/ui/Calc_Caucao.h"

#include "indices/support/FixtureIndices.h"
#include "indices/ui/support/JanelaIndices.h"
#include "platform/forms/Ponteiro.h"
#include "shell/ui/MenuPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace zev {
namespace {

// Brazilian settings for every window the fixture opens; the expected texts below use their
// day/month/year dates and 1.000,00 amounts.
const ConfiguracaoRegional kBr = ConfiguracaoRegional::brasil();

class JanelaCaucao : public teste::JanelaIndices {
  protected:
    void SetUp() override
    {
        JanelaIndices::SetUp();
        // Today is pinned to 15/04/2014, so the return date loads as that day; TearDown frees the
        // clock only after the window is gone.
        JanelaCalculadora::defineRelogio([] { return DataHora::fromDate(2014, 4, 15); });

        // IND0001.MDB holds the published series with index type 1; the rent list is expected to
        // offer it as Tabela Prática TJSP.
        fixtures::TabelaIndiceFixture tjsp;
        tjsp.tipoIndice = 1;
        tjsp.linhas = fixtures::seriePublicada(QStringLiteral("tjsp"));
        fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("IND0001.MDB"), tjsp);
        // Twenty-four monthly rows of 0.5 from January 2013, spanning the deposit on 15/01/2014
        // through the return on 15/04/2014.
        fixtures::escreveTabelaIndice(
            pasta.path(), QStringLiteral("IND0016.MDB"),
            fixtures::tabelaPercentualMensal(fixtures::meses(2013, 1, std::vector<double>(24, 0.5))));
    }

    void TearDown() override
    {
        // The window goes first, so nothing it does while closing reaches the clock or the
        // handlers the base TearDown removes.
        janela.reset();
        JanelaCalculadora::defineRelogio({});
        JanelaIndices::TearDown();
    }

    void abre()
    {
        janela = std::make_unique<Calc_Caucao>(nullptr, kBr);
        janela->show();
        janela->activateWindow();
        // Both waits matter because digita types into whatever has the focus; a fatal failure here
        // ends only abre, not the calling test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == janela->V_Caucao; }));
    }

    // Types into the box that has the focus and moves on with Enter, as a user does.
    void digita(const char* texto)
    {
        QWidget* campo = QApplication::focusWidget();
        // Without a focused widget this fatal check returns from digita only, and the test goes
        // on.
        ASSERT_TRUE(campo);
        QTest::keyClicks(campo, QString::fromUtf8(texto));
        QTest::keyClick(campo, Qt::Key_Return);
        // Delivers what the key presses queued, so the leave and its reformatting are done before
        // the caller reads any box.
        QCoreApplication::processEvents();
    }

    void escreve(CaixaTexto* caixa, const char* texto)
    {
        // Focusing with the Tab reason first makes the previous box be left, as a user tabbing
        // would; the text is then set without keystrokes, and this box is left in turn when the
        // next one takes the focus.
        caixa->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        caixa->setText(QString::fromUtf8(texto));
    }

    std::unique_ptr<Calc_Caucao> janela;
};

TEST_F(JanelaCaucao, LoadsWithTodayBothIndicesAndTheFocusOnTheDeposit)
{
    abre();
    EXPECT_EQ(janela->Devolucao->text(), QStringLiteral("15/04/2014"));
    EXPECT_EQ(janela->CboIndiceCaucao->currentText(), QStringLiteral("Poupança"));
    EXPECT_EQ(janela->CboIndiceCaucao->count(), 1);
    EXPECT_EQ(janela->CboIndiceAluguel->currentText(), QStringLiteral("Tabela Prática TJSP"));
    EXPECT_EQ(janela->SSTab->currentIndex(), 0);
    EXPECT_EQ(janela->SSTab->tabText(1), QStringLiteral("Resultado"));
    EXPECT_EQ(janela->Nr(2)->text(), QStringLiteral("2"));
    EXPECT_EQ(janela->Juros_Calcula(3)->text(), QStringLiteral("Calcular"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(janela->Vencimento(i)->text().isEmpty() && janela->Aluguel(i)->text().isEmpty());

    // Enter moves along the focus order; the boxes are reformatted as they are left.
    digita("1000");
    // Left in the Brazilian form: a dot for thousands, a comma and two decimals.
    EXPECT_EQ(janela->V_Caucao->text(), QStringLiteral("1.000,00"));
    // Six digits read as day, month and two-digit year: 150114 becomes 15/01/2014.
    digita("150114");
    EXPECT_EQ(janela->Deposito->text(), QStringLiteral("15/01/2014"));
    EXPECT_EQ(QApplication::focusWidget(), janela->Devolucao);
}

TEST_F(JanelaCaucao, RefusalsShowTheirMessageOnPageZeroAndPutTheFocusWhereTheyMust)
{
    abre();
    struct Caso {
        const char* caucao;
        const char* deposito;
        const char* aluguel1;
        const char* mensagem;
    };
    // Each case breaks one field: an empty deposit, 31 February, and a rent of abc on row 1 with a
    // valid due date.
    const Caso casos[] = {
        {"", "15/01/2014", "", "Valor da Caução Inválido"},
        {"1.000,00", "31/02/2014", "", "Data do Depósito Inválida"},
        {"1.000,00", "15/01/2014", "abc", "Valor do Aluguel Inválido"},
    };
    // A row's refusal leaves the focus on the button.
    QWidget* const focoEsperado[] = {janela->V_Caucao, janela->Deposito, janela->Calcula};
    for (size_t k = 0; k < std::size(casos); ++k) {
        const Caso& c = casos[k];
        SCOPED_TRACE(c.mensagem);
        // Each case starts on page 1, so the check that a refusal brings page 0 forward means
        // something.
        janela->SSTab->setCurrentIndex(1);
        escreve(janela->V_Caucao, c.caucao);
        escreve(janela->Deposito, c.deposito);
        // Row 1 gets a due date only when the case has a rent, so the first two cases leave the
        // row wholly empty.
        escreve(janela->Vencimento(1), c.aluguel1[0] ? "10/01/2014" : "");
        escreve(janela->Aluguel(1), c.aluguel1);
        // Cleared so each case must produce exactly its one message.
        mensagens.clear();
        // The rent box is left before the click and the button already holds the focus, which the
        // third case expects to keep.
        janela->Calcula->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(janela->Calcula, Qt::LeftButton);
        EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(janela->SSTab->currentIndex(), 0);
        // Waited for, not checked at once, since the focus may land after the click returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == focoEsperado[k]; }));
        EXPECT_TRUE(janela->Text->toPlainText().isEmpty());
    }
}

TEST_F(JanelaCaucao, AFailingTableLeavesTheFormerResultAndTheWindowUsable)
{
    abre();
    escreve(janela->V_Caucao, "1.000,00");
    escreve(janela->Deposito, "15/01/2014");
    escreve(janela->Vencimento(1), "10/01/2014");
    escreve(janela->Aluguel(1), "500,00");
    QTest::mouseClick(janela->Calcula, Qt::LeftButton);
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    const QString antes = janela->Text->toPlainText();
    ASSERT_FALSE(antes.isEmpty());
    EXPECT_EQ(janela->SSTab->currentIndex(), 1);

    // The second click must then fail on reading the rent table; the fatal check makes sure the
    // file really was there to remove.
    ASSERT_TRUE(QFile::remove(pasta.file(QStringLiteral("IND0001.MDB"))));
    QTest::mouseClick(janela->Calcula, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(
        mensagens[0].startsWith(QStringLiteral("Não foi possível ler a tabela de índices Tabela Prática")))
        << mensagens[0].toStdString();
    // A failed read keeps the former result and leaves no hourglass behind.
    EXPECT_EQ(janela->Text->toPlainText(), antes);
    EXPECT_FALSE(hourglassShown());
    EXPECT_TRUE(janela->isVisible());
}

// The whole path: the menu opens the window, the user types a deposit and two rents, computes, prints
// exactly the result text, and leaves.
TEST_F(JanelaCaucao, FromTheMainWindowMenuComputesAndPrintsTheResult)
{
    MenuPrincipal menu;
    menu.registraJanela(QStringLiteral("mnuCalcao"), [](QWidget* parent) {
        return new Calc_Caucao(parent, ConfiguracaoRegional::brasil());
    });
    menu.show();
    QAction* item = menu.item(QStringLiteral("mnuCalcao"));
    ASSERT_EQ(item->text(), QStringLiteral("Devolução de Caução"));

    QString mostrado;
    bool imprimirAntesNadaFez = false;
    // Set before trigger so it fires while the window trigger opened is up as the active modal
    // widget; trigger returns once BT_Abandona closes it, and only then are the captured values
    // checked. Returning early leaves both of them unset, so the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<Calc_Caucao*>(QApplication::activeModalWidget());
        if (!c)
            return;
        c->activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == c->V_Caucao; }))
            return;
        QTest::mouseClick(c->BT_Imprime, Qt::LeftButton);  // nothing computed yet: nothing printed
        imprimirAntesNadaFez = relatorios.isEmpty() && buffer().isEmpty();
        c->V_Caucao->setFocus(Qt::TabFocusReason);
        for (const char* texto : {"1000", "15/01/2014", "15/04/14"})
            digita(texto);
        // Clearing the focus leaves the return box before row 1 is reached directly.
        QApplication::focusWidget()->clearFocus();
        c->Vencimento(1)->setFocus(Qt::TabFocusReason);
        // Row 1: due date, rent and 50, each moved on with Enter.
        for (const char* texto : {"10/01/2014", "500", "50"})
            digita(texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // ticks the interest of row 1
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Row 2 is due 10/03/2014 with a rent of 1200; the empty entry only presses Enter.
        for (const char* texto : {"100314", "1200", ""})
            digita(texto);
        QTest::mouseClick(c->Calcula, Qt::LeftButton);
        mostrado = c->Text->toPlainText();
        QTest::mouseClick(c->BT_Imprime, Qt::LeftButton);
        QTest::mouseClick(c->BT_Abandona, Qt::LeftButton);
    });
    item->trigger();

    EXPECT_TRUE(imprimirAntesNadaFez);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Juros - Valor da Mora......: R$ 15,00\n")));
    EXPECT_TRUE(
        mostrado.contains(QStringLiteral("Aluguel Ref. 10/01/2014 Atualizado.: R$         576,57 (-)\n")))
        << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Aluguel Ref. 10/03/2014 Atualizado.: R$ ")));
    ASSERT_EQ(buffer().size(), 1);
    // The print buffer holds a single row: the shown text with each line break written as CR LF.
    EXPECT_EQ(buffer()[0], QString(mostrado).replace(u'\n', QStringLiteral("\r\n")));
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_EQ(menu.findChildren<Calc_Caucao*>().size(), 0);  // released when it closed
    EXPECT_FALSE(hourglassShown());
}

}  // namespace
}  // namespace zev

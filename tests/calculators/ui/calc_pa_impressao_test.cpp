// "Imprimir" of the late-instalment window: the print buffer of a temporary program folder gets exactly
// the window's report text, and the report runs under the window's title.
#include "calculators/ui/Calc_PA.h"

#include "calculators/ui/support/Calculadora.h"
#include "platform/forms/Ponteiro.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace zev {
namespace {

// Each test gets a fresh window, shown and active, built with Brazilian settings.
class ImpressaoPA : public teste::ImpressaoCalculadora {
  protected:
    void SetUp() override
    {
        ImpressaoCalculadora::SetUp();
        janela = std::make_unique<Calc_PA>(nullptr, ConfiguracaoRegional::brasil());
        // A failed ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(teste::mostraAtiva(janela.get()));
    }

    void TearDown() override
    {
        // The window is destroyed before the base teardown runs.
        janela.reset();
        ImpressaoCalculadora::TearDown();
    }

    std::unique_ptr<Calc_PA> janela;
};

using teste::preencheESai;

TEST_F(ImpressaoPA, StoresExactlyTheReportTextAndPrintsItUnderTheTitle)
{
    preencheESai(janela->Prestacao, "1000");
    // Six digits read as ddmmyy: 100112 becomes 10/01/2012.
    preencheESai(janela->Vencimento, "100112");
    preencheESai(janela->Pagamento, "24/02/2012");
    preencheESai(janela->Pago, "1100");
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);

    // The inputs are given as the boxes show them after leaving, money with its trailing space.
    const QString esperado = textoRelatorioPrestacaoAtraso(
        {"1.000,00 ", "10/01/2012", "24/02/2012", "1.100,00 "},
        calculaPrestacaoAtraso({"1.000,00 ", "10/01/2012", "24/02/2012", "1.100,00 "},
                               ConfiguracaoRegional::brasil()));
    ASSERT_TRUE(
        esperado.contains(QStringLiteral("Taxa de Juros Real Praticada ao Ano: 114,3589 % ao ano\r\n")));
    EXPECT_EQ(buffer(), QStringList{esperado});
    // Fatal failures are caught here, so relatorios[0] below is read only once exactly one report
    // exists.
    ASSERT_NO_FATAL_FAILURE(esperaUmRelatorioSob(QStringLiteral("Cálculo de Prestação em Atraso")));
    EXPECT_TRUE(
        relatorios[0].corpo.contains(QStringLiteral("Diferença com Repetição do Indébito: R$ 130,00 ")));
    // Printing leaves the window open.
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(hourglassShown());
}

TEST_F(ImpressaoPA, PrintsAnEmptyWindowWithoutAGuard)
{
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);
    // Empty boxes are not refused: the labelled text is stored and one report runs.
    EXPECT_EQ(buffer(), QStringList{textoRelatorioPrestacaoAtraso({}, {})});
    EXPECT_EQ(relatorios.size(), 1);
}

// A click on "Imprimir" straight from a box, press and release at once: the box is left (reformatted,
// the window recomputed) before the print.
TEST_F(ImpressaoPA, AClickStraightFromABoxPrintsTheBoxAsLeft)
{
    preencheESai(janela->Prestacao, "1000");
    preencheESai(janela->Vencimento, "100112");
    preencheESai(janela->Pagamento, "24/02/2012");
    janela->Pago->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Typed with no Tab, so Pago still holds the raw "1100" when the click arrives.
    QTest::keyClicks(janela->Pago, "1100");
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);

    ASSERT_EQ(buffer().size(), 1);
    const QString impresso = buffer()[0];
    EXPECT_TRUE(impresso.contains(QStringLiteral("Valor Real Pago ...................: R$ 1.100,00 \r\n")));
    EXPECT_TRUE(
        impresso.endsWith(QStringLiteral("Taxa de Juros Real Praticada ao Ano: 114,3589 % ao ano\r\n")));
    // After the print the box reads "1.100,00 ", the form it takes on leaving.
    EXPECT_EQ(janela->Pago->text(), QStringLiteral("1.100,00 "));
}

// The whole path: the main window's menu item opens the window modally, the user tabs through the
// worked example and prints it, "Sair" closes the window and the menu releases it.
TEST_F(ImpressaoPA, FromTheMainWindowMenu)
{
    // Only the window opened by the menu should exist during this test.
    janela.reset();
    MenuPrincipal menu;
    menu.registraJanela(QStringLiteral("mnuPrestAtraso"),
                        [](QWidget* parent) { return new Calc_PA(parent, ConfiguracaoRegional::brasil()); });
    menu.show();
    QAction* item = menu.item(QStringLiteral("mnuPrestAtraso"));
    ASSERT_EQ(item->text(), QStringLiteral("Pagamento de Prestação em Atraso"));

    QStringList vistos;
    // trigger() does not return while the window is open, so the timer is what drives it from
    // inside the window's event loop.
    QTimer::singleShot(0, [&] {
        auto* pa = qobject_cast<Calc_PA*>(QApplication::activeModalWidget());
        // With no modal Calc_PA open, the lambda returns and the checks after trigger() fail.
        if (!pa)
            return;
        pa->activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == pa; }))
            return;
        vistos.append(hourglassShown() ? "ampulheta" : "seta");
        for (const char* texto : {"1000", "10/01/12", "24/02/2012", "1100"}) {
            QCoreApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), texto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCoreApplication::processEvents();
        vistos << pa->Vencimento->text() << pa->Taxa_Mensal->caption() << pa->Taxa_Anual->caption();
        QTest::mouseClick(pa->BT_Imprime, Qt::LeftButton);
        QTest::mouseClick(pa->BT_Abandona, Qt::LeftButton);
    });
    // Returns only after the lambda has clicked "Sair" and the window has closed.
    item->trigger();

    // The rates are sampled after the last Tab, so they come from the whole worked example.
    EXPECT_EQ(vistos.join("|").toStdString(), "seta|10/01/2012|6,5602 |114,3589 ");
    EXPECT_EQ(menu.findChildren<Calc_PA*>().size(), 0);  // released when it closed
    EXPECT_FALSE(hourglassShown());
    ASSERT_EQ(buffer().size(), 1);
    EXPECT_TRUE(buffer()[0].startsWith(QStringLiteral("Valor Original da Prestação: R$ 1.000,00 \r\n")));
    EXPECT_TRUE(
        buffer()[0].endsWith(QStringLiteral("Taxa de Juros Real Praticada ao Ano: 114,3589 % ao ano\r\n")));
    EXPECT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
}

}  // namespace
}  // namespace zev

// "Imprimir" of the vehicle-financing window: nothing while the result text is blank; otherwise the
// print buffer of a temporary program folder gets exactly the result text of the last computation, and
// the report runs under the window's title.
#include "calculators/ui/Calc_Veiculo.h"

#include "calculators/exemplos/RelatoriosEsperados.h"
#include "calculators/ui/support/Calculadora.h"
#include "platform/forms/Ponteiro.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace zev {
namespace {

class ImpressaoVeiculo : public teste::ImpressaoCalculadora {
  protected:
    void TearDown() override
    {
        janela.reset();
        teste::ImpressaoCalculadora::TearDown();
    }

    void abre()
    {
        janela = std::make_unique<Calc_Veiculo>(nullptr, ConfiguracaoRegional::brasil());
        ASSERT_TRUE(teste::mostraAtiva(janela.get()));
    }

    // Types into the control that holds the focus and moves on with Enter, as the user does.
    static void digitaEAvanca(const char* texto)
    {
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), texto);
        teste::tecla(Qt::Key_Return);
    }

    // The worked example from the value box down to "Calcular": no entry, IOF or TAC.
    static void digitaExemplo()
    {
        for (const char* texto : {"10000", "", "", "", "", "2", "3"})
            digitaEAvanca(texto);
    }

    std::unique_ptr<Calc_Veiculo> janela;
};

TEST_F(ImpressaoVeiculo, NothingHappensWhileTheResultTextIsBlank)
{
    abre();
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(buffer(), QStringList{"anterior"});
    EXPECT_TRUE(relatorios.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
    EXPECT_FALSE(hourglassShown());
}

// A changed input after a computation leaves the former text, which "Imprimir" prints unchanged.
TEST_F(ImpressaoVeiculo, PrintsTheLastComputationUnchanged)
{
    abre();
    digitaExemplo();
    ASSERT_EQ(QApplication::focusWidget(), janela->Calcula);
    QTest::mouseClick(janela->Calcula, Qt::LeftButton);
    ASSERT_EQ(janela->SSTab->currentIndex(), 1);

    janela->SSTab->setCurrentIndex(0);
    janela->Taxa_Mensal->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(janela->Taxa_Mensal, "5");
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);

    EXPECT_EQ(janela->Taxa_Mensal->text(), QStringLiteral("5,0000"));
    EXPECT_EQ(buffer(), QStringList{teste::kRelatorioVeiculo});
    esperaUmRelatorioSob(QStringLiteral("Cálculo de Financiamento de Veículo"));
    EXPECT_TRUE(relatorios.value(0).corpo.contains(
        QStringLiteral(" |  03/03  |          67,99 |      -3.467,55 |          -0,01 |")));
    EXPECT_FALSE(hourglassShown());
}

// The whole path: the main window's menu item opens the window, the user types the worked example
// moving on with Enter, computes, prints and leaves; the menu releases the window.
TEST_F(ImpressaoVeiculo, FromTheMainWindowMenu)
{
    MenuPrincipal menu;
    QStringList vistos;
    teste::abrePeloMenu(
        menu, QStringLiteral("mnuVeiculos"),
        [](QWidget* parent) { return new Calc_Veiculo(parent, ConfiguracaoRegional::brasil()); },
        [&](QDialog& dialogo) {
            auto& j = static_cast<Calc_Veiculo&>(dialogo);
            vistos << (hourglassShown() ? "ampulheta" : "seta") << QApplication::focusWidget()->objectName();
            digitaExemplo();
            vistos << QApplication::focusWidget()->objectName() << j.V_Financiado->caption();
            QTest::mouseClick(j.Calcula, Qt::LeftButton);
            vistos << j.SSTab->tabText(j.SSTab->currentIndex());
            QTest::mouseClick(j.BT_Imprime, Qt::LeftButton);
            QTest::mouseClick(j.BT_Abandona, Qt::LeftButton);
        });

    EXPECT_EQ(menu.item(QStringLiteral("mnuVeiculos"))->text(), QStringLiteral("Financiamento de Veículos"));
    EXPECT_EQ(vistos.join("|").toStdString(), "seta|V_Original|Calcula|10.000,00|Resultado");
    EXPECT_EQ(menu.findChildren<Calc_Veiculo*>().size(), 0);  // released when it closed
    EXPECT_FALSE(hourglassShown());
    EXPECT_EQ(buffer(), QStringList{teste::kRelatorioVeiculo});
    esperaUmRelatorioSob(QStringLiteral("Cálculo de Financiamento de Veículo"));
}

}  // namespace
}  // namespace zev

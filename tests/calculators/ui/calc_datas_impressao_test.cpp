// The two date windows opened from the main window's menu, the worked examples typed as a user types
// them, and "Imprimir" storing exactly the report text in the print buffer of a temporary program
// folder, under the window's title.
#include "calculators/ui/Calc_Data.h"
#include "calculators/ui/Calc_DataAdd.h"

#include "calculators/ui/support/Calculadora.h"
#include "platform/forms/Ponteiro.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

using teste::tecla;

MenuPrincipal::FabricaJanela fabricaData()
{
    return [](QWidget* parent) { return new Calc_Data(parent, ConfiguracaoRegional::brasil()); };
}

// Same factory shape for the addition/subtraction window, also pinned to Brazilian settings.
MenuPrincipal::FabricaJanela fabricaDataAdd()
{
    return [](QWidget* parent) { return new Calc_DataAdd(parent, ConfiguracaoRegional::brasil()); };
}

// Types into the control that holds the focus, then Tab.
void digita(const QString& texto)
{
    // Keys go to whichever widget has the focus at call time, so a run of calls follows the
    // window's own tab order instead of naming boxes.
    QTest::keyClicks(QApplication::focusWidget(), texto);
    tecla(Qt::Key_Tab);
}

// Picks a list item with the arrow key, from no item chosen, then Tab.
void desce(int vezes)
{
    for (int i = 0; i < vezes; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    tecla(Qt::Key_Tab);
}

// Adds a main menu to the print fixture; the menu-driven tests open their window through one of
// its items.
class ImpressaoDatas : public teste::ImpressaoCalculadora {
  protected:
    MenuPrincipal menu;
};

TEST_F(ImpressaoDatas, IntervalFromTheMenuPrintsTheWorkedExample)
{
    // The item's caption is checked before opening, so a wrong item fails here rather than inside
    // the callback.
    ASSERT_EQ(menu.item(QStringLiteral("mnuCalc_Data"))->text(), QStringLiteral("Intervalo entre Datas"));
    // What the open window shows is gathered here and compared as one joined string once
    // abrePeloMenu has returned.
    QStringList vistos;
    teste::abrePeloMenu(menu, QStringLiteral("mnuCalc_Data"), fabricaData(), [&](QDialog& dialogo) {
        auto& janela = dynamic_cast<Calc_Data&>(dialogo);
        vistos.append(hourglassShown() ? "ampulheta" : "seta");
        digita("150300");
        digita("14/03/2005");
        // 15/03/2000 to 14/03/2005 is one day short of five years, hence 4 whole years; it spans
        // 1825 days (1826 with the leap day 29/02/2004, minus one), and 1825 × 86400 = 157680000
        // seconds.
        vistos << janela.Data1->text() << janela.P_Anos->caption() << janela.P_Segundos->caption();
        QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
        QTest::mouseClick(janela.BT_Abandona, Qt::LeftButton);
    });

    // The captions carry a trailing space, hence "4 " and "157680000 ".
    EXPECT_EQ(vistos.join("|").toStdString(), "seta|15/03/2000|4 |157680000 ");
    EXPECT_EQ(menu.findChildren<Calc_Data*>().size(), 0);  // released when it closed
    const EntradaIntervaloDatas entrada{"15/03/2000", "14/03/2005"};
    const QString esperado =
        textoRelatorioIntervalos(entrada, calculaIntervalos(entrada, ConfiguracaoRegional::brasil()));
    ASSERT_TRUE(esperado.contains(QStringLiteral("\r\n                            4  ANOS\r\n")));
    EXPECT_EQ(buffer(), QStringList{esperado});
    esperaUmRelatorioSob(QStringLiteral("Cálculo de Intervalo entre Datas"));
    EXPECT_FALSE(hourglassShown());
}

TEST_F(ImpressaoDatas, AdditionFromTheMenuPrintsTheWorkedExample)
{
    ASSERT_EQ(menu.item(QStringLiteral("mnuDataAdicao"))->text(), QStringLiteral("Adição/Subtração de Data"));
    QStringList vistos;
    teste::abrePeloMenu(menu, QStringLiteral("mnuDataAdicao"), fabricaDataAdd(), [&](QDialog& dialogo) {
        auto& janela = dynamic_cast<Calc_DataAdd&>(dialogo);
        digita("31/01/24");
        desce(1);  // "Adição"
        desce(3);  // "Meses"
        // One month after 31/01/2024 has no 31 February, and the result 29/02/2024 is the last day
        // of that leap-year month.
        digita("1");
        vistos << janela.Data->text() << janela.CboIntervalo->currentText() << janela.Resultado->caption();
        QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
        QTest::mouseClick(janela.BT_Abandona, Qt::LeftButton);
    });

    EXPECT_EQ(vistos.join("|").toStdString(), "31/01/2024|Meses|29/02/2024");
    EXPECT_EQ(menu.findChildren<Calc_DataAdd*>().size(), 0);
    const QString esperado =
        textoRelatorioAdicaoData({"31/01/2024", 0, 2, "1"}, QStringLiteral("29/02/2024"));
    ASSERT_TRUE(esperado.endsWith(QStringLiteral("          DATA.................: 29/02/2024\r\n")));
    EXPECT_EQ(buffer(), QStringList{esperado});
    esperaUmRelatorioSob(QStringLiteral("Cálculo de Adição/Subtração de Datas"));
}

// "Imprimir" recomputes first: a quantity typed without leaving its box prints reformatted, with the
// result of the whole input.
TEST_F(ImpressaoDatas, AdditionRecomputesBeforePrinting)
{
    Calc_DataAdd janela(nullptr, ConfiguracaoRegional::brasil());
    ASSERT_TRUE(teste::mostraAtiva(&janela));
    digita("01/01/2024");
    desce(2);  // "Subtração"
    desce(7);  // "Segundos"
    // The keys go straight to Quantidade and nothing leaves it before the click; the report still
    // holds "1" with unit index 6 ("Segundos") and operation 1 ("Subtração"): one second before
    // 01/01/2024 00:00:00 is 31/12/2023 23:59:59.
    QTest::keyClicks(janela.Quantidade, "-1");
    QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);

    EXPECT_EQ(buffer(),
              QStringList{textoRelatorioAdicaoData({"01/01/2024", 1, 6, "1"}, "31/12/2023 23:59:59")});
    esperaUmRelatorioSob(QStringLiteral("Cálculo de Adição/Subtração de Datas"));
}

TEST_F(ImpressaoDatas, AFreshIntervalWindowPrintsItsLabels)
{
    Calc_Data janela(nullptr, ConfiguracaoRegional::brasil());
    ASSERT_TRUE(teste::mostraAtiva(&janela));
    QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
    // Empty input with an empty result still gives the labelled report, stored once.
    EXPECT_EQ(buffer(), QStringList{textoRelatorioIntervalos({}, {})});
    esperaUmRelatorioSob(QStringLiteral("Cálculo de Intervalo entre Datas"));
}

TEST_F(ImpressaoDatas, AFreshAdditionWindowPrintsItsLabels)
{
    Calc_DataAdd janela(nullptr, ConfiguracaoRegional::brasil());
    ASSERT_TRUE(teste::mostraAtiva(&janela));
    QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
    EXPECT_EQ(buffer(), QStringList{textoRelatorioAdicaoData({}, {})});
    esperaUmRelatorioSob(QStringLiteral("Cálculo de Adição/Subtração de Datas"));
}

}  // namespace
}  // namespace zev

// "Imprimir" of the effective-rate window: from the main window's menu, the worked example typed as the
// user types it, and the print buffer holding exactly the report text.
#include "calculators/ui/Calc_TaxaEF.h"

#include "calculators/exemplos/RelatoriosEsperados.h"
#include "calculators/ui/support/Calculadora.h"
#include "platform/forms/Ponteiro.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace zev {
namespace {

using ImpressaoTaxaEF = teste::ImpressaoCalculadora;

MenuPrincipal::FabricaJanela fabrica()
{
    return [](QWidget* parent) { return new Calc_TaxaEF(parent, ConfiguracaoRegional::brasil()); };
}

TEST_F(ImpressaoTaxaEF, FromTheMainWindowMenuTheWorkedExamplePrintsItsReportText)
{
    QStringList vistos;
    MenuPrincipal menu;
    EXPECT_EQ(menu.item(QStringLiteral("mnuTxEfetiva"))->text(), QStringLiteral("Taxa de Juros Efetiva"));
    teste::abrePeloMenu(menu, QStringLiteral("mnuTxEfetiva"), fabrica(), [&](QDialog& dialogo) {
        auto& janela = dynamic_cast<Calc_TaxaEF&>(dialogo);
        vistos.append(hourglassShown() ? "ampulheta" : "seta");
        for (const char* texto : {"10000", "150", "300", "12", "1000"}) {
            QTest::keyClicks(QApplication::focusWidget(), texto);
            teste::tecla(Qt::Key_Return);
        }
        vistos << janela.V_Financiado->caption() << janela.Taxa_Mensal->caption()
               << janela.Taxa_Anual->caption();
        QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
        QTest::mouseClick(janela.BT_Abandona, Qt::LeftButton);
    });

    EXPECT_EQ(vistos.join("|").toStdString(), "seta|10.450,00|2,1947|29,7599");
    EXPECT_EQ(menu.findChildren<Calc_TaxaEF*>().size(), 0);  // released when it closed
    ASSERT_EQ(buffer().size(), 1);
    EXPECT_EQ(buffer()[0].toStdString(), teste::kRelatorioTaxaEfetiva.toStdString());
    esperaUmRelatorioSob(QStringLiteral("Cálculo da Taxa de Juros Efetiva"));
}

// No guard: a new window prints the labels, blank amount columns and "%" alone after the rates.
TEST_F(ImpressaoTaxaEF, PrintsANewWindowWithoutAGuard)
{
    Calc_TaxaEF janela(nullptr, ConfiguracaoRegional::brasil());
    ASSERT_TRUE(teste::mostraAtiva(&janela));
    QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);

    ASSERT_EQ(buffer().size(), 1);
    EXPECT_EQ(buffer()[0], textoRelatorioTaxaEfetiva({}, {}));
    EXPECT_TRUE(buffer()[0].endsWith(QStringLiteral("Taxa Efetiva de Juros ao Ano: %\r\n")));
    EXPECT_EQ(relatorios.size(), 1);
}

}  // namespace
}  // namespace zev

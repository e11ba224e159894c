// "Imprimir" of the early-payment window: from the main window's menu, the worked example typed as the
// user types it, and the print buffer holding exactly the report text.
#include "calculators/ui/Calc_Antecip.h"

#include "calculators/exemplos/RelatoriosEsperados.h"
#include "calculators/ui/support/Calculadora.h"
#include "platform/core/Datas.h"
#include "platform/forms/Ponteiro.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace zev {
namespace {

// Today pinned: the settlement date that the window presets.
class ImpressaoAntecip : public teste::ImpressaoCalculadora {
  protected:
    void SetUp() override
    {
        ImpressaoCalculadora::SetUp();
        JanelaCalculadora::defineRelogio([] { return DataHora::fromDate(2024, 3, 15); });
    }
    void TearDown() override
    {
        JanelaCalculadora::defineRelogio({});
        ImpressaoCalculadora::TearDown();
    }
};

MenuPrincipal::FabricaJanela fabrica()
{
    return [](QWidget* parent) { return new Calc_Antecip(parent, ConfiguracaoRegional::brasil()); };
}

TEST_F(ImpressaoAntecip, FromTheMainWindowMenuTheWorkedExamplePrintsItsReportText)
{
    QStringList vistos;
    MenuPrincipal menu;
    EXPECT_EQ(menu.item(QStringLiteral("mnuAntecipado"))->text(),
              QStringLiteral("Pagamento Antecipado de Prestação"));
    teste::abrePeloMenu(menu, QStringLiteral("mnuAntecipado"), fabrica(), [&](QDialog& dialogo) {
        auto& janela = dynamic_cast<Calc_Antecip&>(dialogo);
        vistos.append(hourglassShown() ? "ampulheta" : "seta");
        // The settlement date comes preset; the user types over it.
        for (const char* texto : {"1000", "3", "01/01/2024", "31/01/24", "1"}) {
            QTest::keyClicks(QApplication::focusWidget(), texto);
            teste::tecla(Qt::Key_Tab);
        }
        vistos << janela.TT_Prestacao->caption() << janela.Total->caption() << janela.Abatimento->caption();
        QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
        QTest::mouseClick(janela.BT_Abandona, Qt::LeftButton);
    });

    EXPECT_EQ(vistos.join("|").toStdString(), "seta|3.000,00 |2.941,31 |58,69 ");
    EXPECT_EQ(menu.findChildren<Calc_Antecip*>().size(), 0);  // released when it closed
    ASSERT_EQ(buffer().size(), 1);
    EXPECT_EQ(buffer()[0].toStdString(), teste::kRelatorioPagamentoAntecipado.toStdString());
    esperaUmRelatorioSob(QStringLiteral("Cálculo para Quitação de Dívida Antecipada"));
}

// No guard: a new window prints its labels, the preset settlement date and nothing else.
TEST_F(ImpressaoAntecip, PrintsANewWindowWithoutAGuard)
{
    Calc_Antecip janela(nullptr, ConfiguracaoRegional::brasil());
    ASSERT_TRUE(teste::mostraAtiva(&janela));
    QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);

    ASSERT_EQ(buffer().size(), 1);
    EXPECT_EQ(buffer()[0], textoRelatorioPagamentoAntecipado({"", "", "15/03/2024", "", ""}, {}));
    EXPECT_TRUE(buffer()[0].contains(QStringLiteral("Data da Quitação: 15/03/2024\r\n")));
    EXPECT_EQ(relatorios.size(), 1);
}

}  // namespace
}  // namespace zev

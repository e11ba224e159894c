// The annuity solver from the main window's menu: each quantity solved as a user types it, and
// "Imprimir" storing exactly the window's report text in the print buffer of a temporary program
// folder, printed under the window's title.
#include "calculators/ui/Calc_Financ.h"

#include "calculators/ui/support/Calculadora.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/RotuloClicavel.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace zev {
namespace {

// Each test here runs inside pelaJanela, so the window is always opened from the menu and closed
// by "Sair".
class ImpressaoFinanc : public teste::ImpressaoCalculadora {
  protected:
    // Opens the window from its menu item and hands it to `usa` once it is active; `usa` leaves by
    // "Sair", and the menu releases the window.
    void pelaJanela(const std::function<void(Calc_Financ&)>& usa)
    {
        // The menu lives only for this call; each use gets a fresh main menu, and the checks below
        // run on it before it is destroyed.
        MenuPrincipal menu;
        bool usada = false;
        teste::abrePeloMenu(
            menu, QStringLiteral("mnuCalcFin"),
            [](QWidget* parent) { return new Calc_Financ(parent, ConfiguracaoRegional::brasil()); },
            [&](QDialog& janela) {
                // The static_cast rests on the factory passed just above, which only ever builds a
                // Calc_Financ.
                auto& financ = static_cast<Calc_Financ&>(janela);
                usada = true;
                usa(financ);
                // "Sair" is clicked after `usa`, so whatever the test did is done before the
                // window closes and abrePeloMenu returns.
                QTest::mouseClick(financ.BT_Abandona, Qt::LeftButton);
            });
        EXPECT_EQ(menu.item(QStringLiteral("mnuCalcFin"))->text(), QStringLiteral("Calculadora Financeira"));
        EXPECT_TRUE(usada);
        EXPECT_EQ(menu.findChildren<Calc_Financ*>().size(), 0);  // released when it closed
        EXPECT_FALSE(hourglassShown());
    }
};

// One worked example per sought quantity: `resultado` is Resultado's caption after "Calcular",
// `relatorio` the whole text the print buffer must hold.
struct CasoMenu {
    const char* nome;
    int opcao;              // the label clicked: 0 to 3
    QStringList digitados;  // the given values in the boxes' order, each followed by Enter
    QString resultado;
    QString relatorio;
};

// Lets gtest name a failing case by `nome` instead of dumping the struct's bytes.
void PrintTo(const CasoMenu& c, std::ostream* os)
{
    *os << c.nome;
}

class PeloMenu : public ImpressaoFinanc, public testing::WithParamInterface<CasoMenu> {};

TEST_P(PeloMenu, SolvesTheExampleAndPrintsWhatTheWindowShows)
{
    const CasoMenu& c = GetParam();
    QString visto;
    pelaJanela([&](Calc_Financ& janela) {
        // Labels in option order, so `c.opcao` picks the sought quantity's label.
        const QList<RotuloClicavel*> rotulos{janela.Label1, janela.Label2, janela.Label3, janela.Label4};
        // Choosing by the label moves the focus to the first given box, which is where the loop's
        // first keys land.
        QTest::mouseClick(rotulos[c.opcao], Qt::LeftButton);
        for (const QString& texto : c.digitados) {
            // Events are processed before reading focusWidget, so the focus move caused by the
            // previous Enter has settled.
            QCoreApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), texto);
            // Enter advances to the next given box, skipping the hidden sought one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        // After the last given value, Enter lands on "Calcular", proving the walk covered exactly
        // the three given boxes.
        EXPECT_EQ(QApplication::focusWidget(), janela.Calcula);
        QTest::mouseClick(janela.Calcula, Qt::LeftButton);
        visto = janela.Resultado->caption();
        QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
    });

    EXPECT_EQ(visto, c.resultado);
    EXPECT_EQ(buffer(), QStringList{c.relatorio});
    esperaUmRelatorioSob(QStringLiteral("Cálculo Financeiro"));
}

// All four cases rest on 1% a month over 12 months on R$ 1.000,00, whose payment is 88,85: solving
// the rate from that rounded payment gives 1,0002%, solving the count gives 12,0 (one decimal),
// and 88,85 × the annuity factor gives 1.000,01. Given values print in their box format: 1 becomes
// 1,0000% and "1.000" with its separator is accepted.
INSTANTIATE_TEST_SUITE_P(Exemplos, PeloMenu,
                         testing::Values(CasoMenu{"taxa",
                                                  0,
                                                  {"12", "88,85", "1000"},
                                                  "1,0002",
                                                  "(i)   Taxa Mensal .....................: 1,0002%\r\n"
                                                  "(n)   Número de Parcelas ..............: 12 meses\r\n"
                                                  "(pmt) Valor da Parcela ................: R$ 88,85\r\n"
                                                  "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,00\r\n"},
                                         CasoMenu{"parcelas",
                                                  1,
                                                  {"1", "88,85", "1.000"},
                                                  "12,0",
                                                  "(i)   Taxa Mensal .....................: 1,0000%\r\n"
                                                  "(n)   Número de Parcelas ..............: 12,0 meses\r\n"
                                                  "(pmt) Valor da Parcela ................: R$ 88,85\r\n"
                                                  "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,00\r\n"},
                                         CasoMenu{"parcela",
                                                  2,
                                                  {"1", "12", "1000"},
                                                  "88,85",
                                                  "(i)   Taxa Mensal .....................: 1,0000%\r\n"
                                                  "(n)   Número de Parcelas ..............: 12 meses\r\n"
                                                  "(pmt) Valor da Parcela ................: R$ 88,85\r\n"
                                                  "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,00\r\n"},
                                         CasoMenu{
                                             "valor_presente",
                                             3,
                                             {"1,0", "12", "88,85"},
                                             "1.000,01",
                                             "(i)   Taxa Mensal .....................: 1,0000%\r\n"
                                             "(n)   Número de Parcelas ..............: 12 meses\r\n"
                                             "(pmt) Valor da Parcela ................: R$ 88,85\r\n"
                                             "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,01\r\n"}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(ImpressaoFinanc, PrintsANewWindowAsTheLabelsWithEmptyValues)
{
    // Printing with no option chosen and no box ever filled.
    pelaJanela([](Calc_Financ& janela) { QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton); });
    // Each empty value leaves its unit in place: "%" right after the colon, " meses" with its
    // leading space, "R$ " with its space.
    EXPECT_EQ(buffer(), QStringList{"(i)   Taxa Mensal .....................: %\r\n"
                                    "(n)   Número de Parcelas ..............:  meses\r\n"
                                    "(pmt) Valor da Parcela ................: R$ \r\n"
                                    "(pv)  Total do Financiamento/Empréstimo: R$ \r\n"});
    esperaUmRelatorioSob(QStringLiteral("Cálculo Financeiro"));
}

// A failed relation prints its mark; a click on "Imprimir" straight from a box prints the box as left.
TEST_F(ImpressaoFinanc, PrintsTheFailureMarkAndTheBoxAsLeft)
{
    pelaJanela([](Calc_Financ& janela) {
        // Choosing the count of payments hides iMeses, so Tab goes from iTaxa straight to
        // iParcela.
        QTest::mouseClick(janela.Calc_Tempo, Qt::LeftButton);
        QCoreApplication::processEvents();
        for (const char* texto : {"10", "50"}) {
            QTest::keyClicks(QApplication::focusWidget(), texto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        // The third value is typed without leaving the box; the report's "1.000,00" shows that the
        // click on "Calcular" left the box and reformatted it.
        QTest::keyClicks(janela.iValorPresente, "1000");
        QTest::mouseClick(janela.Calcula, Qt::LeftButton);
        QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
    });
    // At 10% a month R$ 1.000,00 earns R$ 100,00 of interest, more than the R$ 50,00 payment, so
    // no count of payments exists and the failure mark prints in its place.
    EXPECT_EQ(buffer(), QStringList{"(i)   Taxa Mensal .....................: 10,0000%\r\n"
                                    "(n)   Número de Parcelas ..............: *** ERRO *** meses\r\n"
                                    "(pmt) Valor da Parcela ................: R$ 50,00\r\n"
                                    "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,00\r\n"});
    esperaUmRelatorioSob(QStringLiteral("Cálculo Financeiro"));
}

}  // namespace
}  // namespace zev

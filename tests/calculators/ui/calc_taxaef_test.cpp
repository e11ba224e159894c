// The effective-rate window driven offscreen with real keys and clicks, pinned to Brazilian settings.
#include "calculators/ui/Calc_TaxaEF.h"

#include "calculators/ui/support/JanelaTeste.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

// Fixture whose paineis returns the three computed captions in the order total, monthly rate,
// annual rate, so each state is checked in one comparison.
class JanelaTaxaEF : public teste::JanelaTeste<Calc_TaxaEF> {
  protected:
    QStringList paineis() const
    {
        return {janela->V_Financiado->caption(), janela->Taxa_Mensal->caption(),
                janela->Taxa_Anual->caption()};
    }
};

TEST_F(JanelaTaxaEF, IsTheTemplateWindowWithItsRows)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_TaxaEF"));
    EXPECT_EQ(janela->size(), twipsSize(11385, 7920));
    EXPECT_TRUE(janela->isModal());
    for (const char* nome : {"V_Original", "IOF", "TAC", "V_Financiado", "Prazo", "Prestacao", "Taxa_Mensal",
                             "Taxa_Anual", "BT_Imprime", "BT_Abandona"})
        EXPECT_NE(janela->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    QStringList legendas;
    // All Painel3D captions are gathered, so each legend is checked by presence regardless of
    // order. The leading three spaces belong to the captions.
    for (const Painel3D* painel : janela->findChildren<Painel3D*>())
        legendas.append(painel->caption());
    for (const char* legenda :
         {"   Valor do Financiamento/Empréstimo", "   Valor do IOF - Imposto sobre Operações Financeiras",
          "   Valor da TAC - Tarifa de Abertura de Crédito", "   Valor Total do Financiamento/Empréstimo",
          "   Prazo do Financiamento (em meses)", "   Valor da Prestação Mensal",
          "   Taxa Efetiva de Juros (ao mês)", "   Taxa Efetiva de Juros (ao ano)", "meses", "% ao ano"})
        EXPECT_TRUE(legendas.contains(QString::fromUtf8(legenda))) << legenda;
    // A new window shows none of the three results.
    EXPECT_EQ(paineis(), (QStringList{"", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), janela->V_Original);
}

using teste::CasoSaida;

class SaidaDeCampoTaxaEF : public JanelaTaxaEF, public testing::WithParamInterface<CasoSaida> {};

TEST_P(SaidaDeCampoTaxaEF, ReformatsTheBoxItLeaves)
{
    teste::verificaSaida(*janela, GetParam());
}

// Unlike the late-instalment window, amounts here get no trailing blank. Prazo keeps only the
// integer part, and its typing limit of 4 cuts 123456 to 1234.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaDeCampoTaxaEF,
    testing::Values(CasoSaida{"valor_negativo_sem_branco", "V_Original", "-1.234,5", "1.234,50"},
                    CasoSaida{"iof_texto", "IOF", "abc", "abc"}, CasoSaida{"tac", "TAC", "300", "300,00"},
                    CasoSaida{"prazo_parte_inteira", "Prazo", "12,7", "12"},
                    CasoSaida{"prazo_limite_de_quatro", "Prazo", "123456", "1234"},
                    CasoSaida{"prestacao", "Prestacao", "3467,55", "3.467,55"}),
    teste::nomeDoCaso);

TEST_F(JanelaTaxaEF, ComputesTheWorkedExampleAsTheUserTabsThrough)
{
    teste::preencheESai(janela->V_Original, "10000");
    // The total follows V_Original as soon as it is left, even with IOF and TAC empty.
    EXPECT_EQ(paineis(), (QStringList{"10.000,00", "", ""}));
    teste::preencheESai(janela->IOF, "150");
    teste::preencheESai(janela->TAC, "300");
    // 10.000,00 + 150,00 + 300,00 = 10.450,00.
    EXPECT_EQ(paineis(), (QStringList{"10.450,00", "", ""}));
    teste::preencheESai(janela->Prazo, "12");
    EXPECT_EQ(QApplication::focusWidget(), janela->Prestacao);
    QTest::keyClicks(janela->Prestacao, "1000");
    teste::tecla(Qt::Key_Return);

    EXPECT_EQ(QApplication::focusWidget(), janela->BT_Imprime);
    EXPECT_EQ(janela->Prestacao->text(), QStringLiteral("1.000,00"));
    // Twelve payments of 1.000,00 on 10.450,00 give 2,1947 % a month. Compounded, 1,021947^12 ≈
    // 1,2976, which gives 29,7599 % a year.
    EXPECT_EQ(paineis(), (QStringList{"10.450,00", "2,1947", "29,7599"}));

    // A rate that does not exist shows its mark, and the next leave tries again.
    teste::preencheESai(janela->Prazo, "0");
    // A term of 0 has no rate, so both rate panels show the mark. The next leave of Prazo
    // recomputes.
    EXPECT_EQ(paineis(), (QStringList{"10.450,00", "---X---", "---X---"}));
    teste::preencheESai(janela->Prazo, "12");
    EXPECT_EQ(paineis(), (QStringList{"10.450,00", "2,1947", "29,7599"}));

    // Without the amount lent, nothing shows, whatever the other boxes hold.
    teste::preencheESai(janela->V_Original, "");
    // Emptying V_Original blanks all three panels, the total included, even though IOF and TAC
    // still hold values. No message box appears.
    EXPECT_EQ(paineis(), (QStringList{"", "", ""}));
    EXPECT_TRUE(mensagens.isEmpty());
}

// An amount typed in exponent form beyond the money range beside an IOF: the total cannot be formed,
// the panels stay empty and the window goes on.
TEST_F(JanelaTaxaEF, AnAmountBeyondTheMoneyRangeLeavesThePanelsEmpty)
{
    // The other boxes are filled first, so leaving V_Original is the step that triggers the
    // out-of-range computation.
    teste::preencheESai(janela->IOF, "150");
    teste::preencheESai(janela->Prazo, "12");
    teste::preencheESai(janela->Prestacao, "1000");
    teste::preencheESai(janela->V_Original, "1E15");
    // The exponent form is accepted and written out in full, but no total or rates are formed from
    // it.
    EXPECT_EQ(janela->V_Original->text(), QStringLiteral("1.000.000.000.000.000,00"));
    EXPECT_EQ(paineis(), (QStringList{"", "", ""}));
    EXPECT_TRUE(janela->isVisible());
    teste::preencheESai(janela->V_Original, "10300");
    // 10.300,00 + 150,00 with TAC empty gives 10.450,00 again, so the worked example's rates
    // return.
    EXPECT_EQ(paineis(), (QStringList{"10.450,00", "2,1947", "29,7599"}));
    EXPECT_TRUE(mensagens.isEmpty());
}

}  // namespace
}  // namespace zev

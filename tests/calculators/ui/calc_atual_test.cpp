// The fixed-rate monetary update window driven offscreen with real keys, pinned to Brazilian settings:
// its layout, focus order, leave-field reformatting, the worked example, printing and the menu path.
#include "calculators/ui/Calc_Atual.h"

#include "calculators/exemplos/RelatoriosEsperados.h"
#include "calculators/ui/support/JanelaTeste.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

using teste::preencheESai;
using teste::tecla;

// Fixture over teste::JanelaTeste, which gives each test the window as janela and the mensagens
// list that several tests check at the end.
class JanelaAtual : public teste::JanelaTeste<Calc_Atual> {
  protected:
    // Lists the eleven result panels in a fixed order: the four simple-interest rows, then the
    // seven compound rows. A test can then compare every caption with one QStringList written in
    // the same order.
    QList<Painel3D*> resultados() const
    {
        return {janela->S_Taxa_Anual,     janela->S_Resultado_Taxa, janela->S_Juros,     janela->S_Atualizado,
                janela->C_Taxa_Mensal,    janela->C_Taxa_Anual,     janela->C_Valor,     janela->C_Prazo,
                janela->C_Resultado_Taxa, janela->C_Juros,          janela->C_Atualizado};
    }
};

TEST_F(JanelaAtual, IsTheTemplateWindowWithItsTable)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_Atual"));
    // Sizes and positions are written in twips and turned into pixels by twipsSize and twipsRect,
    // so the expected layout keeps the twip figures.
    EXPECT_EQ(janela->size(), twipsSize(11385, 7920));
    EXPECT_EQ(janela->S_Taxa_Mensal->geometry(), twipsRect(4470, 2280, 1905, 345));
    EXPECT_EQ(janela->S_Prazo->geometry(), twipsRect(4470, 3720, 1905, 345));
    EXPECT_EQ(janela->S_Taxa_Anual->geometry(), twipsRect(4500, 2760, 1875, 375));
    EXPECT_EQ(janela->C_Atualizado->geometry(), twipsRect(7380, 5160, 1875, 375));
    EXPECT_EQ(janela->BT_Imprime->geometry(), twipsRect(4350, 6900, 1260, 930));
    EXPECT_EQ(janela->BT_Abandona->geometry(), twipsRect(5760, 6900, 1260, 930));
    // The three input boxes are right-aligned and open empty.
    for (CaixaTexto* caixa : {janela->S_Taxa_Mensal, janela->S_Valor, janela->S_Prazo}) {
        EXPECT_TRUE(caixa->alignment() & Qt::AlignRight) << caixa->objectName().toStdString();
        EXPECT_EQ(caixa->text(), QString());
    }
    // Typing limits are 7 characters for the monthly rate, 14 for the amount and 3 for the term.
    // The term limit is why the leave cases below use "1,9" as the longest fraction.
    EXPECT_EQ(janela->S_Taxa_Mensal->limiteDigitacao(), 7);
    EXPECT_EQ(janela->S_Valor->limiteDigitacao(), 14);
    EXPECT_EQ(janela->S_Prazo->limiteDigitacao(), 3);
    // No result panel shows anything before the first entry.
    for (Painel3D* painel : resultados())
        EXPECT_EQ(painel->caption(), QString()) << painel->objectName().toStdString();

    // The captions, headings and units as the window shows them, top to bottom, left to right.
    QStringList legendas;
    // Each label is looked up among all Painel3D children by exact caption, not by name, so
    // leading spaces are part of what is pinned.
    for (const char* texto : {"Parâmetros", "Juros Simples", "Juros Compostos", "   Taxa (ao mês)",
                              "   Taxa (ao ano)", "   Valor a ser Atualizado", "   Prazo (meses)",
                              "   Juros Apurados (%)", "   Juros Apurados", "   Valor Atualizado"}) {
        bool achou = false;
        for (const Painel3D* painel : janela->findChildren<Painel3D*>())
            achou |= painel->caption() == QString::fromUtf8(texto);
        EXPECT_TRUE(achou) << texto;
    }
    // The window opens with the focus on the monthly rate, the first box in the tab order.
    EXPECT_EQ(QApplication::focusWidget(), janela->S_Taxa_Mensal);
}

using teste::CasoSaida;

// Parameterised over teste::CasoSaida: each case names a box, the text typed into it and the text
// expected once the box is left.
class SaidaDeCampoAtual : public JanelaAtual, public testing::WithParamInterface<CasoSaida> {};

TEST_P(SaidaDeCampoAtual, ReformatsTheBoxItLeaves)
{
    // verificaSaida types the case into the named box and leaves it. mensagens must then still be
    // empty, so no case raises a message, not even plain text.
    teste::verificaSaida(*janela, GetParam());
    EXPECT_TRUE(mensagens.isEmpty());
}

// The term box takes three characters: "1,9" is the longest fraction it can hold.
INSTANTIATE_TEST_SUITE_P(Casos, SaidaDeCampoAtual,
                         testing::Values(CasoSaida{"taxa", "S_Taxa_Mensal", "1", "1,0000"},
                                         CasoSaida{"taxa_negativa", "S_Taxa_Mensal", "-1,5", "1,5000"},
                                         CasoSaida{"taxa_texto", "S_Taxa_Mensal", "abc", "abc"},
                                         CasoSaida{"valor_negativo", "S_Valor", "-1.234,5", "1.234,50"},
                                         CasoSaida{"valor_texto", "S_Valor", "abc", "abc"},
                                         CasoSaida{"prazo_fracao", "S_Prazo", "1,9", "1"},
                                         CasoSaida{"prazo_negativo", "S_Prazo", "-12", "12"},
                                         CasoSaida{"prazo_texto", "S_Prazo", "abc", "abc"}),
                         teste::nomeDoCaso);

TEST_F(JanelaAtual, ComputesTheWorkedExampleAsTheUserTypes)
{
    // Typing 1 and Return leaves the rate box, which then shows 1,0000. The simple annual rate is
    // 1 × 12 = 12,0000 and the compound one is (1,01^12 − 1) × 100 = 12,6825. Panels driven by the
    // amount stay empty while there is no amount.
    QTest::keyClicks(janela->S_Taxa_Mensal, "1");
    tecla(Qt::Key_Return);
    EXPECT_EQ(janela->S_Taxa_Mensal->text(), QStringLiteral("1,0000"));
    EXPECT_EQ(janela->S_Taxa_Anual->caption(), QStringLiteral("12,0000"));
    EXPECT_EQ(janela->C_Taxa_Anual->caption(), QStringLiteral("12,6825"));
    EXPECT_EQ(janela->C_Valor->caption(), QString());
    EXPECT_EQ(janela->S_Juros->caption(), QString());

    QTest::keyClicks(janela->S_Valor, "1000");
    tecla(Qt::Key_Return);
    EXPECT_EQ(janela->C_Valor->caption(), QStringLiteral("1.000,00"));
    QTest::keyClicks(janela->S_Prazo, "12");
    tecla(Qt::Key_Return);
    // Return in the term box, the last input, moves the focus to the print button.
    EXPECT_EQ(QApplication::focusWidget(), janela->BT_Imprime);

    // With 1000 over 12 months at 1%, simple interest is 1.000,00 × 0,01 × 12 = 120,00, giving
    // 1.120,00. Compound interest is 1.000,00 × 0,126825, rounded to 126,83, giving 1.126,83. The
    // compound percentage 12,6830 equals 126,83 / 1.000,00 rather than the 12,6825 annual rate.
    const QStringList esperado{"12,0000",  "12,0000", "120,00",  "1.120,00", "1,0000",  "12,6825",
                               "1.000,00", "12",      "12,6830", "126,83",   "1.126,83"};
    QStringList mostrado;
    for (Painel3D* painel : resultados())
        mostrado.append(painel->caption());
    EXPECT_EQ(mostrado, esperado);

    // Clearing the amount empties every result but the rate rows.
    preencheESai(janela->S_Valor, QString());
    // C_Taxa_Mensal and the two annual rate rows depend only on the rate, so they keep their
    // captions. Every other panel, C_Prazo included, must be empty.
    for (Painel3D* painel : resultados()) {
        const bool linhaDaTaxa = painel == janela->S_Taxa_Anual || painel == janela->C_Taxa_Mensal ||
                                 painel == janela->C_Taxa_Anual;
        EXPECT_EQ(painel->caption().isEmpty(), !linhaDaTaxa) << painel->objectName().toStdString();
    }
}

// Focus selection by range: a Tab into a box selects its whole text, so typing replaces it.
TEST_F(JanelaAtual, TabSelectsTheWholeText)
{
    // After the rate box is filled and left, Backtab brings the focus back to it. It arrives with
    // the reformatted 2,0000 wholly selected.
    preencheESai(janela->S_Taxa_Mensal, "2");
    tecla(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), janela->S_Taxa_Mensal);
    EXPECT_EQ(janela->S_Taxa_Mensal->selectedText(), QStringLiteral("2,0000"));
    // Because the whole text was selected, typing 3 replaces it rather than appending. This gives
    // 3,0000 and a simple annual rate of 3 × 12 = 36,0000.
    preencheESai(janela->S_Taxa_Mensal, "3");
    EXPECT_EQ(janela->S_Taxa_Mensal->text(), QStringLiteral("3,0000"));
    EXPECT_EQ(janela->S_Taxa_Anual->caption(), QStringLiteral("36,0000"));
}

// Values without a value stay empty and the window stays usable.
TEST_F(JanelaAtual, ShowsNoInfinityAndStaysUsable)
{
    // At 1E300 percent a month, compounding twelve times overflows double. The compound annual
    // rate and the compound percentage stay empty instead of showing inf or nan. Amount 0 and term
    // 12 complete the input.
    preencheESai(janela->S_Taxa_Mensal, "1E300");
    preencheESai(janela->S_Valor, "0");
    preencheESai(janela->S_Prazo, "12");
    EXPECT_EQ(janela->C_Taxa_Anual->caption(), QString());
    EXPECT_EQ(janela->C_Resultado_Taxa->caption(), QString());
    // No panel may contain inf or nan, in any letter case.
    for (Painel3D* painel : resultados()) {
        EXPECT_FALSE(painel->caption().contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        EXPECT_FALSE(painel->caption().contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    }
    // A normal rate afterwards fills the compound annual rate again. With amount 0, compound
    // interest is 0,00 and the percentage, 0 over 0, has no value, so its panel stays empty and no
    // message appears.
    preencheESai(janela->S_Taxa_Mensal, "1");
    EXPECT_EQ(janela->C_Taxa_Anual->caption(), QStringLiteral("12,6825"));
    EXPECT_EQ(janela->C_Juros->caption(), QStringLiteral("0,00"));
    EXPECT_EQ(janela->C_Resultado_Taxa->caption(), QString());  // 0/0
    EXPECT_TRUE(mensagens.isEmpty());
}

// Printing fixture: buffer() is compared with the expected report text, and esperaUmRelatorioSob
// with the report's heading.
class ImpressaoAtual : public teste::ImpressaoCalculadora {};

TEST_F(ImpressaoAtual, PrintsAnEmptyWindowWithAllItsLines)
{
    // Built with no parent and Brazilian regional settings, then shown active so that the click on
    // the print button reaches it.
    Calc_Atual janela(nullptr, ConfiguracaoRegional::brasil());
    ASSERT_TRUE(teste::mostraAtiva(&janela));
    QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
    // With nothing typed, the printout must equal textoRelatorioAtualizacaoTaxaFixa for empty
    // inputs, and the window stays open after printing.
    EXPECT_EQ(buffer(), QStringList{textoRelatorioAtualizacaoTaxaFixa({}, {})});
    esperaUmRelatorioSob(QStringLiteral("Atualização Monetária com Taxa Fixa"));
    EXPECT_TRUE(janela.isVisible());
}

// The whole path: the main window's item opens the window, the user types the worked example, prints
// it and leaves; the menu releases the window.
TEST_F(ImpressaoAtual, FromTheMainWindowMenu)
{
    // The main menu's mnuAtuTxFixa item must carry the window's title.
    MenuPrincipal menu;
    ASSERT_EQ(menu.item(QStringLiteral("mnuAtuTxFixa"))->text(),
              QStringLiteral("Atualização Monetária com Taxa Fixa"));
    QStringList vistos;
    // abrePeloMenu takes the item name, a factory that builds the window under the given parent
    // with Brazilian settings, and a lambda that drives the window once it is open.
    teste::abrePeloMenu(
        menu, QStringLiteral("mnuAtuTxFixa"),
        [](QWidget* parent) { return new Calc_Atual(parent, ConfiguracaoRegional::brasil()); },
        [&](QDialog& janela) {
            auto& atual = dynamic_cast<Calc_Atual&>(janela);
            // Records the cursor as soon as the window is up; the plain arrow is expected, not the
            // hourglass.
            vistos.append(hourglassShown() ? "ampulheta" : "seta");
            // The focus starts on the rate and each Return moves it on, so the three texts land in
            // rate, amount and term in turn.
            for (const char* texto : {"1", "1000", "12"}) {
                QTest::keyClicks(QApplication::focusWidget(), texto);
                tecla(Qt::Key_Return);
            }
            vistos << atual.C_Resultado_Taxa->caption() << atual.C_Atualizado->caption();
            QTest::mouseClick(atual.BT_Imprime, Qt::LeftButton);
            QTest::mouseClick(atual.BT_Abandona, Qt::LeftButton);
        });

    // The arrow cursor, a compound percentage of 12,6830 and an updated value of 1.126,83, the
    // same figures as the worked example above.
    EXPECT_EQ(vistos.join("|").toStdString(), "seta|12,6830|1.126,83");
    // After Sair no Calc_Atual child remains under the menu, and the printout equals the stored
    // report of the worked example.
    EXPECT_EQ(menu.findChildren<Calc_Atual*>().size(), 0);
    EXPECT_EQ(buffer(), QStringList{teste::kRelatorioAtualizacaoTaxaFixa});
    esperaUmRelatorioSob(QStringLiteral("Atualização Monetária com Taxa Fixa"));
    // No hourglass may be left showing once the window has closed.
    EXPECT_FALSE(hourglassShown());
}

}  // namespace
}  // namespace zev

// The rate conversion window driven offscreen with real keys, pinned to Brazilian settings: its layout,
// focus order, the two independent conversions, printing and the menu path.
#include "calculators/ui/Calc_ConvTaxa.h"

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

using JanelaConvTaxa = teste::JanelaTeste<Calc_ConvTaxa>;

// Layout in twips: each result panel sits in the same column as its input box, below it, with the
// monthly section above the annual one.
TEST_F(JanelaConvTaxa, IsTheTemplateWindowWithTwoSections)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_ConvTaxa"));
    EXPECT_EQ(janela->size(), twipsSize(11385, 7920));
    EXPECT_EQ(janela->iTaxa_m->geometry(), twipsRect(6240, 3000, 1545, 420));
    EXPECT_EQ(janela->Resultado_A->geometry(), twipsRect(6240, 3540, 1545, 420));
    EXPECT_EQ(janela->iTaxa_a->geometry(), twipsRect(6240, 4620, 1545, 420));
    EXPECT_EQ(janela->Resultado_M->geometry(), twipsRect(6240, 5160, 1545, 420));
    EXPECT_EQ(janela->prTaxa->geometry(), twipsRect(2940, 3000, 3255, 420));
    EXPECT_EQ(janela->plMeses->geometry(), twipsRect(7830, 4620, 645, 420));
    // These captions end in spaces and are compared exactly.
    EXPECT_EQ(janela->prTaxa->caption(), QStringLiteral("Taxa Mensal  "));
    EXPECT_EQ(janela->prMeses->caption(), QStringLiteral("Taxa Anual  "));
    EXPECT_EQ(janela->plTaxa->caption(), QStringLiteral("%"));
    EXPECT_EQ(janela->plMeses->caption(), QStringLiteral("%"));
    // Headings are found by exact caption among all Painel3D children, wherever they sit.
    for (const char* texto : {"JUROS COMPOSTOS", "Taxa Mensal para Anual", "Taxa Anual para Mensal",
                              "Taxa Anual Equivalente  ", "Taxa Mensal Equivalente  "}) {
        bool achou = false;
        for (const Painel3D* painel : janela->findChildren<Painel3D*>())
            achou |= painel->caption() == QString::fromUtf8(texto);
        EXPECT_TRUE(achou) << texto;
    }
    // Both rate boxes take up to 10 characters, are right-aligned and open empty.
    for (CaixaTexto* caixa : {janela->iTaxa_m, janela->iTaxa_a}) {
        EXPECT_EQ(caixa->limiteDigitacao(), 10);
        EXPECT_TRUE(caixa->alignment() & Qt::AlignRight);
        EXPECT_EQ(caixa->text(), QString());
    }
    EXPECT_EQ(janela->Resultado_A->caption(), QString());
    EXPECT_EQ(janela->Resultado_M->caption(), QString());
    // The focus starts in the monthly rate box.
    EXPECT_EQ(QApplication::focusWidget(), janela->iTaxa_m);
}

TEST_F(JanelaConvTaxa, ConvertsEachRateIntoItsOwnResult)
{
    // At 1% a month, the equivalent annual rate is (1,01^12 − 1) × 100 = 12,6825, shown with a
    // trailing space. The annual section stays empty, because the two conversions do not feed each
    // other.
    QTest::keyClicks(janela->iTaxa_m, "1");
    tecla(Qt::Key_Return);
    EXPECT_EQ(janela->iTaxa_m->text(), QStringLiteral("1,0000"));
    EXPECT_EQ(janela->Resultado_A->caption(), QStringLiteral("12,6825 "));
    EXPECT_EQ(janela->Resultado_M->caption(), QString());

    // At 12% a year, the equivalent monthly rate is (1,12^(1/12) − 1) × 100 = 0,9489. The monthly
    // section's result is left as it was.
    QTest::keyClicks(janela->iTaxa_a, "12");
    tecla(Qt::Key_Return);
    EXPECT_EQ(janela->iTaxa_a->text(), QStringLiteral("12,0000"));
    EXPECT_EQ(janela->Resultado_M->caption(), QStringLiteral("0,9489 "));
    EXPECT_EQ(janela->Resultado_A->caption(), QStringLiteral("12,6825 "));

    // The round trip: 12,6825 a year converts back to 1,0000 a month.
    preencheESai(janela->iTaxa_a, "12,6825");
    EXPECT_EQ(janela->Resultado_M->caption(), QStringLiteral("1,0000 "));
    // The minus sign is dropped on leaving, so −2 becomes 2,0000 and converts to (1,02^12 − 1) ×
    // 100 = 26,8242.
    preencheESai(janela->iTaxa_m, "-2");
    EXPECT_EQ(janela->iTaxa_m->text(), QStringLiteral("2,0000"));
    EXPECT_EQ(janela->Resultado_A->caption(), QStringLiteral("26,8242 "));
}

// A text that is not a number, or an emptied box, changes nothing: the old result stays.
TEST_F(JanelaConvTaxa, KeepsTheOldResultOverText)
{
    preencheESai(janela->iTaxa_m, "1");
    // Text that is not a number stays as typed and leaves the previous 12,6825 in place. Emptying
    // the box likewise keeps it.
    preencheESai(janela->iTaxa_m, "abc");
    EXPECT_EQ(janela->iTaxa_m->text(), QStringLiteral("abc"));
    EXPECT_EQ(janela->Resultado_A->caption(), QStringLiteral("12,6825 "));
    preencheESai(janela->iTaxa_m, QString());
    EXPECT_EQ(janela->iTaxa_m->text(), QString());
    EXPECT_EQ(janela->Resultado_A->caption(), QStringLiteral("12,6825 "));

    // Beyond the range of double: no value, and the window goes on converting.
    preencheESai(janela->iTaxa_m, "1E300");
    // 1E300 overflows double when compounded, so the result is emptied rather than shown as inf.
    // The next value, 0, converts normally to 0,0000.
    EXPECT_EQ(janela->Resultado_A->caption(), QString());
    preencheESai(janela->iTaxa_m, "0");
    EXPECT_EQ(janela->Resultado_A->caption(), QStringLiteral("0,0000 "));
    // None of these inputs raises a message.
    EXPECT_TRUE(mensagens.isEmpty());
}

// Focus selection by range: a Tab into a box selects its whole text.
TEST_F(JanelaConvTaxa, TabSelectsTheWholeText)
{
    // After the box is left, Backtab returns to it with its reformatted 1,0000 wholly selected.
    preencheESai(janela->iTaxa_m, "1");
    tecla(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), janela->iTaxa_m);
    EXPECT_EQ(janela->iTaxa_m->selectedText(), QStringLiteral("1,0000"));
}

class ImpressaoConvTaxa : public teste::ImpressaoCalculadora {};

TEST_F(ImpressaoConvTaxa, PrintsAFreshWindowWithAllItsLines)
{
    // A fresh window with no parent is shown active. Printing it must give the report for empty
    // inputs under the conversion title.
    Calc_ConvTaxa janela(nullptr, ConfiguracaoRegional::brasil());
    ASSERT_TRUE(teste::mostraAtiva(&janela));
    QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
    EXPECT_EQ(buffer(), QStringList{textoRelatorioConversaoTaxas({})});
    esperaUmRelatorioSob(QStringLiteral("Conversão de Taxas (Juros Compostos)"));
}

// The whole path: the main window's item opens the window, the user converts both examples, prints and
// leaves; the menu releases the window.
TEST_F(ImpressaoConvTaxa, FromTheMainWindowMenu)
{
    MenuPrincipal menu;
    ASSERT_EQ(menu.item(QStringLiteral("mnuConvTx"))->text(), QStringLiteral("Conversão de Taxas"));
    QStringList vistos;
    // The focus starts in the monthly box, so "1" goes there. Return then moves it to the annual
    // box, which gets "12".
    teste::abrePeloMenu(
        menu, QStringLiteral("mnuConvTx"),
        [](QWidget* parent) { return new Calc_ConvTaxa(parent, ConfiguracaoRegional::brasil()); },
        [&](QDialog& janela) {
            auto& conv = dynamic_cast<Calc_ConvTaxa&>(janela);
            // Records the cursor on opening; the arrow is expected, not the hourglass.
            vistos.append(hourglassShown() ? "ampulheta" : "seta");
            for (const char* texto : {"1", "12"}) {
                QTest::keyClicks(QApplication::focusWidget(), texto);
                tecla(Qt::Key_Return);
            }
            vistos << conv.Resultado_A->caption() << conv.Resultado_M->caption();
            QTest::mouseClick(conv.BT_Imprime, Qt::LeftButton);
            QTest::mouseClick(conv.BT_Abandona, Qt::LeftButton);
        });

    // Expected: the arrow, both results with their trailing spaces, the window released from the
    // menu, the stored report printed and the hourglass gone.
    EXPECT_EQ(vistos.join("|").toStdString(), "seta|12,6825 |0,9489 ");
    EXPECT_EQ(menu.findChildren<Calc_ConvTaxa*>().size(), 0);
    EXPECT_EQ(buffer(), QStringList{teste::kRelatorioConversaoTaxas});
    esperaUmRelatorioSob(QStringLiteral("Conversão de Taxas (Juros Compostos)"));
    EXPECT_FALSE(hourglassShown());
}

}  // namespace
}  // namespace zev

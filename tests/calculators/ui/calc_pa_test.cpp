// The late-instalment window driven offscreen with real keys and clicks, pinned to Brazilian settings.
#include "calculators/ui/Calc_PA.h"

#include "calculators/ui/support/JanelaTeste.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

// Fixture for the late-instalment window; `janela` comes from JanelaTeste, and the two helpers
// type the way a user does, by clicking into a box and then using keys.
class JanelaPA : public teste::JanelaTeste<Calc_PA> {
  protected:
    // The user clicks into the box (its text gets selected by keys) and types over it.
    void digita(CaixaTexto* caixa, const QString& texto)
    {
        // The click gives the box focus and starts the whole-text selection. processEvents lets
        // that handling finish before the first key, so the typed text replaces the old text.
        QTest::mouseClick(caixa, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClicks(caixa, texto);
    }

    // Leaving the box with Tab is what reformats it, which the parameterized cases below check.
    void digitaESai(CaixaTexto* caixa, const QString& texto)
    {
        digita(caixa, texto);
        teste::tecla(Qt::Key_Tab);
    }
};

TEST_F(JanelaPA, IsTheTemplateWindow)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_PA"));
    EXPECT_EQ(janela->size(), twipsSize(11385, 7920));
    EXPECT_TRUE(janela->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(janela->isModal());
    EXPECT_NE(janela->findChild<QLabel*>(QStringLiteral("Image1")), nullptr);
    EXPECT_NE(janela->findChild<QLabel*>(QStringLiteral("Image2")), nullptr);
    EXPECT_EQ(janela->Prestacao->geometry(), twipsRect(5760, 960, 1995, 390));
    EXPECT_EQ(janela->BT_Imprime->geometry(), twipsRect(4350, 6900, 1260, 930));
    EXPECT_EQ(janela->BT_Imprime->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(janela->BT_Abandona->text(), QStringLiteral("Sair"));
    // With autoDefault off, Return in a box does not press either button. The worked example
    // depends on this: Return in Pago only moves the focus to BT_Imprime.
    EXPECT_FALSE(janela->BT_Imprime->autoDefault());
    EXPECT_FALSE(janela->BT_Abandona->autoDefault());
    for (const char* nome :
         {"Prestacao", "Vencimento", "Pagamento", "Pago", "Atraso", "Multa", "Juros", "Prestacao_Correta",
          "SSPanel19", "Diferenca", "Indebito", "Taxa_Mensal", "Taxa_Anual"})
        EXPECT_NE(janela->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    // The baseline caption. It becomes "Diferença a Maior" after an overpayment and returns to
    // this text when Pago is cleared.
    EXPECT_EQ(janela->SSPanel19->caption(), QStringLiteral("Diferença"));
    EXPECT_EQ(QApplication::focusWidget(), janela->Prestacao);
}

using teste::CasoSaida;

class SaidaDeCampo : public JanelaPA, public testing::WithParamInterface<CasoSaida> {};

TEST_P(SaidaDeCampo, ReformatsTheBoxItLeaves)
{
    // After verificaSaida types and tabs away, the box it returns must no longer hold the focus.
    CaixaTexto* caixa = teste::verificaSaida(*janela, GetParam(),
                                             [this](CaixaTexto* c, const QString& t) { digitaESai(c, t); });
    EXPECT_NE(QApplication::focusWidget(), caixa);
}

// Amounts lose their sign and gain a trailing blank; text that is not a number stays as typed. A
// two-digit year is expanded, and six digits are read as ddmmyy: 240212 becomes 24/02/2012.
INSTANTIATE_TEST_SUITE_P(Casos, SaidaDeCampo,
                         testing::Values(CasoSaida{"valor_negativo", "Prestacao", "-1.234,5", "1.234,50 "},
                                         CasoSaida{"valor_texto", "Prestacao", "abc", "abc"},
                                         CasoSaida{"pago", "Pago", "1100", "1.100,00 "},
                                         CasoSaida{"data_ano_curto", "Vencimento", "01/01/12", "01/01/2012"},
                                         CasoSaida{"data_seis_digitos", "Pagamento", "240212", "24/02/2012"}),
                         teste::nomeDoCaso);

TEST_F(JanelaPA, ComputesTheWorkedExampleAsTheUserTabsThrough)
{
    digitaESai(janela->Prestacao, "1000");
    // Atraso stays blank until both dates are known.
    EXPECT_EQ(janela->Atraso->caption(), QString());
    digitaESai(janela->Vencimento, "10/01/2012");
    digitaESai(janela->Pagamento, "24/02/2012");
    // From 10/01/2012 to 24/02/2012: 21 days left in January plus 24 in February gives 45.
    EXPECT_EQ(janela->Atraso->caption(), QStringLiteral("45"));
    // The corrected instalment is 1.000,00 + Multa 20,00 + Juros 15,00 = 1.035,00. Diferenca stays
    // blank because Pago is still empty.
    EXPECT_EQ(janela->Prestacao_Correta->caption(), QStringLiteral("1.035,00 "));
    EXPECT_EQ(janela->Diferenca->caption(), QString());
    EXPECT_EQ(QApplication::focusWidget(), janela->Pago);
    QTest::keyClicks(janela->Pago, "1100");
    // Return acts as a leave: Pago is reformatted, everything is computed, and the focus moves on
    // to BT_Imprime.
    teste::tecla(Qt::Key_Return);

    EXPECT_EQ(QApplication::focusWidget(), janela->BT_Imprime);
    EXPECT_EQ(janela->Prestacao->text(), QStringLiteral("1.000,00 "));
    EXPECT_EQ(janela->Pago->text(), QStringLiteral("1.100,00 "));
    EXPECT_EQ(janela->Multa->caption(), QStringLiteral("20,00 "));
    EXPECT_EQ(janela->Juros->caption(), QStringLiteral("15,00 "));
    // Diferenca is 1.100,00 − 1.035,00 = 65,00, and Indebito is twice that.
    EXPECT_EQ(janela->Diferenca->caption(), QStringLiteral("65,00 "));
    EXPECT_EQ(janela->SSPanel19->caption(), QStringLiteral("Diferença a Maior"));
    EXPECT_EQ(janela->Indebito->caption(), QStringLiteral("130,00 "));
    // The monthly rate matches (1.100/1.000)^(30/45) − 1 ≈ 6,5602 %. The annual rate is that
    // compounded over 12 months: 1,065602^12 ≈ 2,1436, which gives 114,3589 %.
    EXPECT_EQ(janela->Taxa_Mensal->caption(), QStringLiteral("6,5602 "));
    EXPECT_EQ(janela->Taxa_Anual->caption(), QStringLiteral("114,3589 "));

    // Clearing the paid amount takes the difference and the rates away on leaving the box.
    digita(janela->Pago, "");
    // digita with an empty string types nothing over the selection, so Delete is what empties the
    // box.
    QTest::keyClick(janela->Pago, Qt::Key_Delete);
    teste::tecla(Qt::Key_Tab);
    EXPECT_EQ(janela->Pago->text(), QString());
    EXPECT_EQ(janela->Diferenca->caption(), QString());
    EXPECT_EQ(janela->Indebito->caption(), QString());
    EXPECT_EQ(janela->Taxa_Mensal->caption(), QString());
    EXPECT_EQ(janela->SSPanel19->caption(), QStringLiteral("Diferença"));
    // The corrected instalment does not depend on Pago, so clearing Pago keeps it.
    EXPECT_EQ(janela->Prestacao_Correta->caption(), QStringLiteral("1.035,00 "));
}

TEST_F(JanelaPA, ClickSelectsTheWholeTextByKeys)
{
    digitaESai(janela->Prestacao, "1000");
    QTest::mouseClick(janela->Prestacao, Qt::LeftButton, {}, QPoint(5, janela->Prestacao->height() / 2));
    QCoreApplication::processEvents();
    // The cursor sits at 0, so the selection runs from the end back to the start, as a keyboard
    // selection would. The trailing blank is included.
    EXPECT_EQ(janela->Prestacao->selectedText(), QStringLiteral("1.000,00 "));
    EXPECT_EQ(janela->Prestacao->cursorPosition(), 0);
}

TEST_F(JanelaPA, TypingStopsAtTheLimitButTheReformattedAmountStaysWhole)
{
    // 17 nines are typed, but the box accepts only the first 14.
    digita(janela->Prestacao, "99999999999999999");
    EXPECT_EQ(janela->Prestacao->text(), QStringLiteral("99999999999999"));
    teste::tecla(Qt::Key_Tab);
    // The limit applies only to typing: the reformatted text, longer than 14 characters, is kept
    // whole.
    EXPECT_EQ(janela->Prestacao->text(), QStringLiteral("99.999.999.999.999,00 "));

    janela->Prestacao->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(janela->Prestacao, Qt::Key_End);
    // In a text already over the limit, a further digit is refused. Backspace still deletes,
    // starting with the trailing blank.
    QTest::keyClick(janela->Prestacao, Qt::Key_1);
    EXPECT_EQ(janela->Prestacao->text(), QStringLiteral("99.999.999.999.999,00 "));
    QTest::keyClick(janela->Prestacao, Qt::Key_Backspace);
    EXPECT_EQ(janela->Prestacao->text(), QStringLiteral("99.999.999.999.999,00"));
}

// Another window taking the activation does not count as leaving the box, so "-5" is not
// reformatted.
TEST_F(JanelaPA, AnotherWindowTakingTheActivationIsNoLeave)
{
    digita(janela->Prestacao, "-5");
    QWidget outra;
    outra.show();
    outra.activateWindow();
    // Activation arrives asynchronously; qWaitFor polls until it lands, and the test stops if it
    // never does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &outra; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->Prestacao->text(), QStringLiteral("-5"));

    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), janela->Prestacao);
    EXPECT_EQ(janela->Prestacao->text(), QStringLiteral("-5"));
    teste::tecla(Qt::Key_Tab);
    // Only a real Tab leave reformats: "-5" becomes "5,00 ".
    EXPECT_EQ(janela->Prestacao->text(), QStringLiteral("5,00 "));
}

TEST_F(JanelaPA, EscapeDoesNotCloseIt)
{
    // Escape, which closes a QDialog by default, leaves this window open.
    teste::tecla(Qt::Key_Escape);
    EXPECT_TRUE(janela->isVisible());
}

}  // namespace
}  // namespace zev

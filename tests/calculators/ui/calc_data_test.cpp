// The interval window driven offscreen with real keys and clicks, pinned to Brazilian settings.
#include "calculators/ui/Calc_Data.h"

#include "calculators/ui/support/JanelaTeste.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

using teste::tecla;

// Fixture over teste::JanelaTeste for the interval window, adding a typing helper and a reader for
// the seven count panels.
class JanelaData : public teste::JanelaTeste<Calc_Data> {
  protected:
    // The user clicks into the box, deletes what it holds, types and leaves by Tab.
    void digitaESai(CaixaTexto* caixa, const QString& texto)
    {
        // The click and processEvents let the box take the focus first. Ctrl+A and Delete then
        // clear it, so the typed text replaces whatever the box held.
        QTest::mouseClick(caixa, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caixa, Qt::Key_Delete);
        QTest::keyClicks(caixa, texto);
        tecla(Qt::Key_Tab);
    }

    // Returns the captions of the seven count panels, from years down to seconds, in the order
    // kVazios and the expected lists use.
    QStringList paineis() const
    {
        QStringList textos;
        for (const Painel3D* p : {janela->P_Anos, janela->P_Meses, janela->P_Semanas, janela->P_Dias,
                                  janela->P_Horas, janela->P_Minutos, janela->P_Segundos})
            textos.append(p->caption());
        return textos;
    }
};

// Seven empty captions, one for each count panel.
const QStringList kVazios(7, QString());

TEST_F(JanelaData, OpensEmptyWithTheFocusOnTheFirstDate)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_Data"));
    EXPECT_EQ(janela->Data1->text(), QString());
    EXPECT_EQ(janela->Data2->text(), QString());
    EXPECT_EQ(paineis(), kVazios);
    EXPECT_EQ(QApplication::focusWidget(), janela->Data1);
    // The date box takes ten characters, enough for dd/mm/aaaa, and is centered.
    EXPECT_EQ(janela->Data1->limiteDigitacao(), 10);
    EXPECT_TRUE(janela->Data1->alignment() & Qt::AlignHCenter);
    QStringList legendas;
    for (const Painel3D* p : janela->findChildren<Painel3D*>())
        legendas.append(p->caption());
    for (const char* legenda :
         {"Primeira Data: ", "Segunda Data: ", "dd/mm/aaaa", "Intervalos de Tempo entre as duas Datas",
          "  Anos", "  Meses", "  Semanas", "  Dias", "  Horas", "  Minutos", "  Segundos"})
        EXPECT_TRUE(legendas.contains(QString::fromUtf8(legenda))) << legenda;
    EXPECT_EQ(janela->BT_Imprime->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(janela->BT_Abandona->text(), QStringLiteral("Sair"));
}

TEST_F(JanelaData, EachLeaveNormalisesTheDateAndRecomputes)
{
    // Six digits are read as ddmmyy, so 150300 becomes 15/03/2000. With only one date, the counts
    // stay empty.
    digitaESai(janela->Data1, "150300");
    EXPECT_EQ(janela->Data1->text(), QStringLiteral("15/03/2000"));
    EXPECT_EQ(paineis(), kVazios);

    digitaESai(janela->Data2, "14/03/05");
    EXPECT_EQ(janela->Data2->text(), QStringLiteral("14/03/2005"));
    // 14/03/05 expands to 2005. From 15/03/2000 the interval is 1825 days, or 43800 hours (× 24),
    // 2628000 minutes and 157680000 seconds. 261 weeks is above 1825 / 7 ≈ 260,7, so weeks are not
    // truncated. Each count ends in a space.
    EXPECT_EQ(paineis(), (QStringList{"4 ", "60 ", "261 ", "1825 ", "43800 ", "2628000 ", "157680000 "}));

    // The first date changed: the counts follow at once.
    digitaESai(janela->Data1, "15032005");
    // Eight digits are read as ddmmyyyy. The first date now falls one day after the second, so the
    // counts turn negative: −1 day and −24 hours, while weeks, months and years show 0.
    EXPECT_EQ(janela->Data1->text(), QStringLiteral("15/03/2005"));
    EXPECT_EQ(paineis(), (QStringList{"0 ", "0 ", "0 ", "-1 ", "-24 ", "-1440 ", "-86400 "}));

    // An invalid date empties every panel, without a message.
    digitaESai(janela->Data2, "31/02/2005");
    // 31/02 is kept as typed, not corrected, and empties every panel. An emptied second date does
    // the same.
    EXPECT_EQ(janela->Data2->text(), QStringLiteral("31/02/2005"));
    EXPECT_EQ(paineis(), kVazios);
    digitaESai(janela->Data2, "");
    EXPECT_EQ(paineis(), kVazios);
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(JanelaData, ADateBoxSelectsItsWholeTextByKeys)
{
    digitaESai(janela->Data1, "01/01/2024");
    // A click near the left edge of a filled date box selects its whole text and puts the cursor
    // at 0.
    QTest::mouseClick(janela->Data1, Qt::LeftButton, {}, QPoint(5, janela->Data1->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->Data1->selectedText(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(janela->Data1->cursorPosition(), 0);
}

}  // namespace
}  // namespace zev

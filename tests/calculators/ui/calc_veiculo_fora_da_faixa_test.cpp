// The vehicle-financing window with an entry above the value, as a user types it: the balance grows past
// the money range, the window shows the table with those columns empty, stays usable and computes a
// corrected input.
#include "calculators/ui/Calc_Veiculo.h"

#include "calculators/ui/support/JanelaTeste.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

using teste::tecla;

class VeiculoForaDaFaixaJanela : public teste::JanelaTeste<Calc_Veiculo> {
  public:
    void digitaESai(CaixaTexto* caixa, const QString& texto)
    {
        QTest::mouseClick(caixa, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (texto.isEmpty()) {
            QTest::keyClick(caixa, Qt::Key_Delete);
        } else {
            QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(caixa, texto);
        }
        tecla(Qt::Key_Tab);
    }

    void escolhe(QComboBox* lista, int posicao)
    {
        lista->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(lista, Qt::Key_Home);
        for (int i = 0; i < posicao; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        QCoreApplication::processEvents();
    }

    void calcula()
    {
        QTest::mouseClick(janela->Calcula, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    QStringList linhasMostradas() const
    {
        QStringList l = JanelaCalculadora::textoRelatorio(janela->Text).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
};

TEST_F(VeiculoForaDaFaixaJanela, EntryAboveTheValueLeavesThePastRangeColumnsEmptyAndACorrectionComputes)
{
    // "CDC", "Antecipada", 1.000 with an entry of 2.000, no IOF or TAC, 50 % for 99 months.
    escolhe(janela->CboEntrada, 1);
    digitaESai(janela->V_Original, "1000");
    digitaESai(janela->V_Entrada, "2000");
    digitaESai(janela->Taxa_Mensal, "50");
    digitaESai(janela->Prazo, "99");
    calcula();

    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(janela->V_Financiado->caption().toStdString(), "-1.000,00");
    EXPECT_EQ(janela->SSTab->currentIndex(), 1);
    const QStringList l = linhasMostradas();
    ASSERT_EQ(l.size(), 27 + 99);
    EXPECT_EQ(l[14].toStdString(), " Valor da Prestação.............: R$         500,00");
    EXPECT_EQ(l[26].toStdString(), " |  01/99  |        -500,00 |        -500,00 |      -2.000,00 |");
    EXPECT_EQ(l[124].toStdString(), " |  99/99  |                |        -500,00 |                |");
    const QString texto = l.join(QLatin1Char('\n'));
    // No figure written as "inf" or "nan".
    EXPECT_FALSE(texto.contains(
        QRegularExpression(QStringLiteral("\\b(inf|nan)\\b"), QRegularExpression::CaseInsensitiveOption)));

    // The window goes on: the entry corrected below the value computes a whole table.
    QTest::mouseClick(janela->SSTab->tabBar(), Qt::LeftButton, {},
                      janela->SSTab->tabBar()->tabRect(0).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(janela->SSTab->currentIndex(), 0);
    digitaESai(janela->V_Entrada, "500");
    digitaESai(janela->Taxa_Mensal, "2");
    digitaESai(janela->Prazo, "3");
    calcula();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    const QStringList corrigido = linhasMostradas();
    ASSERT_EQ(corrigido.size(), 27 + 3);
    EXPECT_EQ(corrigido[8].toStdString(), " Total do Financiamento....................: R$        500,00");
    EXPECT_EQ(corrigido[28],
              QStringLiteral(" |  03/03  |           3,40 |        -173,38 |          -0,01 |"));
}

}  // namespace
}  // namespace zev

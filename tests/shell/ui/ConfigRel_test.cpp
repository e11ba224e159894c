// ConfigRel as the user meets it: its boxes, limits, focus order and the Enter key.
#include "common/PastaTeste.h"
#include "platform/forms/Ponteiro.h"
#include "shell/ui/ConfigRel.h"
#include "shell/ui/support/ProgramaEm.h"

#include "platform/forms/Twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

TEST(ConfigRelTest, EnterMovesThroughTheBoxesSelectingTheTextAndStopsOnOkWithoutPressingIt)
{
    // The UPDATE runs before ConfigRel is built, because the boxes already hold the stored texts
    // right after construction: Cabecalho2 is set to NULL and Rodape1 gets an accented text.
    teste::PastaTeste pasta;
    teste::ProgramaEm programa(pasta.path());
    pasta.executa(QStringLiteral("DADOS32.MDB"),
                  QStringLiteral("UPDATE Sistema SET Cabecalho2 = NULL, Rodape1 = 'Rodapé'"));
    ConfigRel janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Personalização do Relatório"));
    EXPECT_EQ(janela.Cabecalho1->maxLength(), 50);
    EXPECT_EQ(janela.Cabecalho2->maxLength(), 100);
    EXPECT_EQ(janela.Rodape1->maxLength(), 100);
    EXPECT_EQ(janela.Rodape2->maxLength(), 100);
    // A NULL column loads as an empty text.
    EXPECT_EQ(janela.Cabecalho2->text(), QString());  // a null field
    EXPECT_EQ(janela.Grava->text(), QStringLiteral("OK"));
    EXPECT_EQ(janela.size(), twipsSize(6510, 3975));
    EXPECT_FALSE(janela.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(janela.windowFlags() & Qt::WindowCloseButtonHint);
    const QGroupBox* header = janela.findChild<QGroupBox*>(QStringLiteral("Frame3D1"));
    const QGroupBox* footer = janela.findChild<QGroupBox*>(QStringLiteral("SSFrame2"));
    ASSERT_TRUE(header && footer);
    EXPECT_EQ(header->title(), QStringLiteral("Cabeçalho do Relatório"));
    EXPECT_EQ(footer->title(), QStringLiteral("Rodapé do Relatório"));
    EXPECT_TRUE(header->isAncestorOf(janela.Cabecalho1) && header->isAncestorOf(janela.Cabecalho2));
    EXPECT_TRUE(footer->isAncestorOf(janela.Rodape1) && footer->isAncestorOf(janela.Rodape2));

    QSignalSpy finished(&janela, &QDialog::finished);
    janela.show();
    janela.activateWindow();
    // The focus checks only hold once the window is active, so the test waits for activation
    // before asserting where the focus is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &janela; }));
    ASSERT_EQ(QApplication::focusWidget(), janela.Cabecalho1);
    // Both Return and keypad Enter move the focus to the next box.
    QTest::keyClick(janela.Cabecalho1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela.Cabecalho2);
    QTest::keyClick(janela.Cabecalho2, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), janela.Rodape1);
    // Arriving in a box selects all of its loaded text.
    EXPECT_EQ(janela.Rodape1->selectedText(), QStringLiteral("Rodapé"));
    QTest::keyClick(janela.Rodape1, Qt::Key_Return);
    QTest::keyClick(janela.Rodape2, Qt::Key_Return);
    // Enter in the last box stops on OK without pressing it: finished is never emitted, the window
    // stays visible and no hourglass appears.
    EXPECT_EQ(QApplication::focusWidget(), janela.Grava);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(hourglassShown());

    // Pressing OK ends the dialog once and unloads it. The hourglass stays on, so
    // setDefaultPointer resets it and it does not leak into later tests.
    janela.Grava->click();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(janela.carregada());
    EXPECT_TRUE(hourglassShown());  // printing goes on
    setDefaultPointer();
}

}  // namespace
}  // namespace zev

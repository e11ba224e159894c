// A window prepared to show maximised covers its screen's available area before any window manager
// acts on it.
#include "platform/forms/Maximiza.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace zev {
namespace {

TEST(PreparaMaximizada, TakesTheAvailableGeometryOfTheScreenAndTheMaximisedState)
{
    QWidget janela;
    janela.setGeometry(10, 20, 100, 80);
    preparaMaximizada(&janela);
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(janela.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(janela.isVisible());
}

}  // namespace
}  // namespace zev

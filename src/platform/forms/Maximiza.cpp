/*
 * Sizes a window to its screen's available area and marks it maximised. A window with no screen
 * yet uses the primary screen.
 */
#include "platform/forms/Maximiza.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zev {

void preparaMaximizada(QWidget* janela)
{
    QScreen* screen = janela->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        janela->setGeometry(screen->availableGeometry());
    janela->setWindowState(janela->windowState() | Qt::WindowMaximized);
}

}  // namespace zev

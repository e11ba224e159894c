/*
 * Centres a window on its own screen, or on the primary one when it has none, doing the arithmetic
 * in twips through centredPosition.
 */
#include "shell/ui/CentralizaForm.h"

#include "platform/forms/Twips.h"
#include "shell/rotinas/Rotinas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zev {

void CentralizaForm(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the window stays where it is.
    if (!screen)
        return;
    const QSize screenTwips = screen->geometry().size() * kTwipsPerPixel;
    const QSize windowTwips = window->frameGeometry().size() * kTwipsPerPixel;
    const QPoint topLeft = centredPosition(screenTwips, windowTwips);
    // The offset is relative to the screen, so the screen's own top-left is added for a screen
    // that does not start at the origin.
    window->move(screen->geometry().topLeft() + QPoint(twips(topLeft.x()), twips(topLeft.y())));
}

}  // namespace zev

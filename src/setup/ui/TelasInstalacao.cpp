/*
 * Gives the setup screens a shared surface, a place on screen and a run loop. A screen's
 * constructor paints its background and centres it once its size is fixed; the program then shows
 * it and hands it to executaPrograma.
 */
#include "setup/ui/TelasInstalacao.h"

#include "platform/espera/EsperaJanela.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace zev {

void pintaFundoInstalacao(QWidget* window)
{
    // Without auto-fill the widget does not paint the palette's Window colour, so the background
    // would not show.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0x0b, 0x3d, 0x6b));
    palette.setColor(QPalette::WindowText, Qt::white);
    window->setPalette(palette);
}

void centraNaTela(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Uses the window's current size, so a screen must set its size before calling this, as
        // Desinstalar does with setFixedSize.
        window->move(area.x() + (area.width() - window->width()) / 2,
                     area.y() + (area.height() - window->height()) / 2);
    }
}

int executaPrograma(QWidget* window)
{
    window->activateWindow();
    // Runs after activation and before the event loop starts, so the waiting parent is told only
    // once the window is up.
    avisaPaiJanelaMostrada();
    return QApplication::exec();
}

}  // namespace zev

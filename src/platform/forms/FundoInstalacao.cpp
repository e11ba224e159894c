/*
 * Paints a window's background in a fixed colour with white text, through its palette.
 */
#include "platform/forms/FundoInstalacao.h"

#include <QPalette>
#include <QWidget>

namespace zev {

void pintaFundoInstalacao(QWidget* window)
{
    // Without auto-fill, the palette's Window colour would not be painted.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0x0b, 0x3d, 0x6b));
    palette.setColor(QPalette::WindowText, Qt::white);
    window->setPalette(palette);
}

}  // namespace zev

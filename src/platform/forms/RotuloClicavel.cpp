/*
 * Implements the clickable caption as a word-wrapping plain-text QLabel. Its colours go through
 * its own palette, and a click is detected on the mouse release.
 */
#include "platform/forms/RotuloClicavel.h"

#include <QMouseEvent>

namespace zev {

RotuloClicavel::RotuloClicavel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
}

void RotuloClicavel::setCorTexto(const QColor& cor)
{
    QPalette cores = palette();
    cores.setColor(QPalette::WindowText, cor);
    setPalette(cores);
}

void RotuloClicavel::setCorFundo(const QColor& cor)
{
    QPalette cores = palette();
    cores.setColor(QPalette::Window, cor);
    setPalette(cores);
    // Without auto-fill the label paints no background, so the Window colour set above would not
    // show.
    setAutoFillBackground(true);
}

QColor RotuloClicavel::corTexto() const
{
    return palette().color(QPalette::WindowText);
}

void RotuloClicavel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Testing the release point against rect() means a press dragged off the label and released
    // outside emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicado();
}

}  // namespace zev

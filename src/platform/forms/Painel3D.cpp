/*
 * Builds the bevelled panel as a plain-text QLabel whose frame style carries the bevel; setChanfro
 * can switch between raised and sunken after construction.
 */
#include "platform/forms/Painel3D.h"

namespace zev {

Painel3D::Painel3D(QWidget* parent, Chanfro chanfro, Qt::Alignment alignment) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Vertical centring is always added, so the caller's alignment only chooses the horizontal
    // place.
    setAlignment(alignment | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setLineWidth(1);
    setMargin(2);
    setChanfro(chanfro);
}

void Painel3D::setChanfro(Chanfro chanfro)
{
    setFrameStyle(QFrame::Panel | (chanfro == Chanfro::Alto ? QFrame::Raised : QFrame::Sunken));
}

}  // namespace zev

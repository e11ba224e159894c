// A window shown maximised. Without a window manager (a bare X server) nobody maximises it, so it is
// first given the whole available area of its screen.
#pragma once

class QWidget;

namespace zev {

// Gives the window the available geometry of its screen and the maximised state; show it afterwards
// (show() or exec()).
void preparaMaximizada(QWidget* janela);

}  // namespace zev

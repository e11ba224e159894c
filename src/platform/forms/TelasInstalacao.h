// What the setup programs' screens (installer, finished screen, uninstaller) share: the surface that
// stands in for a background picture, a calm blue behind white captions, and their place in the
// middle of the screen.
#pragma once

class QWidget;

namespace zev {

void pintaFundoInstalacao(QWidget* window);

// Left = (screen width − window width) / 2, top = (screen height − window height) / 2, on the primary
// screen; nothing without a screen.
void centraNaTela(QWidget* window);

}  // namespace zev

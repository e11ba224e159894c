// What the setup programs' screens (installer, finished screen, uninstaller) share: their surface, a
// calm blue behind white captions, their place in the middle of the screen, and how their programs run
// once the first screen shows.
#pragma once

class QWidget;

namespace zev {

void pintaFundoInstalacao(QWidget* window);

// Left = (screen width − window width) / 2, top = (screen height − window height) / 2, on the primary
// screen; nothing without a screen.
void centraNaTela(QWidget* window);

// The end of a setup program's start-up: its shown window made active, a parent waiting for it told
// (EsperaJanela), then the event loop until the program quits; its exit code.
int executaPrograma(QWidget* window);

}  // namespace zev

// The surface of the setup programs' screens (installer, finished screen, uninstaller), in place of a
// background picture: a calm blue behind white captions.
#pragma once

class QWidget;

namespace zev {

void pintaFundoInstalacao(QWidget* window);

}  // namespace zev

// The background picture of the main window, chosen from the screen's height and width in twips
// (single-precision comparisons, in this order): below 9500 high 800x600.jpg; below 11900 high
// 1280x768.jpg when wider than 16000, else 1024x768.jpg; above 11900 high 1280x800.jpg. A screen
// exactly 11900 high gets none (empty name).
#pragma once

#include <QString>

namespace zev {

QString escolheFundo(float alturaTwips, float larguraTwips);

}  // namespace zev

// The fonts the windows name. "MS Sans Serif" is not installed on this platform: the families after it
// stand in, in order, so a window keeps a sans-serif face of the size it asks for.
#pragma once

#include <QFont>

namespace zev {

QFont fonteSansSerif(double pontos, bool negrito = false);

}  // namespace zev

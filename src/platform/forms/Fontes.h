// The fonts the windows name. Where "MS Sans Serif" is missing, the families after it are tried in
// order, so a window keeps a sans-serif face of the size it asks for.
#pragma once

#include <QFont>

namespace zev {

QFont fonteSansSerif(double pontos, bool negrito = false);

}  // namespace zev

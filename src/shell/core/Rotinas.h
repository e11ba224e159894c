// The shared routines of the main program: rounding to cents, normalising a typed date and the
// arithmetic of centring a window.
#pragma once

#include "platform/core/ValorMonetario.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace zev {

// The amount rounded half-up to cents: floor(amount * 100 + 0.5) / 100, the product and the half in
// fixed point, the division in double. A half cent goes towards plus infinity (2,345 -> 2,35;
// -2,345 -> -2,34). Throws EstouroMonetario when amount * 100 + 0,5 leaves the fixed-point range
// (amounts beyond about +-9.223.372.036.854,77).
double Arredonda(ValorMonetario amount);

// Normalises a typed date text: "010199" -> "01/01/1999", "01011999" -> "01/01/1999",
// "01/01/50" -> "01/01/1950"; other lengths come back unchanged, a null text stays null. The year is
// the Val() of the last two characters (valPrefix): below 50 it is 20yy, otherwise 19yy. Digits are
// not checked ("ab/cd/ef" -> "ab/cd/2000"); the caller tests validity.
QString AjustaData(const QString& text);

// Top-left corner that centres a window on the screen, in twips: (screen - window) / 2 for each axis,
// the remainder dropped towards zero (negative when the window is larger than the screen).
QPoint centredPosition(QSize screenTwips, QSize windowTwips);

}  // namespace zev

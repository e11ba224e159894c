// The shared routines of the main program: rounding to cents, normalising a typed date and the
// arithmetic of centring a window.
#pragma once

#include "platform/core/ValorMonetario.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace zev {

// The amount rounded half-up to cents: floor(amount * 100 + 0.5) / 100, the whole cents computed
// exactly on the fixed-point count (arredondaCentavos), the division by 100 in double. A half cent goes
// towards plus infinity (2,345 -> 2,35; -2,345 -> -2,34). Defined over the whole money range.
double Arredonda(ValorMonetario amount);

// The same rounding kept in the fixed-point type: exact over the whole range, never throws.
ValorMonetario arredondaCentavos(ValorMonetario amount);

// Normalises a typed date text: "010199" -> "01/01/1999", "01011999" -> "01/01/1999",
// "01/01/50" -> "01/01/1950"; other lengths come back unchanged, a null text stays null. The year is
// the Val() of the last two characters (valPrefix): below 50 it is 20yy, otherwise 19yy. Digits are
// not checked ("ab/cd/ef" -> "ab/cd/2000"); the caller tests validity.
QString AjustaData(const QString& text);

// Top-left corner that centres a window on the screen, in twips: (screen - window) / 2 for each axis,
// the remainder dropped towards zero (negative when the window is larger than the screen).
QPoint centredPosition(QSize screenTwips, QSize windowTwips);

}  // namespace zev

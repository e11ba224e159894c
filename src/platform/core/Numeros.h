// Reading and writing numbers under the regional settings.
//
// Reading ("reads as a number"): blanks around, an optional sign, digits possibly with grouping
// separators, an optional decimal part, an optional exponent (E or e, optional sign, digits).
//
// Masks: "##,#0.00", "##,#0.00 ", "##,#0.0000", "##,#0.0###", "0.0000" and the like. At least one
// integer digit; a comma in the integer part groups the thousands; each 0 after the point is a
// decimal always shown, each # one shown only when not zero; anything after the digits (a trailing
// blank) is copied. The value is rounded at the last shown digit, half away from zero, on its
// decimal form at 15 significant digits, so binary noise never moves a cent. Negative values get a
// leading "-".
#pragma once

#include "platform/core/Regional.h"
#include "platform/core/ValorMonetario.h"

#include <QString>
#include <optional>

namespace zev {

// The number the text reads as, or nothing when it does not read as a number.
std::optional<double> readNumber(const QString& text, const ConfiguracaoRegional& regional);
bool readsAsNumber(const QString& text, const ConfiguracaoRegional& regional);

// The text read as money (exact, from its decimal digits, rounded to four decimals half away from
// zero). Nothing when it does not read as a number; throws EstouroMonetario when it reads as a
// number outside the range.
std::optional<ValorMonetario> readMoney(const QString& text, const ConfiguracaoRegional& regional);

// Formatting with a display mask.
QString formatMask(double value, const QString& mask, const ConfiguracaoRegional& regional);
QString formatMask(ValorMonetario value, const QString& mask, const ConfiguracaoRegional& regional);

// The cut to cents of the monetary-update and interest engines: format with "##,#0.0000", drop the
// last two characters, read back as money (rounded to four decimals, then truncated to cents).
// Throws EstouroMonetario when the value does not fit.
ValorMonetario cutToCents(double value, const ConfiguracaoRegional& regional);

// The invariant general number form: point as decimal separator, up to 15 significant digits, no
// trailing zeros, ".5" for 0,5 and "-.5" for -0,5, exponent form ("1E+16", "1E-05") at the extremes.
QString generalNumber(double value);

// The forms run time's Val(): leading blanks skipped, the numeric prefix with a point as the decimal
// separator read, 0 when there is none.
double valPrefix(const QString& text);

}  // namespace zev

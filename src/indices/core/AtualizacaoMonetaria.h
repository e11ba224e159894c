// The monetary-update engine: an amount updated between two dates by one index series, carried across
// Brazil's currency changes, and the last day of a month.
//
// No message is shown. Refused inputs, a missing file, a missing period row, a kind the engine does not
// compute or an amount that does not fit ValorMonetario give the result 0. Database failures (a damaged
// or locked file, a missing table or field, an empty Indexador) throw DatabaseError; the database is
// closed in every case before the call returns.
#pragma once

#include "indices/core/ValorSolto.h"
#include "platform/core/Datas.h"
#include "platform/core/Regional.h"
#include "platform/core/ValorMonetario.h"

#include <QString>
#include <optional>
#include <variant>

namespace zev {

// What AtualizaIndice gives.
struct ValorAtualizado {
    ValorMonetario valor;  // the updated amount; 0 when it cannot be computed
    // The start level (kinds 1, 4), the start coefficient (kind 3), the compounded percent of the span
    // rounded half-up to four decimals (kind 2), or 0; the rent and deposit computations use it.
    double fator = 0;
};

// Updates amount from start to end by the series in pastaDados / tableFile (a bare file name such as
// "IND0016.MDB"). The amount is taken as its absolute value, raised by surcharge percent when that reads
// as a number above 0. An end date before the start date gives that amount unchanged, with factor 0.
ValorAtualizado AtualizaIndice(const QString& pastaDados, const QString& tableFile, const ValorSolto& amount,
                               const ValorSolto& surcharge, const ValorSolto& start, const ValorSolto& end,
                               const ConfiguracaoRegional& regional);

// The amount carried across the currency changes that lie in (start, end]: 01/11/1942, 13/02/1967,
// 28/02/1986, 16/01/1989 and 01/08/1993 divide by 1 000 (kept to four decimals, then rounded half-up to
// cents), 01/07/1994 by 2 750 (cut to cents); the result is rounded to cents half away from zero, as
// the two-decimal mask shows it. A money value never leaves the range on the way.
ValorMonetario ConverteMoeda(DataHora start, DataHora end, ValorMonetario amount);
// The same for an updated value that is still a double because it lies beyond the money range; the
// divisions may bring it back. Nothing when the result, or a step on the way, does not fit.
std::optional<ValorMonetario> ConverteMoeda(DataHora start, DataHora end,
                                            std::variant<ValorMonetario, double> amount);

// The last calendar day of the date's month, at midnight.
DataHora UltimoDiaMes(DataHora date);

}  // namespace zev

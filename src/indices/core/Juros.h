// The interest engine: simple or compound interest on an amount between two dates.
#pragma once

#include "indices/core/ValorSolto.h"
#include "platform/core/Regional.h"
#include "platform/core/ValorMonetario.h"

#include <cstdint>

namespace zev {

// What CalculaJuros gives: the interest (valor), the percent of the span, half-up to four decimals
// (percentual), and the periods counted (periodos). All 0 after a refusal or a zero rate.
struct JurosCalculados {
    ValorMonetario valor;
    double percentual = 0;
    std::int16_t periodos = 0;
};

// The interest, cut to cents, on ValorBase from the start date to DataFinal.
//   TaxaJuros       rate in percent per PeriodoTaxa, not below 0
//   PeriodoTaxa     0 a year, 1 a month, 2 a day
//   TipoJuros       0 simple, otherwise (up to 1) compound
//   TipoContagem    0 calendar months, 1 whole months by stepping, 2 days, 3 whole months x 30 + days
//   InicioContagem  start at 0 DataInicial, 1 the later of DataInicial and DataAlternativa,
//                   2 DataAlternativa
//   ValorBase       the amount, above 0
// Every argument is tested; a refused one, a zero rate or a count beyond 32 767 periods give 0 in
// all three; an interest that does not fit ValorMonetario gives the amount 0 with its percent and count.
// The codes must be whole numbers.
JurosCalculados CalculaJuros(const ValorSolto& TaxaJuros, const ValorSolto& PeriodoTaxa,
                             const ValorSolto& TipoJuros, const ValorSolto& TipoContagem,
                             const ValorSolto& InicioContagem, const ValorSolto& DataAlternativa,
                             const ValorSolto& ValorBase, const ValorSolto& DataInicial,
                             const ValorSolto& DataFinal, const ConfiguracaoRegional& regional);

}  // namespace zev

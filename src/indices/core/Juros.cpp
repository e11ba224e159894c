#include "indices/core/Juros.h"

#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace zev {

namespace {

enum class Contagem { MesesCalendario = 0, MesesInteiros = 1, Dias = 2, MesesEDias = 3 };

constexpr std::int64_t kMaxPeriodos = std::numeric_limits<std::int16_t>::max();

// A code argument: a whole number read from the value, within [0, last].
std::optional<int> readCode(const ValorSolto& value, int last, const ConfiguracaoRegional& regional)
{
    const auto number = value.asNumber(regional);
    if (!number || *number < 0 || *number > last || std::floor(*number) != *number)
        return std::nullopt;
    return static_cast<int>(*number);
}

// The rate per counted period: a month in the month modes, a day (a month being 30 days, a year 360)
// in the day modes.
double ratePerPeriod(double t, int periodoTaxa, bool compound, bool countsDays)
{
    if (!countsDays) {
        switch (periodoTaxa) {
        case 0:
            return compound ? std::pow(1 + t / 100, 30.0 / 360.0) - 1 : t / 12 / 100;
        case 1:
            return t / 100;
        default:
            return compound ? std::pow(1 + t / 100, 30) - 1 : t * 30 / 100;
        }
    }
    switch (periodoTaxa) {
    case 0:
        return compound ? std::pow(1 + t / 100, 1.0 / 360) - 1 : t / 12 / 30 / 100;
    case 1:
        return compound ? std::pow(1 + t / 100, 1.0 / 30) - 1 : t / 30 / 100;
    default:
        return t / 100;
    }
}

// The largest k >= 0 with start plus k calendar months not later than end (0 when end is before
// start). A step past 31/12/9999 is later than any end date.
std::int64_t wholeMonths(DataHora start, DataHora end)
{
    const std::int64_t months = dateDiff(UnidadeTempo::Mes, start, end);
    if (months <= 0)
        return 0;
    // start + months lands in end's month, so it stays inside the calendar.
    const auto stepped = dateAdd(UnidadeTempo::Mes, months, start);
    return stepped && *stepped <= end ? months : months - 1;
}

// The periods from start to end by the count mode; negative counts become 0.
std::int64_t countPeriods(Contagem mode, DataHora start, DataHora end)
{
    std::int64_t count = 0;
    switch (mode) {
    case Contagem::MesesCalendario:
        count = dateDiff(UnidadeTempo::Mes, start, end);
        break;
    case Contagem::MesesInteiros:
        count = wholeMonths(start, end);
        break;
    case Contagem::Dias:
        count = dateDiff(UnidadeTempo::Dia, start, end);
        break;
    case Contagem::MesesEDias: {
        const std::int64_t months = wholeMonths(start, end);
        const auto anchor = months > 0 ? dateAdd(UnidadeTempo::Mes, months, start) : start;
        count = 30 * months + dateDiff(UnidadeTempo::Dia, anchor.value_or(start), end);
        break;
    }
    }
    return count < 0 ? 0 : count;
}

}  // namespace

JurosCalculados CalculaJuros(const ValorSolto& TaxaJuros, const ValorSolto& PeriodoTaxa,
                             const ValorSolto& TipoJuros, const ValorSolto& TipoContagem,
                             const ValorSolto& InicioContagem, const ValorSolto& DataAlternativa,
                             const ValorSolto& ValorBase, const ValorSolto& DataInicial,
                             const ValorSolto& DataFinal, const ConfiguracaoRegional& regional)
{

    const auto rate = TaxaJuros.asNumber(regional);
    if (!rate || *rate < 0)
        return {};
    const auto periodoTaxa = readCode(PeriodoTaxa, 2, regional);
    if (!periodoTaxa)
        return {};
    // Any accepted value other than 0 counts as compound.
    const auto tipoJuros = TipoJuros.asNumber(regional);
    if (!tipoJuros || *tipoJuros < 0 || *tipoJuros > 1)
        return {};
    const bool compound = *tipoJuros != 0;
    const auto contagem = readCode(TipoContagem, 3, regional);
    if (!contagem)
        return {};
    const auto inicio = readCode(InicioContagem, 2, regional);
    if (!inicio)
        return {};
    const auto alternativa = DataAlternativa.asNormalisedDate(regional);
    if (*inicio > 0 && !alternativa)
        return {};
    const auto base = ValorBase.asNumber(regional);
    if (!base || *base <= 0)
        return {};
    const auto inicial = DataInicial.asNormalisedDate(regional);
    if (*inicio < 2 && !inicial)
        return {};
    const auto dataFinal = DataFinal.asNormalisedDate(regional);
    if (!dataFinal)
        return {};

    const auto mode = static_cast<Contagem>(*contagem);
    const bool countsDays = mode == Contagem::Dias || mode == Contagem::MesesEDias;
    const double r = ratePerPeriod(*rate, *periodoTaxa, compound, countsDays);
    if (r == 0)
        return {};

    DataHora start;
    switch (*inicio) {
    case 0:
        start = *inicial;
        break;
    case 1:
        start = *alternativa > *inicial ? *alternativa : *inicial;
        break;
    default:
        start = *alternativa;
        break;
    }

    const std::int64_t periods = countPeriods(mode, start, *dataFinal);
    if (periods > kMaxPeriodos)
        return {};  // does not fit the 16-bit period count: refused like any argument out of range

    const double n = static_cast<double>(periods);
    const double percent = compound ? (std::pow(1 + r, n) - 1) * 100 : n * r * 100;
    const double rounded = std::floor(percent * 10000 + 0.5) / 10000;
    if (!std::isfinite(rounded))
        return {};
    JurosCalculados juros;
    juros.periodos = static_cast<std::int16_t>(periods);
    juros.percentual = rounded;
    // An interest beyond the money range is 0; the percent and count stay.
    juros.valor = cutToCents(*base * (juros.percentual / 100)).value_or(ValorMonetario());
    return juros;
}

}  // namespace zev

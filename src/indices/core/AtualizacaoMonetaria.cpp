#include "indices/core/AtualizacaoMonetaria.h"

#include "indices/core/TabelaIndice.h"
#include "platform/core/BancoDados.h"
#include "platform/core/Numeros.h"
#include "shell/core/Globais.h"
#include "shell/core/Rotinas.h"

#include <QFileInfo>
#include <cmath>

namespace zev {

namespace {

using namespace std::chrono;

// Percent updates at or above this bound are not cut to cents but stay a double.
constexpr double kLimiteCorte = 999999999999999.0;

struct CurrencyChange {
    int year;
    unsigned month;
    unsigned day;
    std::int64_t divisor;
    bool cutToCents;  // otherwise: kept to four decimals, then rounded half-up to cents
};

constexpr CurrencyChange kCurrencyChanges[] = {
    {1942, 11, 1, 1000, false}, {1967, 2, 13, 1000, false}, {1986, 2, 28, 1000, false},
    {1989, 1, 16, 1000, false}, {1993, 8, 1, 1000, false},  {1994, 7, 1, 2750, true},
};

// amount / divisor to the nearest ten-thousandth, half away from zero, exactly.
ValorMonetario divideExact(ValorMonetario amount, std::int64_t divisor)
{
    std::int64_t quotient = amount.raw() / divisor;
    const std::int64_t remainder = amount.raw() % divisor;
    if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
        quotient += amount.raw() < 0 ? -1 : 1;
    return ValorMonetario::fromRaw(quotient);
}

double asDouble(const std::variant<ValorMonetario, double>& amount)
{
    if (const auto* money = std::get_if<ValorMonetario>(&amount))
        return money->toDouble();
    return std::get<double>(amount);
}

// One period of the open Indices query: the row of the date's month (monthly) or day (daily).
class PeriodLookup {
  public:
    PeriodLookup(Recordset& indices, bool daily, const ConfiguracaoRegional& regional)
        : m_indices(indices), m_daily(daily), m_regional(regional)
    {
    }

    // Moves to the period's row; false when the table has none.
    bool find(DataHora date)
    {
        const year_month_day ymd = date.date();
        const int year = static_cast<int>(ymd.year());
        const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
        m_indices.findFirst(m_daily ? tabela_indice::criterioDia(year, month, day)
                                    : tabela_indice::criterioMes(year, month));
        return !m_indices.noMatch();
    }

    // Whether the current row is the date's period.
    bool currentIs(DataHora date) const
    {
        const year_month_day ymd = date.date();
        const auto matches = [this](const char* name, double expected) {
            const auto value = tabela_indice::campoComoNumero(m_indices.field(QLatin1String(name)));
            return value && *value == expected;
        };
        return matches("Mes", static_cast<unsigned>(ymd.month())) &&
               matches("Ano", static_cast<int>(ymd.year())) &&
               (!m_daily || matches("Dia", static_cast<unsigned>(ymd.day())));
    }

    // The current row's Indice; nothing when it is empty or not a number (no figure for the period).
    std::optional<double> indice() const
    {
        return tabela_indice::campoNumerico(m_indices.field(QStringLiteral("Indice")), m_regional);
    }

    // The Indice of the date's period; nothing when the table has no row or no figure for it.
    std::optional<double> indiceEm(DataHora date)
    {
        if (!find(date))
            return std::nullopt;
        return indice();
    }

  private:
    Recordset& m_indices;
    bool m_daily;
    const ConfiguracaoRegional& m_regional;
};

// Level series: amount / start level * end level.
ValorMonetario updateByLevels(PeriodLookup& lookup, ValorMonetario amount, DataHora start, DataHora end,
                              const ConfiguracaoRegional& regional)
{
    const auto startLevel = lookup.indiceEm(start);
    if (!startLevel)
        return {};
    FatorIndice = *startLevel;
    if (*startLevel == 0)
        return {};  // nothing to divide by
    const double quotient = amount.toDouble() / *startLevel;
    const auto endLevel = lookup.indiceEm(end);
    if (!endLevel)
        return {};
    return cutToCents(quotient * *endLevel, regional);
}

// Coefficient series: amount * the start period's coefficient.
ValorMonetario updateByCoefficient(PeriodLookup& lookup, ValorMonetario amount, DataHora start,
                                   const ConfiguracaoRegional& regional)
{
    const auto coefficient = lookup.indiceEm(start);
    if (!coefficient)
        return {};
    FatorIndice = *coefficient;
    return cutToCents(*coefficient * amount.toDouble(), regional);
}

// Percent series: the variations of every period from start to end compounded, then the currency
// changes of the span.
ValorMonetario updateByPercents(Recordset& indices, PeriodLookup& lookup, ValorMonetario amount,
                                DataHora start, DataHora end, const ConfiguracaoRegional& regional)
{
    // The end first, so the reading position ends on the start row.
    if (!lookup.find(end) || !lookup.find(start))
        return {};
    double accumulated = 1;
    while (!indices.eof()) {
        const auto percent = lookup.indice();
        if (!percent)
            return {};  // a period of the span without a figure
        if (*percent > 0)
            accumulated *= 1 + *percent / 100;
        else if (*percent < 0)
            accumulated *= std::abs(std::abs(*percent) / 100 - 1);
        if (lookup.currentIs(end))
            break;
        indices.moveNext();
    }
    const double percent = std::floor((accumulated - 1) * 100 * 10000 + 0.5) / 10000;
    if (!std::isfinite(percent))
        return {};
    FatorIndice = percent;

    const double updated = amount.toDouble() * (1 + percent / 100);
    std::variant<ValorMonetario, double> carried = updated;
    if (updated < kLimiteCorte) {
        try {
            carried = cutToCents(updated, regional);
        } catch (const EstouroMonetario&) {
            // Beyond the money range: it stays a double; the currency changes may bring it back.
        }
    }
    return ConverteMoeda(start, end, carried, regional);
}

ValorMonetario atualiza(const QString& tableFile, const ValorSolto& amountIn, const ValorSolto& surcharge,
                        const ValorSolto& startIn, const ValorSolto& endIn,
                        const ConfiguracaoRegional& regional)
{
    const auto amountRead = amountIn.asMoney(regional);
    if (!amountRead || !startIn.asDate(regional))
        return {};
    ValorMonetario amount = amountRead->abs();
    const DataHora start = *startIn.asNormalisedDate(regional);

    if (const auto percent = surcharge.asNumber(regional); percent && *percent > 0) {
        const auto raised = ValorMonetario::fromDouble(amount.toDouble() * (1 + *percent / 100));
        amount = arredondaCentavos(raised);
    }

    const auto endRead = endIn.asNormalisedDate(regional);
    if (!endRead)
        return {};
    const DataHora end = *endRead;
    if (end < start)
        return amount;

    const QString path = caminhoEm(CaminhoDados, tableFile);
    if (!QFileInfo(path).isFile())
        return {};

    // Declared in this order, the handles close in reverse: Indices, Indexador, the database.
    Database database = Database::open(path);
    Recordset indexador = database.openRecordset(tabela_indice::kSelectIndexador, RecordsetKind::Snapshot);
    if (indexador.eof())
        throw DatabaseError(erro_banco::kSemLinhaCorrente,
                            QStringLiteral("A tabela Indexador não tem nenhum registro."));
    const auto kind = tabela_indice::campoNumerico(indexador.field(QStringLiteral("Tipo_Indice")), regional);
    const bool daily = indexador.text(QStringLiteral("Variacao")) == QLatin1String("D");
    Recordset indices =
        database.openRecordset(tabela_indice::selectIndicesOrdenados(daily), RecordsetKind::Snapshot);
    PeriodLookup lookup(indices, daily, regional);

    if (kind == 1 || kind == 4)
        return updateByLevels(lookup, amount, start, end, regional);
    if (kind == 3)
        return updateByCoefficient(lookup, amount, start, regional);
    if (kind == 2)
        return updateByPercents(indices, lookup, amount, start, end, regional);
    return {};
}

}  // namespace

ValorMonetario AtualizaIndice(const QString& tableFile, const ValorSolto& amount, const ValorSolto& surcharge,
                              const ValorSolto& start, const ValorSolto& end,
                              const ConfiguracaoRegional& regional)
{
    FatorIndice = 0;
    try {
        return atualiza(tableFile, amount, surcharge, start, end, regional);
    } catch (const EstouroMonetario&) {
        // An amount that does not fit cannot be given: the result is 0. FatorIndice keeps the level,
        // coefficient or percent already found, which is right whatever the amount.
        return {};
    }
}

ValorMonetario ConverteMoeda(DataHora start, DataHora end, ValorMonetario amount,
                             const ConfiguracaoRegional& regional)
{
    return ConverteMoeda(start, end, std::variant<ValorMonetario, double>(amount), regional);
}

ValorMonetario ConverteMoeda(DataHora start, DataHora end, std::variant<ValorMonetario, double> amount,
                             const ConfiguracaoRegional& regional)
{
    for (const CurrencyChange& change : kCurrencyChanges) {
        const DataHora changeDate = DataHora::fromDate(change.year, change.month, change.day);
        if (!(start < changeDate && changeDate <= end))
            continue;
        if (change.cutToCents) {
            amount = cutToCents(asDouble(amount) / static_cast<double>(change.divisor), regional);
        } else {
            const ValorMonetario quotient =
                std::holds_alternative<ValorMonetario>(amount)
                    ? divideExact(std::get<ValorMonetario>(amount), change.divisor)
                    : ValorMonetario::fromDouble(std::get<double>(amount) /
                                                 static_cast<double>(change.divisor));
            amount = arredondaCentavos(quotient);
        }
    }
    const auto* money = std::get_if<ValorMonetario>(&amount);
    if (!money)
        throw EstouroMonetario();  // still beyond the money range
    const auto rounded = readMoney(formatMask(*money, QStringLiteral("##,#0.00"), regional), regional);
    if (!rounded)
        throw EstouroMonetario();
    return *rounded;
}

DataHora UltimoDiaMes(DataHora date)
{
    const year_month_day ymd = date.date();
    return DataHora::fromDate(year_month_day{year_month_day_last{ymd.year(), month_day_last{ymd.month()}}});
}

}  // namespace zev

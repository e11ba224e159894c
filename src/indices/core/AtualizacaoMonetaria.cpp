#include "indices/core/AtualizacaoMonetaria.h"

#include "platform/core/Arquivos.h"
#include "platform/core/BancoDados.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/Rotinas.h"
#include "tabelas/TabelaIndice.h"

#include <QFileInfo>
#include <array>
#include <cmath>
#include <string>

namespace zev {

namespace {

using namespace std::chrono;

// Percent updates at or above this bound are not cut to cents but stay a double.
constexpr double kLimiteCorte = 999999999999999.0;

// An updated amount beyond the money range cannot be given: it is 0. The factor keeps the level,
// coefficient or percent already found, which is right whatever the amount.
constexpr ValorMonetario kForaDaFaixa{};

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

// A period (Ano, Mes and, in a daily series, Dia) as the find criteria compare a row's cells: by Val().
struct Periodo {
    double ano;
    double mes;
    double dia;

    static Periodo de(DataHora date)
    {
        const year_month_day ymd = date.date();
        return {double(static_cast<int>(ymd.year())), double(static_cast<unsigned>(ymd.month())),
                double(static_cast<unsigned>(ymd.day()))};
    }
};

// A cell of the sort key under SQLite's ORDER BY rules: nulls first, then numbers by value, then texts
// and blobs by their bytes.
struct CelulaOrdem {
    Cursor::Type tipo = Cursor::Type::Null;
    std::int64_t inteiro = 0;
    double real = 0;
    std::string bytes;          // texts and blobs only
    std::optional<double> val;  // Val() of the cell, as the find criteria compare it

    void le(const Cursor& cursor, int column)
    {
        const Cursor::Cell cell = cursor.cell(column);
        tipo = cell.type;
        inteiro = cell.integer;
        real = cell.real;
        if (tipo == Cursor::Type::Text || tipo == Cursor::Type::Blob)
            bytes.assign(cell.bytes);
        val = tipo == Cursor::Type::Integer ? std::optional<double>(double(inteiro))
              : tipo == Cursor::Type::Real  ? std::optional<double>(real)
                                            : Cursor::valOf(cell);
    }

    static int classe(Cursor::Type t)
    {
        switch (t) {
        case Cursor::Type::Null:
            return 0;
        case Cursor::Type::Integer:
        case Cursor::Type::Real:
            return 1;
        case Cursor::Type::Text:
            return 2;
        case Cursor::Type::Blob:
            return 3;
        }
        return 0;
    }

    friend int compara(const CelulaOrdem& a, const CelulaOrdem& b)
    {
        const int ca = classe(a.tipo), cb = classe(b.tipo);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 1) {
            if (a.tipo == Cursor::Type::Integer && b.tipo == Cursor::Type::Integer)
                return a.inteiro < b.inteiro ? -1 : (a.inteiro > b.inteiro ? 1 : 0);
            const long double x =
                a.tipo == Cursor::Type::Integer ? static_cast<long double>(a.inteiro) : a.real;
            const long double y =
                b.tipo == Cursor::Type::Integer ? static_cast<long double>(b.inteiro) : b.real;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (ca >= 2) {
            const int c = a.bytes.compare(b.bytes);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        return 0;
    }
};

// The rows of Indices in the engine's order (Ano, Mes and, daily, Dia) through a cursor. Tables hold
// their rows in that order, so they are read as stored and the order is checked on the way, which
// spares the sort of a table without an index; a row out of order, or two rows of one period (whose
// order a sort would not fix), sends the walk back to the start over the sorted query.
class PercursoIndices {
  public:
    PercursoIndices(Database& database, bool daily, const ConfiguracaoRegional& regional)
        : m_database(database), m_daily(daily), m_regional(regional)
    {
    }

    // Calls visit() for every row in order. When the walk has to start again, recomeca() is called
    // first so the caller drops what it gathered.
    template <typename Visit, typename Restart> void percorre(Visit&& visit, Restart&& recomeca)
    {
        if (percorreCom(tabela_indice::kSelectIndices, true, visit))
            return;
        recomeca();
        percorreCom(tabela_indice::selectIndicesOrdenados(m_daily), false, visit);
    }

    // Whether the current row is the period's (a null cell never is).
    bool e(const Periodo& periodo) const
    {
        const auto matches = [](const CelulaOrdem& cell, double expected) {
            return cell.val && *cell.val == expected;
        };
        const auto& linha = m_linhas[m_atual];
        return matches(linha[1], periodo.mes) && matches(linha[0], periodo.ano) &&
               (!m_daily || matches(linha[2], periodo.dia));
    }

    bool temIndice() const { return m_indice.has_value(); }

    // The current row's Indice; nothing when it is empty or not a number (no figure for the period).
    // Only called when the column exists.
    std::optional<double> indice() const
    {
        const Cursor::Cell cell = m_cursor->cell(*m_indice);
        switch (cell.type) {
        case Cursor::Type::Integer:
            return double(cell.integer);
        case Cursor::Type::Real:
            return std::isfinite(cell.real) ? std::optional<double>(cell.real) : std::nullopt;
        case Cursor::Type::Null:
            return std::nullopt;
        default:
            return tabela_indice::campoNumerico(m_cursor->value(*m_indice), m_regional);
        }
    }

  private:
    // False when the rows came out of order and the walk must use the sorted query.
    template <typename Visit> bool percorreCom(const QString& sql, bool checkOrder, Visit& visit)
    {
        Cursor cursor = m_database.openCursor(sql);
        m_cursor = &cursor;
        const int columns[] = {cursor.column(QStringLiteral("Ano")), cursor.column(QStringLiteral("Mes")),
                               m_daily ? cursor.column(QStringLiteral("Dia")) : -1};
        m_indice = cursor.findColumn(QStringLiteral("Indice"));
        const int keyCount = m_daily ? 3 : 2;
        bool first = true;
        bool inOrder = true;
        while (cursor.next()) {
            const auto& anterior = m_linhas[m_atual];
            m_atual ^= 1;
            auto& linha = m_linhas[m_atual];
            int order = first ? -1 : 0;
            for (int k = 0; k < keyCount; ++k) {
                linha[size_t(k)].le(cursor, columns[k]);
                if (order == 0)
                    order = compara(anterior[size_t(k)], linha[size_t(k)]);
            }
            first = false;
            if (checkOrder && order >= 0) {
                inOrder = false;
                break;
            }
            visit();
        }
        m_cursor = nullptr;
        return inOrder;
    }

    Database& m_database;
    bool m_daily;
    const ConfiguracaoRegional& m_regional;
    const Cursor* m_cursor = nullptr;
    std::optional<int> m_indice;
    // Ano, Mes, Dia of the current row (m_linhas[m_atual]) and of the previous one.
    std::array<std::array<CelulaOrdem, 3>, 2> m_linhas;
    size_t m_atual = 0;
};

[[noreturn]] void semColunaIndice()
{
    throw DatabaseError(erro_banco::kCampoInexistente, QStringLiteral("Campo inexistente: Indice"));
}

// The Indice of the first row of a period, as a find-first would give it.
struct PrimeiraLinha {
    bool achada = false;
    std::optional<double> indice;

    void registra(const PercursoIndices& percurso, const Periodo& periodo)
    {
        if (achada || !percurso.e(periodo))
            return;
        achada = true;
        if (percurso.temIndice())
            indice = percurso.indice();
    }
};

// Level series: amount / start level * end level.
ValorMonetario updateByLevels(PercursoIndices& percurso, ValorMonetario amount, DataHora start, DataHora end,
                              double& fator)
{
    const Periodo inicio = Periodo::de(start), fim = Periodo::de(end);
    PrimeiraLinha noInicio, noFim;
    percurso.percorre(
        [&] {
            noInicio.registra(percurso, inicio);
            noFim.registra(percurso, fim);
        },
        [&] { noInicio = noFim = {}; });

    if (!noInicio.achada)
        return {};
    if (!percurso.temIndice())
        semColunaIndice();
    if (!noInicio.indice)
        return {};
    fator = *noInicio.indice;
    if (*noInicio.indice == 0)
        return {};  // nothing to divide by
    const double quotient = amount.toDouble() / *noInicio.indice;
    if (!noFim.achada || !noFim.indice)
        return {};
    return cutToCents(quotient * *noFim.indice).value_or(kForaDaFaixa);
}

// Coefficient series: amount * the start period's coefficient.
ValorMonetario updateByCoefficient(PercursoIndices& percurso, ValorMonetario amount, DataHora start,
                                   double& fator)
{
    const Periodo inicio = Periodo::de(start);
    PrimeiraLinha noInicio;
    percurso.percorre([&] { noInicio.registra(percurso, inicio); }, [&] { noInicio = {}; });
    if (!noInicio.achada)
        return {};
    if (!percurso.temIndice())
        semColunaIndice();
    if (!noInicio.indice)
        return {};
    fator = *noInicio.indice;
    return cutToCents(*noInicio.indice * amount.toDouble()).value_or(kForaDaFaixa);
}

// Percent series: the variations of every period from start to end compounded, then the currency
// changes of the span. The compounding runs from the first row of the start's period to the first
// row of the end's period that follows it (or to the last row), and needs a row of the end's period
// somewhere in the table.
ValorMonetario updateByPercents(PercursoIndices& percurso, ValorMonetario amount, DataHora start,
                                DataHora end, double& fator)
{
    const Periodo inicio = Periodo::de(start), fim = Periodo::de(end);
    struct Composicao {
        bool fimVisto = false;
        bool iniciada = false;
        bool encerrada = false;
        bool semFigura = false;  // a period of the span without a figure
        double acumulado = 1;
    } c;
    percurso.percorre(
        [&] {
            const bool noFim = percurso.e(fim);
            if (!c.iniciada && percurso.e(inicio))
                c.iniciada = true;
            if (c.iniciada && !c.encerrada && !c.semFigura && percurso.temIndice()) {
                if (const auto percent = percurso.indice(); !percent) {
                    c.semFigura = true;
                } else if (*percent > 0) {
                    c.acumulado *= 1 + *percent / 100;
                } else if (*percent < 0) {
                    c.acumulado *= std::abs(std::abs(*percent) / 100 - 1);
                }
                c.encerrada = noFim;
            }
            c.fimVisto = c.fimVisto || noFim;
        },
        [&] { c = {}; });

    if (!c.fimVisto || !c.iniciada)
        return {};
    if (!percurso.temIndice())
        semColunaIndice();
    if (c.semFigura)
        return {};
    const double percent = std::floor((c.acumulado - 1) * 100 * 10000 + 0.5) / 10000;
    if (!std::isfinite(percent))
        return {};
    fator = percent;

    const double updated = amount.toDouble() * (1 + percent / 100);
    // Beyond the money range it stays a double; the currency changes may bring it back.
    std::variant<ValorMonetario, double> carried = updated;
    if (updated < kLimiteCorte) {
        if (const auto cut = cutToCents(updated))
            carried = *cut;
    }
    return ConverteMoeda(start, end, carried).value_or(kForaDaFaixa);
}

// The updated amount; the factor found on the way goes to `fator`, also when the amount then leaves the
// money range (kForaDaFaixa).
ValorMonetario atualiza(const QString& pastaDados, const QString& tableFile, const ValorSolto& amountIn,
                        const ValorSolto& surcharge, const ValorSolto& startIn, const ValorSolto& endIn,
                        double& fator, const ConfiguracaoRegional& regional)
{
    const auto amountRead = amountIn.asMoney(regional);
    if (!amountRead || !startIn.asDate(regional))
        return {};
    const auto absolute = *amountRead < ValorMonetario() ? amountRead->tryNegate() : *amountRead;
    if (!absolute)
        return kForaDaFaixa;
    ValorMonetario amount = *absolute;
    const DataHora start = *startIn.asNormalisedDate(regional);

    if (const auto percent = surcharge.asNumber(regional); percent && *percent > 0) {
        const auto raised = ValorMonetario::tryFromDouble(amount.toDouble() * (1 + *percent / 100));
        if (!raised)
            return kForaDaFaixa;
        amount = arredondaCentavos(*raised);
    }

    const auto endRead = endIn.asNormalisedDate(regional);
    if (!endRead)
        return {};
    const DataHora end = *endRead;
    if (end < start)
        return amount;

    const QString path = caminhoEm(pastaDados, tableFile);
    if (!QFileInfo(path).isFile())
        return {};

    // The cursors of the walk close before the database.
    Database database = Database::open(path);
    Recordset indexador = database.openRecordset(tabela_indice::kSelectIndexador, RecordsetKind::Snapshot);
    if (indexador.eof())
        throw DatabaseError(erro_banco::kSemLinhaCorrente,
                            QStringLiteral("A tabela Indexador não tem nenhum registro."));
    const auto kind = tabela_indice::campoNumerico(indexador.field(QStringLiteral("Tipo_Indice")), regional);
    const bool daily = indexador.text(QStringLiteral("Variacao")) == QLatin1String("D");
    indexador.close();
    PercursoIndices percurso(database, daily, regional);

    if (kind == 1 || kind == 4)
        return updateByLevels(percurso, amount, start, end, fator);
    if (kind == 3)
        return updateByCoefficient(percurso, amount, start, fator);
    if (kind == 2)
        return updateByPercents(percurso, amount, start, end, fator);
    return {};
}

}  // namespace

ValorAtualizado AtualizaIndice(const QString& pastaDados, const QString& tableFile, const ValorSolto& amount,
                               const ValorSolto& surcharge, const ValorSolto& start, const ValorSolto& end,
                               const ConfiguracaoRegional& regional)
{
    ValorAtualizado resultado;
    resultado.valor =
        atualiza(pastaDados, tableFile, amount, surcharge, start, end, resultado.fator, regional);
    return resultado;
}

ValorMonetario ConverteMoeda(DataHora start, DataHora end, ValorMonetario amount)
{
    // Every step divides or rounds to cents, and neither leaves the range from a money value.
    return *ConverteMoeda(start, end, std::variant<ValorMonetario, double>(amount));
}

std::optional<ValorMonetario> ConverteMoeda(DataHora start, DataHora end,
                                            std::variant<ValorMonetario, double> amount)
{
    for (const CurrencyChange& change : kCurrencyChanges) {
        const DataHora changeDate = DataHora::fromDate(change.year, change.month, change.day);
        if (!(start < changeDate && changeDate <= end))
            continue;
        const double divisor = static_cast<double>(change.divisor);
        std::optional<ValorMonetario> converted;
        if (change.cutToCents)
            converted = cutToCents(asDouble(amount) / divisor);
        else if (const auto* money = std::get_if<ValorMonetario>(&amount))
            converted = arredondaCentavos(divideExact(*money, change.divisor));
        else if (const auto quotient = ValorMonetario::tryFromDouble(std::get<double>(amount) / divisor))
            converted = arredondaCentavos(*quotient);
        if (!converted)
            return std::nullopt;
        amount = *converted;
    }
    const auto* money = std::get_if<ValorMonetario>(&amount);
    if (!money)
        return std::nullopt;  // still beyond the money range
    return money->roundedToCents(CentsRounding::HalfAwayFromZero);
}

DataHora UltimoDiaMes(DataHora date)
{
    const year_month_day ymd = date.date();
    return DataHora::fromDate(year_month_day{year_month_day_last{ymd.year(), month_day_last{ymd.month()}}});
}

}  // namespace zev

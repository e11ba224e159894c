// The engine reads Indices in stored order when the file holds the rows in period order and falls back
// to the sorted query otherwise. Whatever the file holds (rows out of order, two rows of one period,
// digit texts that sort as texts, nulls, non-numeric figures), every result and factor must equal
// those of the plain reading: the sorted query in memory, find-first and a walk from the start row.
#include "indices/core/AtualizacaoMonetaria.h"
#include "indices/support/FixtureIndices.h"
#include "platform/core/BancoDados.h"
#include "platform/core/CriaBanco.h"
#include "platform/core/Numeros.h"
#include "tabelas/TabelaIndice.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace zev {
namespace {

const ConfiguracaoRegional kBr = ConfiguracaoRegional::brasil();

// What the plain reading gives: the amount and the factor AtualizaIndice must match exactly.
struct Esperado {
    ValorMonetario valor;
    double fator = 0;
};

// The plain reading of the table, kept as the reference for the stored-order walk.
Esperado referencia(const QString& path, ValorMonetario amount, DataHora start, DataHora end)
{
    // The amount comes back unchanged with factor 0, before the file is even opened.
    if (end < start)
        return {amount, 0};  // nothing to update
    Database db = Database::open(path);
    Recordset indexador = db.openRecordset(tabela_indice::kSelectIndexador, RecordsetKind::Snapshot);
    // Read as a number, so a kind stored as the text "2" still selects a branch.
    const auto kind = tabela_indice::campoNumerico(indexador.field(QStringLiteral("Tipo_Indice")), kBr);
    const bool daily = indexador.text(QStringLiteral("Variacao")) == QLatin1String("D");
    // The ordered query, so the walk below meets periods in time order whatever order the file
    // holds.
    Recordset rows = db.openRecordset(tabela_indice::selectIndicesOrdenados(daily), RecordsetKind::Snapshot);
    const auto ymd = [](DataHora d) {
        const auto v = d.date();
        return std::array<int, 3>{static_cast<int>(v.year()), int(static_cast<unsigned>(v.month())),
                                  int(static_cast<unsigned>(v.day()))};
    };
    // Moves the cursor to the first row of d's period. The criteria wrap each column in Val, so
    // '05', '5' and 5 all match month 5.
    const auto find = [&](DataHora d) {
        const auto [y, m, dd] = ymd(d);
        rows.findFirst(daily ? tabela_indice::criterioDia(y, m, dd) : tabela_indice::criterioMes(y, m));
        return !rows.noMatch();
    };
    // Whether the cursor's row is d's period, compared as numbers. A null or non-numeric column
    // never matches.
    const auto is = [&](DataHora d) {
        const auto [y, m, dd] = ymd(d);
        const auto eq = [&](const char* name, int v) {
            const auto x = tabela_indice::campoComoNumero(rows.field(QLatin1String(name)));
            return x && *x == v;
        };
        return eq("Mes", m) && eq("Ano", y) && (!daily || eq("Dia", dd));
    };
    const auto indice = [&] {
        return tabela_indice::campoNumerico(rows.field(QStringLiteral("Indice")), kBr);
    };

    Esperado e;
    // Levels and coefficients. Kind 3 gives factor × amount, e.g. 1,234567 × 1.000,00 = 1.234,567,
    // cut to 1.234,56. Kind 1 gives amount ÷ start level × end level, and the factor is the start
    // level.
    if (kind == 1 || kind == 3) {
        if (!find(start))
            return e;
        const auto first = indice();
        if (!first)
            return e;
        e.fator = *first;
        if (kind == 3) {
            e.valor = cutToCents(*first * amount.toDouble()).value();
            return e;
        }
        // A level of 0 would divide by zero, and a missing end month leaves the factor set but the
        // amount zero.
        if (*first == 0 || !find(end))
            return e;
        const auto last = indice();
        if (last)
            e.valor = cutToCents(amount.toDouble() / *first * *last).value();
        return e;
    }
    // end is found first so that the cursor is left on start's row, where the walk must begin.
    // Both periods must exist.
    if (!find(end) || !find(start))
        return e;
    double acc = 1;
    // A figure that is not a number stops everything with a zero result. A figure of 0 is skipped.
    for (; !rows.eof(); rows.moveNext()) {
        const auto p = indice();
        if (!p)
            return e;
        if (*p > 0)
            acc *= 1 + *p / 100;
        else if (*p < 0)
            acc *= std::abs(std::abs(*p) / 100 - 1);
        if (is(end))
            break;
    }
    // Percent rounded half-up to four places: a product of 1,0404247 gives 4,04247 × 10 000 + 0,5
    // → 40 425 → 4,0425.
    e.fator = std::floor((acc - 1) * 100 * 10000 + 0.5) / 10000;
    // The amount grows by the rounded factor, not by acc, and is then carried across the currency
    // changes between start and end.
    e.valor = ConverteMoeda(start, end, cutToCents(amount.toDouble() * (1 + e.fator / 100)).value());
    return e;
}

// A random table: periods of 2010 and 2011 (some repeated, some as texts that sort as texts, some
// null), in a random or in period order, with figures that are numbers, texts or missing.
QString tabelaAleatoria(std::mt19937& rng, int kind, bool daily, bool inOrder)
{
    std::uniform_int_distribution<int> pick(0, 99);
    struct Row {
        int ano, mes, dia;
    };
    std::vector<Row> periods;
    // Each period is kept with a chance of 80 in 100, so the tables have gaps. Daily tables hold
    // days 1 to 3 of each month.
    for (int ano = 2010; ano <= 2011; ++ano)
        for (int mes = 1; mes <= 12; ++mes)
            for (int dia = 1; dia <= (daily ? 3 : 1); ++dia)
                if (pick(rng) < 80)
                    periods.push_back({ano, mes, dia});
    // Only out-of-order tables get zero to three repeated periods and a shuffle.
    if (!inOrder) {
        for (int k = pick(rng) % 4; k > 0 && !periods.empty(); --k)
            periods.push_back(periods[size_t(pick(rng)) % periods.size()]);
        std::shuffle(periods.begin(), periods.end(), rng);
    }
    // forceNumber keeps the periods of in-order tables numeric, since a text period like '10'
    // sorts before '9' and would break the period order. Otherwise about 85 % are numbers, 7 %
    // texts, 4 % zero-padded texts and 4 % nulls.
    const auto cell = [&](int v, bool forceNumber) {
        const int r = pick(rng);
        if (forceNumber || r < 85)
            return QString::number(v);
        if (r < 92)
            return QStringLiteral("'%1'").arg(v);  // a text: '10' sorts before '9'
        if (r < 96)
            return QStringLiteral("'%1'").arg(v, 2, 10, QLatin1Char('0'));
        return QStringLiteral("NULL");
    };
    QString script =
        QStringLiteral("CREATE TABLE Indexador (Tipo_Indice, Variacao, AtualizadoAte, Descricao);"
                       "CREATE TABLE Indices (Ano, Mes, Dia, Indice);"
                       "INSERT INTO Indexador VALUES (%1, '%2', '12/2011', 'T');")
            .arg(kind)
            .arg(daily ? QStringLiteral("D") : QStringLiteral("M"));
    // Only percent tables (kind 2) get negative figures. Levels and coefficients stay between 0,5
    // and 2,5, never 0.
    std::uniform_real_distribution<double> figure(kind == 2 ? -1.5 : 0.5, 2.5);
    for (const Row& row : periods) {
        const int r = pick(rng);
        // About 90 % are numbers with four places, and the rest are a comma text, a text that is
        // no number, or null.
        const QString indice = r < 90   ? QString::number(figure(rng), 'f', 4)
                               : r < 94 ? QStringLiteral("'1,25'")
                               : r < 97 ? QStringLiteral("'abc'")
                                        : QStringLiteral("NULL");
        script += QStringLiteral("INSERT INTO Indices VALUES (%1, %2, %3, %4);")
                      .arg(cell(row.ano, inOrder), cell(row.mes, inOrder),
                           daily ? cell(row.dia, inOrder) : QStringLiteral("NULL"), indice);
    }
    return script;
}

TEST(AtualizaIndiceOrdem, StoredOrderWalkEqualsTheSortedReading)
{
    fixtures::PastaDadosTemporaria pasta;
    ASSERT_TRUE(pasta.isValid());
    // A fixed seed, so a failing table and case can be rebuilt from the trace.
    std::mt19937 rng(20261217);
    const QString path = QDir(pasta.path()).filePath(QStringLiteral("IND0099.MDB"));
    const ValorMonetario amount = fixtures::reais("1.000,00");
    int withResult = 0;
    // Kinds cycle 1, 2, 3. Every fifth table is daily, and even tables are written in period
    // order.
    for (int table = 0; table < 120; ++table) {
        const int kind = 1 + table % 3;
        const bool daily = table % 5 == 0;
        const bool inOrder = table % 2 == 0;
        QFile::remove(path);
        criaBancoDeEsquema(path, tabelaAleatoria(rng, kind, daily, inOrder));
        // Six date pairs per table, in 2010 and 2011 on days 1 to 3, so daily lookups land on
        // stored days. When both dates fall in the same month, start may still be the later day,
        // which tests the end-before-start case.
        for (int k = 0; k < 6; ++k) {
            std::uniform_int_distribution<int> month(0, 23), day(1, 3);
            int a = month(rng), b = month(rng);
            if (a > b)
                std::swap(a, b);
            const DataHora start = fixtures::data(2010 + a / 12, unsigned(a % 12 + 1), unsigned(day(rng)));
            const DataHora end = fixtures::data(2010 + b / 12, unsigned(b % 12 + 1), unsigned(day(rng)));
            const Esperado e = referencia(path, amount, start, end);
            const ValorAtualizado atualizado =
                AtualizaIndice(pasta.path(), QStringLiteral("IND0099.MDB"), amount, 0, start, end, kBr);
            const ValorMonetario got = atualizado.valor;
            SCOPED_TRACE(testing::Message() << "table " << table << " kind " << kind << " daily " << daily
                                            << " in order " << inOrder << " case " << k);
            // Exact equality for both values, since both readings should do the same arithmetic on
            // the same figures.
            EXPECT_EQ(got.raw(), e.valor.raw());
            EXPECT_EQ(atualizado.fator, e.fator);
            withResult += got != ValorMonetario();
        }
    }
    // 720 cases in all. Demanding more than 100 nonzero results keeps the comparison from passing
    // on gaps alone.
    EXPECT_GT(withResult, 100);  // the tables are not all gaps: most cases reach a figure
}

}  // namespace
}  // namespace zev

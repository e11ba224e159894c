// AtualizaIndice over long series against the physical floor: a raw read of the same rows with the
// SQLite C API (open, prepare, step through every row reading its typed columns, finalize, close).
// The pair runs interleaved in one benchmark, so both see the same machine; the counter `razao` is the
// engine's time over the raw read's.
#include "indices/core/AtualizacaoMonetaria.h"
#include "indices/support/FixtureIndices.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <sqlite3.h>

namespace {

using namespace zev;

// A data folder holding a 30-year daily percent series (IND0017.MDB, 01/01/1994 to 31/12/2023) and a
// monthly percent series from January 1940 to December 2024 (IND0004.MDB). Removed at exit.
fixtures::PastaDadosTemporaria& pasta()
{
    static fixtures::PastaDadosTemporaria folder;
    static const bool written = [] {
        std::vector<double> daily(10957);
        for (size_t i = 0; i < daily.size(); ++i)
            daily[i] = 0.02 + 0.01 * std::sin(static_cast<double>(i));
        fixtures::TabelaIndiceFixture diaria =
            fixtures::tabelaPercentualMensal(fixtures::dias(1994, 1, 1, daily));
        diaria.variacao = QStringLiteral("D");
        folder.escreve(QStringLiteral("IND0017.MDB"), diaria);

        std::vector<double> monthly(12 * 85);
        for (size_t i = 0; i < monthly.size(); ++i)
            monthly[i] = 0.5 + std::cos(static_cast<double>(i));
        folder.escreve(QStringLiteral("IND0004.MDB"),
                       fixtures::tabelaPercentualMensal(fixtures::meses(1940, 1, monthly)));
        return true;
    }();
    (void)written;
    return folder;
}

// The raw read: every row of Indices in stored order, each column read as its type.
double leituraBruta(const QByteArray& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Indices", -1, &stmt, nullptr);
    double sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        sum += double(sqlite3_column_int64(stmt, 0) + sqlite3_column_int64(stmt, 1) +
                      sqlite3_column_int64(stmt, 2)) +
               sqlite3_column_double(stmt, 3);
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return sum;
}

void lado_a_lado(benchmark::State& state, const char* file, const char* start, const char* end)
{
    const QByteArray path = (pasta().path() + u'/' + QString::fromLatin1(file)).toUtf8();
    const auto regional = ConfiguracaoRegional::brasil();
    using Clock = std::chrono::steady_clock;
    Clock::duration engine{}, raw{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(
            AtualizaIndice(pasta().path(), QString::fromLatin1(file), "1.000,00", 0, start, end, regional));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(leituraBruta(path));
        const auto t2 = Clock::now();
        engine += t1 - t0;
        raw += t2 - t1;
    }
    state.counters["razao"] = double(engine.count()) / double(raw.count());
    state.counters["motor_ms"] =
        std::chrono::duration<double, std::milli>(engine).count() / double(state.iterations());
    state.counters["bruta_ms"] =
        std::chrono::duration<double, std::milli>(raw).count() / double(state.iterations());
}

void BM_AtualizaIndiceContraLeituraBruta_Diaria30Anos(benchmark::State& state)
{
    lado_a_lado(state, "IND0017.MDB", "01/01/1994", "31/12/2023");
}
void BM_AtualizaIndiceContraLeituraBruta_Mensal1940(benchmark::State& state)
{
    lado_a_lado(state, "IND0004.MDB", "01/01/1940", "31/12/2024");
}

BENCHMARK(BM_AtualizaIndiceContraLeituraBruta_Diaria30Anos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtualizaIndiceContraLeituraBruta_Mensal1940)->Unit(benchmark::kMicrosecond);

}  // namespace

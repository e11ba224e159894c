// AtualizaIndice over long series against a bare read of the same rows from the same file.
#include "indices/core/AtualizacaoMonetaria.h"
#include "indices/support/FixtureIndices.h"
#include "platform/core/BancoDados.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace zev;

// A data folder holding a 30-year daily percent series (IND0017.MDB, 01/01/1994 to 31/12/2023) and a
// monthly percent series from January 1940 to December 2024 (IND0004.MDB).
fixtures::PastaDadosTemporaria& pasta()
{
    static fixtures::PastaDadosTemporaria* folder = [] {
        auto* p = new fixtures::PastaDadosTemporaria;
        std::vector<double> daily(10957);
        for (size_t i = 0; i < daily.size(); ++i)
            daily[i] = 0.02 + 0.01 * std::sin(static_cast<double>(i));
        fixtures::TabelaIndiceFixture diaria =
            fixtures::tabelaPercentualMensal(fixtures::dias(1994, 1, 1, daily));
        diaria.variacao = QStringLiteral("D");
        p->escreve(QStringLiteral("IND0017.MDB"), diaria);

        std::vector<double> monthly(12 * 85);
        for (size_t i = 0; i < monthly.size(); ++i)
            monthly[i] = 0.5 + std::cos(static_cast<double>(i));
        p->escreve(QStringLiteral("IND0004.MDB"),
                   fixtures::tabelaPercentualMensal(fixtures::meses(1940, 1, monthly)));
        return p;
    }();
    return *folder;
}

void atualiza(benchmark::State& state, const char* file, const char* start, const char* end)
{
    pasta();
    const auto regional = ConfiguracaoRegional::brasil();
    for (auto _ : state) {
        const ValorMonetario result =
            AtualizaIndice(QString::fromLatin1(file), "1.000,00", 0, start, end, regional);
        benchmark::DoNotOptimize(result);
    }
}

// Opens the file, reads every row of the ordered query and its Indice, closes.
void leitura(benchmark::State& state, const char* file, bool daily)
{
    const QString path = pasta().path() + u'/' + QString::fromLatin1(file);
    const QString sql = daily ? QStringLiteral("Select * From Indices Order By Ano,Mes,Dia;")
                              : QStringLiteral("Select * From Indices Order By Ano,Mes;");
    for (auto _ : state) {
        Database db = Database::open(path);
        Recordset rows = db.openRecordset(sql, RecordsetKind::Snapshot);
        double sum = 0;
        for (; !rows.eof(); rows.moveNext())
            sum += rows.field(QStringLiteral("Indice")).toDouble();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_AtualizaIndice_Diaria30Anos(benchmark::State& state)
{
    atualiza(state, "IND0017.MDB", "01/01/1994", "31/12/2023");
}
void BM_LeituraDireta_Diaria30Anos(benchmark::State& state)
{
    leitura(state, "IND0017.MDB", true);
}
void BM_AtualizaIndice_Mensal1940(benchmark::State& state)
{
    atualiza(state, "IND0004.MDB", "01/01/1940", "31/12/2024");
}
void BM_LeituraDireta_Mensal1940(benchmark::State& state)
{
    leitura(state, "IND0004.MDB", false);
}

BENCHMARK(BM_AtualizaIndice_Diaria30Anos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeituraDireta_Diaria30Anos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtualizaIndice_Mensal1940)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeituraDireta_Mensal1940)->Unit(benchmark::kMicrosecond);

}  // namespace

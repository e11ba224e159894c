// Number formatting and reading under the Brazilian settings: what every leave-field reformatting
// and every result line costs. Each benchmark cycles through a small set of typical values.
#include "platform/core/Numeros.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using zev::ConfiguracaoRegional;
using zev::ValorMonetario;

// Built once, outside every timed loop, and shared by all the benchmarks.
const ConfiguracaoRegional kBrasil = ConfiguracaoRegional::brasil();

// Zero, negatives, values whose third decimal is 5, a small fraction and a large quotient, so both
// rounding and long digit runs are timed.
constexpr std::array<double, 8> kDoubles = {0.0,        1.005,          1234.5678,  -72.135,
                                            999999.995, 0.000123456789, 1e12 / 7.0, 2.675};

void BM_FormatMaskDouble(benchmark::State& state)
{
    const QString mask = QStringLiteral("##,#0.00");
    // i walks the array in a cycle, so consecutive iterations format different values; with 8
    // values, the ninth iteration formats the first one again.
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zev::formatMask(kDoubles[i], mask, kBrasil));
        i = (i + 1) % kDoubles.size();
    }
}
BENCHMARK(BM_FormatMaskDouble);

void BM_FormatMaskDoubleOptionalDecimals(benchmark::State& state)
{
    // The same values as the fixed-decimal case, so the cost of the two masks compares directly.
    const QString mask = QStringLiteral("##,#0.0###");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zev::formatMask(kDoubles[i], mask, kBrasil));
        i = (i + 1) % kDoubles.size();
    }
}
BENCHMARK(BM_FormatMaskDoubleOptionalDecimals);

void BM_FormatMaskMoney(benchmark::State& state)
{
    const QString mask = QStringLiteral("##,#0.00");
    const std::array<ValorMonetario, 6> values = {
        ValorMonetario::fromRaw(0),           ValorMonetario::fromRaw(10050),
        ValorMonetario::fromRaw(12345678),    ValorMonetario::fromRaw(-721350),
        ValorMonetario::fromRaw(99999999999), ValorMonetario::fromRaw(9223372036854775807)};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zev::formatMask(values[i], mask, kBrasil));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormatMaskMoney);

const std::array<QString, 6>& typedTexts()
{
    // A static local, so building the QStrings is not timed; it holds blanks around a number, four
    // decimals, no thousands separator and a non-number, so failed reads are timed too.
    static const std::array<QString, 6> texts = {QStringLiteral("1.234,56"),     QStringLiteral("0,5"),
                                                 QStringLiteral("  -987,65 "),   QStringLiteral("1.030,2049"),
                                                 QStringLiteral("123456789,12"), QStringLiteral("abc")};
    return texts;
}

void BM_ReadNumber(benchmark::State& state)
{
    const auto& texts = typedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zev::readNumber(texts[i], kBrasil));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ReadNumber);

void BM_ReadMoney(benchmark::State& state)
{
    const auto& texts = typedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        // Reads the same texts as BM_ReadNumber, so the two costs compare.
        benchmark::DoNotOptimize(zev::readMoney(texts[i], kBrasil));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ReadMoney);

void BM_CutToCents(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zev::cutToCents(kDoubles[i]));
        i = (i + 1) % kDoubles.size();
    }
}
BENCHMARK(BM_CutToCents);

void BM_GeneralNumber(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zev::generalNumber(kDoubles[i]));
        i = (i + 1) % kDoubles.size();
    }
}
BENCHMARK(BM_GeneralNumber);

}  // namespace

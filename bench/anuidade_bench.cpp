// The rate relation over a grid: terms 1 to 480 periods, rates from -50 % to +100 % a period in steps
// of 0,1 %, present value 1000 and the payment that the payment relation gives for them. Every case
// has a rate; the grid check reports the share solved, the share solved to the generating rate
// within 1e-7, the median time of one solve, and whether the cases without a rate (the payment's
// sign turned, no payment, no present value) all report failure.
#include "platform/core/Anuidade.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct GridCase {
    double nper;
    double pmt;
    double rate;
};

constexpr double kPresentValue = 1000;

const std::vector<GridCase>& grid()
{
    static const std::vector<GridCase> cases = [] {
        std::vector<GridCase> built;
        for (int nper = 1; nper <= 480; ++nper) {
            for (int step = -500; step <= 1000; ++step) {
                const double rate = step / 1000.0;
                if (const auto pmt = zev::annuityPayment(rate, nper, kPresentValue))
                    built.push_back({static_cast<double>(nper), *pmt, rate});
            }
        }
        return built;
    }();
    return cases;
}

// Solves every case once, timing each solve on its own.
void BM_AnnuityRateGridCheck(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto& cases = grid();
    for (auto _ : state) {
        std::vector<double> nanoseconds;
        nanoseconds.reserve(cases.size());
        std::size_t solved = 0, matched = 0;
        double worstError = 0;
        for (const auto& c : cases) {
            const auto start = Clock::now();
            const auto found = zev::annuityRate(c.nper, c.pmt, kPresentValue);
            const auto stop = Clock::now();
            benchmark::DoNotOptimize(found);
            nanoseconds.push_back(std::chrono::duration<double, std::nano>(stop - start).count());
            if (!found)
                continue;
            ++solved;
            const double error = std::fabs(*found - c.rate);
            worstError = std::max(worstError, error);
            if (error <= 1e-7)
                ++matched;
        }

        // The cost of reading the clock twice, for reference.
        std::vector<double> clockCost(10001);
        for (double& cost : clockCost) {
            const auto start = Clock::now();
            const auto stop = Clock::now();
            cost = std::chrono::duration<double, std::nano>(stop - start).count();
        }

        std::size_t noRateCases = 0, noRateReported = 0;
        for (int nper = 1; nper <= 480; ++nper) {
            const double pmt = *zev::annuityPayment(0.01, nper, kPresentValue);
            for (const auto& [p, pv] : {std::pair{-pmt, kPresentValue}, std::pair{0.0, kPresentValue},
                                        std::pair{pmt, 0.0}, std::pair{pmt, -kPresentValue}}) {
                ++noRateCases;
                if (!zev::annuityRate(nper, p, pv))
                    ++noRateReported;
            }
        }

        auto median = [](std::vector<double> values) {
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            return values[values.size() / 2];
        };
        const double medianNs = median(nanoseconds);
        const double clockNs = median(clockCost);
        const double total = static_cast<double>(cases.size());
        state.counters["cases"] = total;
        state.counters["solved_share"] = static_cast<double>(solved) / total;
        state.counters["matched_share"] = static_cast<double>(matched) / total;
        state.counters["worst_error"] = worstError;
        state.counters["median_solve_ns"] = medianNs;
        state.counters["clock_pair_ns"] = clockNs;
        state.counters["no_rate_reported_share"] =
            static_cast<double>(noRateReported) / static_cast<double>(noRateCases);
        std::printf("rate grid: %zu cases, solved %.6f %%, within 1e-7 of the generating rate %.6f %% "
                    "(worst error %.3g), median solve %.0f ns (clock pair %.0f ns); "
                    "cases without a rate reported as failures: %zu of %zu\n",
                    cases.size(), 100.0 * static_cast<double>(solved) / total,
                    100.0 * static_cast<double>(matched) / total, worstError, medianNs, clockNs,
                    noRateReported, noRateCases);
    }
}
BENCHMARK(BM_AnnuityRateGridCheck)->Iterations(1)->Unit(benchmark::kMillisecond);

// Throughput over the whole grid.
void BM_AnnuityRateGrid(benchmark::State& state)
{
    const auto& cases = grid();
    for (auto _ : state) {
        for (const auto& c : cases)
            benchmark::DoNotOptimize(zev::annuityRate(c.nper, c.pmt, kPresentValue));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cases.size()));
}
BENCHMARK(BM_AnnuityRateGrid)->Unit(benchmark::kMillisecond);

// One loan: 12 instalments of 1.000,00 for 10.450,00.
void BM_AnnuityRateLoan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zev::annuityRate(12, 1000, -10450));
}
BENCHMARK(BM_AnnuityRateLoan);

}  // namespace

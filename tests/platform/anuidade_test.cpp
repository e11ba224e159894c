#include "platform/core/Anuidade.h"

#include <gtest/gtest.h>
#include <ostream>

#include <cmath>
#include <limits>
#include <string>

namespace zev {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The value rounded half away from zero to the given decimals, as the display masks show it.
double shown(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// pv (1 + r)^n + pmt ((1 + r)^n - 1) / r, divided by (1 + r)^n: zero at a solution.
double relationResidual(double rate, double nper, double pmt, double pv)
{
    const double factor = rate == 0 ? nper : -std::expm1(-nper * std::log1p(rate)) / rate;
    return pv + pmt * factor;
}

// ---- worked examples of the calculators -----------------------------------------------------------

enum class Sought { Rate, Periods, Payment, PresentValue };

struct ExampleCase {
    const char* name;
    Sought sought;
    double a, b, c;   // the arguments in the order the relation takes them
    double scale;     // 100 for a rate shown in percent
    int decimals;     // the decimals of the display mask
    double expected;  // the value as shown
};

void PrintTo(const ExampleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The relation that gives the sought quantity from the other three.
std::optional<double> solve(Sought sought, double a, double b, double c)
{
    switch (sought) {
    case Sought::Rate:
        return annuityRate(a, b, c);
    case Sought::Periods:
        return annuityPeriods(a, b, c);
    case Sought::Payment:
        return annuityPayment(a, b, c);
    case Sought::PresentValue:
        return annuityPresentValue(a, b, c);
    }
    return std::nullopt;
}

class WorkedExample : public testing::TestWithParam<ExampleCase> {};

TEST_P(WorkedExample, GivesTheShownValue)
{
    const auto& c = GetParam();
    const std::optional<double> result = solve(c.sought, c.a, c.b, c.c);
    ASSERT_TRUE(result.has_value());
    EXPECT_DOUBLE_EQ(shown(*result * c.scale, c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WorkedExample,
    testing::Values(
        // Annuity solver: total 1.000,00, 1 % a month, 12 instalments of 88,85.
        ExampleCase{"solver_payment", Sought::Payment, 0.01, 12, -1000, 1, 2, 88.85},
        ExampleCase{"solver_rate", Sought::Rate, 12, -88.85, 1000, 100, 4, 1.0002},
        ExampleCase{"solver_periods", Sought::Periods, 0.01, -88.85, 1000, 1, 1, 12.0},
        ExampleCase{"solver_present_value", Sought::PresentValue, 0.01, 12, -88.85, 1, 2, 1000.01},
        // Annuity solver at rate 0.
        ExampleCase{"solver_payment_rate_zero", Sought::Payment, 0, 10, -1000, 1, 2, 100.00},
        ExampleCase{"solver_periods_rate_zero", Sought::Periods, 0, -100, 1000, 1, 1, 10.0},
        ExampleCase{"solver_present_value_rate_zero", Sought::PresentValue, 0, 10, -100, 1, 2, 1000.00},
        ExampleCase{"solver_rate_zero", Sought::Rate, 10, -100, 1000, 100, 4, 0.0},
        // Effective rate: payment +P, present value -F.
        ExampleCase{"effective_rate_with_iof_tac", Sought::Rate, 12, 1000, -10450, 100, 4, 2.1947},
        ExampleCase{"effective_rate_two_percent", Sought::Rate, 3, 3467.55, -10000, 100, 4, 2.0000},
        ExampleCase{"effective_rate_negative", Sought::Rate, 12, 800, -10000, 100, 4, -0.6225},
        // Vehicle financing: the payment of a positive present value is negative.
        ExampleCase{"vehicle_three_months", Sought::Payment, 0.02, 3, 10000, 1, 2, -3467.55},
        ExampleCase{"vehicle_thirty_six_months", Sought::Payment, 0.015, 36, 50000, 1, 2, -1807.62},
        ExampleCase{"vehicle_zero_financed", Sought::Payment, 0.02, 12, 0, 1, 2, 0.0}),
    [](const auto& caso) { return std::string(caso.param.name); });

TEST(AnnuityPayment, ZeroFinancedIsPlusZero)
{
    // A "-0" would show a minus sign in front of 0,00.
    EXPECT_FALSE(std::signbit(*annuityPayment(0.02, 12, 0)));
    EXPECT_FALSE(std::signbit(*annuityPresentValue(0.02, 12, 0)));
}

// ---- failures: nothing, never NaN or infinity ----------------------------------------------------

struct FailureCase {
    const char* name;
    Sought sought;
    double a, b, c;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoResult : public testing::TestWithParam<FailureCase> {};

TEST_P(NoResult, ReportsFailure)
{
    const auto& c = GetParam();
    const std::optional<double> result = solve(c.sought, c.a, c.b, c.c);
    EXPECT_FALSE(result.has_value()) << *result;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NoResult,
    testing::Values(FailureCase{"rate_term_zero", Sought::Rate, 0, 1000, -10000},
                    FailureCase{"rate_term_negative", Sought::Rate, -12, 1000, -10000},
                    FailureCase{"rate_payment_zero", Sought::Rate, 12, 0, -10000},
                    FailureCase{"rate_financed_zero", Sought::Rate, 12, 1000, 0},
                    FailureCase{"rate_all_zero", Sought::Rate, 0, 0, 0},
                    FailureCase{"rate_same_signs", Sought::Rate, 12, 1000, 10000},
                    FailureCase{"rate_same_signs_negative", Sought::Rate, 12, -1000, -10000},
                    FailureCase{"rate_nan_term", Sought::Rate, kNaN, 1000, -10000},
                    FailureCase{"rate_infinite_payment", Sought::Rate, 12, kInf, -10000},
                    FailureCase{"rate_below_minus_100_percent", Sought::Rate, 1, 1, -1e300},
                    FailureCase{"periods_payment_below_interest", Sought::Periods, 0.10, -50, 1000},
                    FailureCase{"periods_payment_equal_to_interest", Sought::Periods, 0.10, -100, 1000},
                    FailureCase{"periods_payment_zero", Sought::Periods, 0.01, 0, 1000},
                    FailureCase{"periods_payment_zero_rate_zero", Sought::Periods, 0, 0, 1000},
                    FailureCase{"periods_rate_minus_100_percent", Sought::Periods, -1, -100, 1000},
                    FailureCase{"periods_rate_nan", Sought::Periods, kNaN, -100, 1000},
                    FailureCase{"payment_term_zero", Sought::Payment, 0.01, 0, 1000},
                    FailureCase{"payment_term_zero_rate_zero", Sought::Payment, 0, 0, 1000},
                    FailureCase{"payment_rate_minus_100_percent", Sought::Payment, -1, 12, 1000},
                    FailureCase{"payment_rate_below_minus_100_percent", Sought::Payment, -2, 12, 1000},
                    FailureCase{"payment_infinite_value", Sought::Payment, 0.01, 12, kInf},
                    FailureCase{"payment_factor_overflows", Sought::Payment, -0.9, 1e6, 1000},
                    FailureCase{"present_value_rate_minus_100_percent", Sought::PresentValue, -1, 12, -100},
                    FailureCase{"present_value_overflows", Sought::PresentValue, -0.99, 1e6, -100},
                    FailureCase{"present_value_huge_payment", Sought::PresentValue, 0, 10, -1.7e308},
                    FailureCase{"present_value_nan_term", Sought::PresentValue, 0.01, kNaN, -100}),
    [](const auto& caso) { return std::string(caso.param.name); });

// ---- the rate solver -----------------------------------------------------------------------------

TEST(AnnuityRate, ConvergesFromAnyStartValue)
{
    for (const double guess : {0.1, 0.0, -0.99, -0.5, 0.02, 1.0, 50.0, 1e6, -1.0, -5.0, kNaN, kInf}) {
        const auto rate = annuityRate(12, 1000, -10450, guess);
        ASSERT_TRUE(rate.has_value()) << guess;
        EXPECT_NEAR(*rate, 0.02194678401456354, 1e-12) << guess;
    }
}

TEST(AnnuityRate, SolvesExtremeButRepresentableCases)
{
    struct Row {
        double nper, pmt, pv;
    };
    const Row rows[] = {
        {1, -1e-6, 1},          // a rate near -100 %
        {1, -1e12, 1},          // a rate of about 10^12
        {480, -1e-150, 1000},   // long term, payments far below the interest
        {0.5, -1, 0.4},         // a fraction of a period
        {1e6, -1, 999999.5},    // a rate near 0 over a very long term
        {1, -1.0000000001, 1},  // a rate near 0 in one period
    };
    for (const auto& r : rows) {
        const auto rate = annuityRate(r.nper, r.pmt, r.pv);
        ASSERT_TRUE(rate.has_value()) << r.nper << " " << r.pmt << " " << r.pv;
        EXPECT_GT(*rate, -1);
        EXPECT_TRUE(std::isfinite(*rate));
        EXPECT_NEAR(relationResidual(*rate, r.nper, r.pmt, r.pv) / r.pv, 0, 1e-9)
            << r.nper << " " << r.pmt << " " << r.pv << " -> " << *rate;
    }
}

TEST(AnnuityRate, FailsBeyondTheRangeOfDoubles)
{
    // The rate would round to -100 %, or would exceed the range of a double.
    EXPECT_FALSE(annuityRate(1, -1e-300, 1).has_value());
    EXPECT_FALSE(annuityRate(1, -1e308, 1e-10).has_value());
}

// The relations agree with one another: the periods and present value of a payment give it back.
TEST(AnnuityRelations, AreConsistent)
{
    for (const double rate : {-0.05, -0.01, 0.0, 1e-9, 0.005, 0.02, 0.5, 2.0}) {
        for (const double nper : {1.0, 2.5, 12.0, 99.0, 360.0}) {
            const double pv = 12345.67;
            const auto pmt = annuityPayment(rate, nper, pv);
            ASSERT_TRUE(pmt.has_value());
            EXPECT_NEAR(*annuityPresentValue(rate, nper, *pmt), pv, 1e-9 * pv) << rate << " " << nper;
            EXPECT_NEAR(relationResidual(rate, nper, *pmt, pv), 0, 1e-9 * pv);
            // Where (1 + rate)^nper is extreme the payment barely differs from the interest and
            // the number of periods is lost in rounding; elsewhere it comes back.
            const double growth = std::pow(1 + rate, nper);
            if (growth < 1e-6 || growth > 1e6)
                continue;
            const auto periods = annuityPeriods(rate, *pmt, pv);
            ASSERT_TRUE(periods.has_value()) << rate << " " << nper;
            EXPECT_NEAR(*periods, nper, 1e-6 * nper) << rate << " " << nper;
        }
    }
}

// A coarse version of the benchmark's grid: terms 1 to 480, monthly rates from -50 % to +100 %,
// pv 1000 and the payment the payment relation gives; every case solves to its generating rate.
TEST(AnnuityRateGrid, EveryCaseSolvesToItsGeneratingRate)
{
    for (int nper = 1; nper <= 480; nper += (nper < 24 ? 1 : 17)) {
        for (int step = -500; step <= 1000; step += 10) {
            const double rate = step / 1000.0;
            const auto pmt = annuityPayment(rate, nper, 1000);
            ASSERT_TRUE(pmt.has_value());
            const auto found = annuityRate(nper, *pmt, 1000);
            ASSERT_TRUE(found.has_value()) << "n=" << nper << " rate=" << rate;
            ASSERT_NEAR(*found, rate, 1e-7) << "n=" << nper;
            // No rate with the payment's sign turned, nor without a payment.
            ASSERT_FALSE(annuityRate(nper, -*pmt, 1000).has_value());
        }
        ASSERT_FALSE(annuityRate(nper, 0, 1000).has_value());
    }
}

}  // namespace
}  // namespace zev

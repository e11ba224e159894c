/*
 * Pins ValorMonetario down as exact fixed-point money. The raw value is a signed 64-bit count of
 * ten-thousandths, so fromCents multiplies by 100 and fromRaw(1) is 0,0001. Sums, differences,
 * negation, products, abs and comparisons work on that integer without rounding. Each listed
 * operation whose true result leaves the int64 range must throw EstouroMonetario rather than wrap,
 * and so must each fromDouble input that is too large, NaN or infinite. fromDouble rounds to the
 * nearest ten-thousandth with halves away from zero, and tryFromDouble must agree with it in range
 * and give no value outside it.
 */
#include "platform/core/ValorMonetario.h"

#include <gtest/gtest.h>
#include <ostream>

#include <cmath>
#include <functional>
#include <limits>

namespace zev {
namespace {

// These are the raw extremes. kMin is one further from zero than kMax, so it has no positive
// counterpart, which the negation, abs and times -1 overflow cases rely on.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// 103020 cents times 100 gives 10302000 raw, and adding or removing the single raw unit b shows
// that no step is lost to rounding.
TEST(ValorMonetario, ArithmeticIsExact)
{
    const auto a = ValorMonetario::fromCents(103020);  // 1.030,20
    EXPECT_EQ(a.raw(), 10302000);
    const auto b = ValorMonetario::fromRaw(1);  // 0,0001
    EXPECT_EQ((a + b).raw(), 10302001);
    EXPECT_EQ((a - b).raw(), 10301999);
    EXPECT_EQ((b - a).raw(), -10301999);
    EXPECT_EQ((-a).raw(), -10302000);
    EXPECT_EQ((a * 3).raw(), 30906000);
    EXPECT_EQ((a * -2).raw(), -20604000);
    EXPECT_EQ(ValorMonetario::fromRaw(-5).abs().raw(), 5);
    // Ten additions of 0,10 are exactly 1,00 (they are not in double).
    ValorMonetario sum;
    // sum starts from the default value, which the final check proves is zero: 10 × 1000 raw =
    // 10000 raw, which equals fromCents(100).
    for (int i = 0; i < 10; ++i)
        sum = sum + ValorMonetario::fromCents(10);
    EXPECT_EQ(sum, ValorMonetario::fromCents(100));
    EXPECT_LT(ValorMonetario::fromRaw(-1), ValorMonetario());
    EXPECT_DOUBLE_EQ(ValorMonetario::fromRaw(-12345).toDouble(), -1.2345);
}

// Extreme results that still fit must not be mistaken for overflow. kMin + kMax is -1 because
// |kMin| = kMax + 1, and -kMax is exactly kMin + 1.
TEST(ValorMonetario, EdgesOfTheRangeStillWork)
{
    const auto max = ValorMonetario::fromRaw(kMax);
    const auto min = ValorMonetario::fromRaw(kMin);
    EXPECT_EQ((max - max).raw(), 0);
    EXPECT_EQ((min + max).raw(), -1);
    EXPECT_EQ((-max).raw(), -kMax);
    EXPECT_EQ((min * 1).raw(), kMin);
    EXPECT_EQ(max.abs(), max);
}

// The operation is held as a callable so that it runs inside EXPECT_THROW, not when the parameter
// list is built.
struct OverflowCase {
    const char* name;
    std::function<ValorMonetario()> operation;
};

// Lets gtest print a case by its name instead of dumping the struct.
void PrintTo(const OverflowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValorMonetarioOverflow : public testing::TestWithParam<OverflowCase> {};

TEST_P(ValorMonetarioOverflow, ThrowsEstouroMonetario)
{
    EXPECT_THROW(GetParam().operation(), EstouroMonetario);
}

// The last lambda turns each name into the test's suffix, so names must stay unique and valid
// identifiers. Worked bounds: kMax / 2 + 1 is 2^62, and doubled it is one past kMax. 1e15 times
// 10000 is 1e19, above kMax of about 9.22e18.
INSTANTIATE_TEST_SUITE_P(
    Operations, ValorMonetarioOverflow,
    testing::Values(OverflowCase{"SumAboveMax",
                                 [] { return ValorMonetario::fromRaw(kMax) + ValorMonetario::fromRaw(1); }},
                    OverflowCase{"SumBelowMin",
                                 [] { return ValorMonetario::fromRaw(kMin) + ValorMonetario::fromRaw(-1); }},
                    OverflowCase{"DifferenceBelowMin",
                                 [] { return ValorMonetario::fromRaw(kMin) - ValorMonetario::fromRaw(1); }},
                    OverflowCase{"DifferenceAboveMax",
                                 [] { return ValorMonetario::fromRaw(0) - ValorMonetario::fromRaw(kMin); }},
                    OverflowCase{"NegationOfMin", [] { return -ValorMonetario::fromRaw(kMin); }},
                    OverflowCase{"AbsOfMin", [] { return ValorMonetario::fromRaw(kMin).abs(); }},
                    OverflowCase{"ProductTooLarge", [] { return ValorMonetario::fromRaw(kMax / 2 + 1) * 2; }},
                    OverflowCase{"ProductOfMinByMinusOne", [] { return ValorMonetario::fromRaw(kMin) * -1; }},
                    OverflowCase{"CentsTooLarge", [] { return ValorMonetario::fromCents(kMax / 100 + 1); }},
                    OverflowCase{"DoubleTooLarge", [] { return ValorMonetario::fromDouble(1e15); }},
                    OverflowCase{"DoubleTooSmall", [] { return ValorMonetario::fromDouble(-1e15); }},
                    OverflowCase{"DoubleHuge", [] { return ValorMonetario::fromDouble(1e300); }},
                    OverflowCase{"NaN", [] { return ValorMonetario::fromDouble(std::nan("")); }},
                    OverflowCase{
                        "Infinity",
                        [] { return ValorMonetario::fromDouble(std::numeric_limits<double>::infinity()); }}),
    [](const testing::TestParamInfo<OverflowCase>& caso) { return caso.param.name; });

struct FromDoubleCase {
    const char* name;
    double value;
    std::int64_t raw;
};

void PrintTo(const FromDoubleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValorMonetarioFromDouble : public testing::TestWithParam<FromDoubleCase> {};

// Both entry points run on the same value, so fromDouble and tryFromDouble cannot round
// differently.
TEST_P(ValorMonetarioFromDouble, RoundsToTenThousandthsHalfAwayFromZero)
{
    EXPECT_EQ(ValorMonetario::fromDouble(GetParam().value).raw(), GetParam().raw);
    ASSERT_TRUE(ValorMonetario::tryFromDouble(GetParam().value).has_value());
    EXPECT_EQ(ValorMonetario::tryFromDouble(GetParam().value)->raw(), GetParam().raw);
}

// Traced cases: 9.99996 × 10000 = 99999.6, which rounds to 100000. 0.00005 gives 0.5, rounded away
// from zero to 1. 922337203685477 × 10000 = 9223372036854770000, still below kMax.
INSTANTIATE_TEST_SUITE_P(
    Values, ValorMonetarioFromDouble,
    testing::Values(FromDoubleCase{"Zero", 0.0, 0}, FromDoubleCase{"NegativeZero", -0.0, 0},
                    FromDoubleCase{"Whole", 1030.2, 10302000},
                    // 1,00005 is stored as 1,0000499999...; its decimal form rounds up.
                    FromDoubleCase{"BinaryNoiseBelowHalf", 1.00005, 10001},
                    FromDoubleCase{"NegativeHalf", -1.00005, -10001},
                    FromDoubleCase{"HalfOfLastPlace", 0.00005, 1},
                    FromDoubleCase{"BelowHalfOfLastPlace", 0.0000499, 0},
                    FromDoubleCase{"NegativeBelowHalf", -0.0000499, 0},
                    FromDoubleCase{"RoundsUpAcrossWhole", 9.99996, 100000}, FromDoubleCase{"Tiny", 1e-300, 0},
                    FromDoubleCase{"LargeInRange", 922337203685477.0, 9223372036854770000},
                    FromDoubleCase{"LargeNegativeInRange", -922337203685477.0, -9223372036854770000}),
    [](const testing::TestParamInfo<FromDoubleCase>& caso) { return caso.param.name; });

// The same inputs that make fromDouble throw make tryFromDouble return no value instead.
TEST(ValorMonetario, TryFromDoubleGivesNothingOutOfRange)
{
    EXPECT_FALSE(ValorMonetario::tryFromDouble(1e15).has_value());
    EXPECT_FALSE(ValorMonetario::tryFromDouble(-std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(ValorMonetario::tryFromDouble(std::nan("")).has_value());
}

}  // namespace
}  // namespace zev

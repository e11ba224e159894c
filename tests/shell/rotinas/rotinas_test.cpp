/*
 * Table-driven checks of the shared routines: cent rounding of fixed-point amounts as a double
 * (Arredonda) and in fixed point (arredondaCentavos), normalisation of typed dates by AjustaData,
 * and the position that centres a window on a screen. Each table row has a name that becomes its
 * gtest case name, through the naming lambda of INSTANTIATE_TEST_SUITE_P, and that PrintTo shows
 * on failure. The two rounding routines are checked against each other on the half-cent
 * boundaries, so a change to one shows up as soon as it disagrees with the other.
 */
#include "shell/rotinas/Rotinas.h"

#include <gtest/gtest.h>
#include <ostream>

#include <limits>

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zev {
namespace {

// ------------------------------------------------------------------------------------------------
// Arredonda

struct ArredondaCase {
    const char* name;
    std::int64_t raw;  // ten-thousandths
    // The exact double that Arredonda is expected to return for raw.
    double result;
};

void PrintTo(const ArredondaCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArredondaTest : public testing::TestWithParam<ArredondaCase> {};

TEST_P(ArredondaTest, RoundsHalfUpToCents)
{
    // The exact double of the cents divided by 100, not merely a close one.
    EXPECT_EQ(Arredonda(ValorMonetario::fromRaw(GetParam().raw)), GetParam().result);
}

// Half a cent rounds towards plus, not away from zero. Raw 23450 (2,345) goes to 2.35, -23450 goes
// to -2.34 and -50 goes to 0. NearTheLimit is 9223372036854,7707, which rounds down to ...854,77.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ArredondaTest,
    testing::Values(ArredondaCase{"HalfCentUp", 23450, 2.35}, ArredondaCase{"BelowHalfCent", 23449, 2.34},
                    ArredondaCase{"HalfOfFirstCent", 50, 0.01},
                    ArredondaCase{"NegativeHalfTowardsPlus", -23450, -2.34},
                    ArredondaCase{"NegativeAboveHalf", -23451, -2.35},
                    ArredondaCase{"NegativeHalfCent", -50, 0},
                    ArredondaCase{"NegativeJustAboveHalfCent", -51, -0.01}, ArredondaCase{"Zero", 0, 0},
                    ArredondaCase{"WholeCents", 10302000, 1030.2},
                    ArredondaCase{"Large", 1234567890123456, 123456789012.35},
                    // The largest amount whose hundredfold plus a half fits the fixed-point type.
                    ArredondaCase{"NearTheLimit", 92233720368547707, 9223372036854.77}),
    [](const testing::TestParamInfo<ArredondaCase>& caso) { return caso.param.name; });

// Amounts whose hundredfold leaves the fixed-point range round like any other.
TEST(Arredonda, DefinedOverTheWholeRange)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();  // ...477,5807
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();  // ...477,5808 negative
    // kMax ends in 07 ten-thousandths, under half a cent (50), so it falls to ...800. kMin ends in
    // 08 below zero, and that rounds towards plus, also to ...800 negative.
    EXPECT_EQ(arredondaCentavos(ValorMonetario::fromRaw(kMax)).raw(), 9223372036854775800);
    EXPECT_EQ(arredondaCentavos(ValorMonetario::fromRaw(kMin)).raw(), -9223372036854775800);
    // Even at the top of the range, Arredonda gives the cents over 100: ...477,5807 rounds to
    // ...477,58.
    EXPECT_EQ(Arredonda(ValorMonetario::fromRaw(kMax)), 922337203685477.58);
    // kMax / 100 + 1 is 92233720368547759, or 9223372036854,7759. It is the first amount whose
    // hundredfold passes the int64 maximum, and it still rounds up to ...854,78.
    EXPECT_EQ(Arredonda(ValorMonetario::fromRaw(kMax / 100 + 1)), 9223372036854.78);
}

struct CentavosCase {
    const char* name;
    std::int64_t raw;
    // The expected raw value in ten-thousandths; a whole number of cents always ends in 00.
    std::int64_t rounded;
};

void PrintTo(const CentavosCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArredondaCentavosTest : public testing::TestWithParam<CentavosCase> {};

// The fixed-point rounding agrees with Arredonda on the half-cent boundaries.
TEST_P(ArredondaCentavosTest, KeepsTheRoundingInFixedPoint)
{
    const auto& c = GetParam();
    // Checks both the fixed-point raw value and that its double equals Arredonda's result exactly,
    // so the two routines cannot drift apart unnoticed.
    EXPECT_EQ(arredondaCentavos(ValorMonetario::fromRaw(c.raw)).raw(), c.rounded);
    EXPECT_EQ(arredondaCentavos(ValorMonetario::fromRaw(c.raw)).toDouble(),
              Arredonda(ValorMonetario::fromRaw(c.raw)));
}

// 26750 (2,675) rounds to 26800, while -26750 rounds towards plus to -26700. -49 and -51 lie on
// either side of -50 and give 0 and -100.
INSTANTIATE_TEST_SUITE_P(Amounts, ArredondaCentavosTest,
                         testing::Values(CentavosCase{"HalfCentUp", 23450, 23500},
                                         CentavosCase{"BelowHalfCent", 23449, 23400},
                                         CentavosCase{"NegativeHalfTowardsPlus", -23450, -23400},
                                         CentavosCase{"NegativeAboveHalf", -23451, -23500},
                                         CentavosCase{"NegativeHalfCent", -50, 0}, CentavosCase{"Zero", 0, 0},
                                         CentavosCase{"OneAndAHalfCent", 10050, 10100},
                                         CentavosCase{"NegativeOneAndAHalfCent", -10050, -10000},
                                         CentavosCase{"TwoSixSevenFive", 26750, 26800},
                                         CentavosCase{"NegativeTwoSixSevenFive", -26750, -26700},
                                         CentavosCase{"NegativeJustBelowHalfCent", -49, 0},
                                         CentavosCase{"NegativeJustAboveHalfCent", -51, -100}),
                         [](const testing::TestParamInfo<CentavosCase>& caso) {
                             return std::string(caso.param.name);
                         });

// ------------------------------------------------------------------------------------------------
// AjustaData

struct AjustaDataCase {
    const char* name;
    const char* typed;
    const char* result;
};

void PrintTo(const AjustaDataCase& c, std::ostream* os)
{
    *os << c.name;
}

class AjustaDataTest : public testing::TestWithParam<AjustaDataCase> {};

TEST_P(AjustaDataTest, NormalisesTheTypedDate)
{
    EXPECT_EQ(AjustaData(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().result));
}

// Six digits (ddmmyy) or eight digits get the slashes added. A two-digit year below 50 becomes
// 20yy and a year from 50 up becomes 19yy, so 49 gives 2049 and 50 gives 1950. With eight digits
// only the last two year digits count, so 2050 becomes 1950. Texts of 5, 7 or 9 characters come
// back unchanged. A year part of letters gives 2000, and "-5" gives 1995.
INSTANTIATE_TEST_SUITE_P(
    Texts, AjustaDataTest,
    testing::Values(AjustaDataCase{"SixDigits", "010199", "01/01/1999"},
                    AjustaDataCase{"SixDigitsBelow50", "010149", "01/01/2049"},
                    AjustaDataCase{"SixDigitsYear00", "311200", "31/12/2000"},
                    AjustaDataCase{"ShortYear50", "01/01/50", "01/01/1950"},
                    AjustaDataCase{"ShortYear12", "01/01/12", "01/01/2012"},
                    AjustaDataCase{"EightDigits", "01011999", "01/01/1999"},
                    AjustaDataCase{"EightDigitsKeepsLastTwo", "01011940", "01/01/2040"},
                    AjustaDataCase{"EightDigitsKeepsLastTwo2050", "15032050", "15/03/1950"},
                    AjustaDataCase{"FullDateUnchanged", "15/03/2012", "15/03/2012"},
                    AjustaDataCase{"Empty", "", ""}, AjustaDataCase{"Letters", "ab/cd/ef", "ab/cd/2000"},
                    AjustaDataCase{"ShortParts", "5/3/12", "5//3//2012"},
                    AjustaDataCase{"EightWithoutSlashAtThree", "1/1/2001", "1//1//2001"},
                    AjustaDataCase{"BlankBeforeYearDigit", "01/01/ 5", "01/01/2005"},
                    AjustaDataCase{"SignedYear", "01/01/-5", "01/01/1995"},
                    AjustaDataCase{"YearDigitThenLetter", "01/01/7x", "01/01/2007"},
                    AjustaDataCase{"FiveCharacters", "01019", "01019"},
                    AjustaDataCase{"SevenCharacters", "0101199", "0101199"},
                    AjustaDataCase{"NineCharacters", "01/01/199", "01/01/199"},
                    AjustaDataCase{"Blanks", "      ", "  /  /2000"}),
    [](const testing::TestParamInfo<AjustaDataCase>& caso) { return caso.param.name; });

TEST(AjustaData, NullTextStaysNull)
{
    // A null QString comes back null, unlike the Empty row, where an empty string comes back
    // empty.
    EXPECT_TRUE(AjustaData(QString()).isNull());
}

// ------------------------------------------------------------------------------------------------
// Centring

struct CentreCase {
    const char* name;
    QSize screen;
    QSize window;
    QPoint position;
};

void PrintTo(const CentreCase& c, std::ostream* os)
{
    *os << c.name;
}

class CentredPosition : public testing::TestWithParam<CentreCase> {};

TEST_P(CentredPosition, HalvesTheDifferenceTowardsZero)
{
    // Each axis is half of (screen - window), cut towards zero. (15360-11385)/2 = 1987,
    // (12000-12201)/2 = -100 and (0-3)/2 = -1.
    EXPECT_EQ(centredPosition(GetParam().screen, GetParam().window), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CentredPosition,
    testing::Values(CentreCase{"Calculator", {15360, 11520}, {11385, 7920}, {1987, 1800}},
                    CentreCase{"SameSize", {15360, 11520}, {15360, 11520}, {0, 0}},
                    CentreCase{"LargerWindow", {12000, 9000}, {12201, 9400}, {-100, -200}},
                    CentreCase{"OddNegativeTowardsZero", {0, 0}, {3, 1}, {-1, 0}},
                    CentreCase{"Small", {15360, 11520}, {1, 1}, {7679, 5759}}),
    [](const testing::TestParamInfo<CentreCase>& caso) { return caso.param.name; });

}  // namespace
}  // namespace zev

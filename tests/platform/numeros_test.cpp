/*
 * Checks the number helpers under Brazilian separators. Numbers and four-decimal money values are
 * read strictly, and readMoney returns a Leitura that tells not-a-number apart from out-of-range.
 * Doubles and money values are formatted through masks such as "##,#0.00". Other tests cover
 * cutting a double to cents, the invariant general form, the lenient prefix reader, and regional
 * settings built from a locale or from the system store. Each table case's name becomes its test
 * name through the lambda given to INSTANTIATE_TEST_SUITE_P.
 */
#include "platform/core/Numeros.h"
#include "platform/core/Regional.h"
#include "platform/core/RegistroSistema.h"

#include <gtest/gtest.h>
#include <ostream>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <variant>

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zev {
namespace {

// Comma as the decimal separator and point as the grouping separator, as the valid and invalid
// reading cases rely on.
const ConfiguracaoRegional kBrasil = ConfiguracaoRegional::brasil();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Money holds a raw int64 in ten-thousandths, so these limits are 922.337.203.685.477,5807 and
// -922.337.203.685.477,5808.
constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinRaw = std::numeric_limits<std::int64_t>::min();

// ------------------------------------------------------------------------------------------------
// Reading numbers

struct ReadCase {
    const char* name;
    const char* text;
    double value;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadNumberValid : public testing::TestWithParam<ReadCase> {};

// The value must be read, and readsAsNumber must agree that the text is a number.
TEST_P(ReadNumberValid, ReadsTheValue)
{
    const QString text = QString::fromUtf8(GetParam().text);
    const auto value = readNumber(text, kBrasil);
    ASSERT_TRUE(value.has_value()) << GetParam().text;
    EXPECT_DOUBLE_EQ(*value, GetParam().value);
    EXPECT_TRUE(readsAsNumber(text, kBrasil));
}

// Grouping points are optional, but where present they must fall every three digits, with a first
// group of one to three digits. Either the integer or the decimal part may be missing. An exponent
// with e or E and an optional sign may follow grouped digits: "1.000e1" is 1000 times 10. Blanks
// and tabs around the number are trimmed. An underflow reads as 0, and long digit strings round to
// the nearest double.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberValid,
    testing::Values(ReadCase{"Integer", "123", 123}, ReadCase{"Zero", "0", 0},
                    ReadCase{"Decimal", "1234,56", 1234.56}, ReadCase{"Grouped", "1.234,56", 1234.56},
                    ReadCase{"TwoGroups", "1.234.567", 1234567},
                    ReadCase{"ShortFirstGroup", "12.345,6", 12345.6}, ReadCase{"BlanksAround", "  12 ", 12},
                    ReadCase{"TabsAround", "\t7\t", 7}, ReadCase{"Negative", "-1.234,5", -1234.5},
                    ReadCase{"Plus", "+5", 5}, ReadCase{"NoIntegerDigits", ",5", 0.5},
                    ReadCase{"NoDecimalDigits", "5,", 5}, ReadCase{"LeadingZeros", "007", 7},
                    ReadCase{"ZeroDecimal", "0,25", 0.25}, ReadCase{"Exponent", "1e3", 1000},
                    ReadCase{"ExponentNegative", "1,5E-2", 0.015}, ReadCase{"ExponentPlus", "2E+2", 200},
                    ReadCase{"GroupedWithExponent", "1.000e1", 10000}, ReadCase{"Underflow", "1e-400", 0},
                    ReadCase{"LongDigits", "123456789012345678901234567890", 1.2345678901234568e29}),
    [](const testing::TestParamInfo<ReadCase>& caso) { return caso.param.name; });

struct NotNumberCase {
    const char* name;
    const char* text;
};

void PrintTo(const NotNumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadNumberInvalid : public testing::TestWithParam<NotNumberCase> {};

// Every refused text is refused by all three readers, and readMoney reports it as NaoNumero rather
// than out of range.
TEST_P(ReadNumberInvalid, DoesNotReadAsANumber)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_FALSE(readNumber(text, kBrasil).has_value()) << GetParam().text;
    EXPECT_FALSE(readsAsNumber(text, kBrasil));
    EXPECT_FALSE(readMoney(text, kBrasil).has_value());
    EXPECT_TRUE(readMoney(text, kBrasil).naoNumero());
}

// The point is only a grouping separator here, so "1.5" and "1000.50" are refused. So are a first
// group that is a lone zero ("0.123") or longer than three digits, grouping after the decimal
// comma, blanks inside or after the sign, and currency, inf, nan and hexadecimal. "1e400" counts
// as not a number, even for readMoney, while "-1e300" among the overflow cases is out of range.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberInvalid,
    testing::Values(
        NotNumberCase{"Letters", "abc"}, NotNumberCase{"Empty", ""}, NotNumberCase{"Blanks", "   "},
        NotNumberCase{"DecimalOnly", ","}, NotNumberCase{"SignOnly", "-"}, NotNumberCase{"DateLike", "5//3"},
        NotNumberCase{"DateText", "01/01/2012"},
        // Grouping separators only between thousands.
        NotNumberCase{"StrayGroups", "1.2.3"}, NotNumberCase{"PointAsDecimal", "1.5"},
        NotNumberCase{"PointAsDecimalTwoPlaces", "1000.50"}, NotNumberCase{"LeadingZeroGroup", "0.123"},
        NotNumberCase{"LongFirstGroup", "1234.567"}, NotNumberCase{"DoubleSeparator", "1..234"},
        NotNumberCase{"TrailingSeparator", "1.234."}, NotNumberCase{"LeadingSeparator", ".123"},
        NotNumberCase{"GroupInDecimals", "1,234.567"}, NotNumberCase{"TwoDecimalSeparators", "1,2,3"},
        NotNumberCase{"ExponentWithoutDigits", "1e"}, NotNumberCase{"ExponentSignOnly", "1e+"},
        NotNumberCase{"ExponentAlone", "e5"}, NotNumberCase{"BlankAfterSign", "- 5"},
        NotNumberCase{"TrailingSign", "5-"}, NotNumberCase{"BlankInside", "1 234"},
        NotNumberCase{"TrailingLetters", "12abc"}, NotNumberCase{"Currency", "R$ 5"},
        NotNumberCase{"Infinity", "inf"}, NotNumberCase{"NaN", "nan"}, NotNumberCase{"Hexadecimal", "0x10"},
        NotNumberCase{"BeyondDouble", "1e400"}, NotNumberCase{"TwoSigns", "--5"}),
    [](const testing::TestParamInfo<NotNumberCase>& caso) { return caso.param.name; });

// Both separators come from the settings: with the US pair, "1,234.5" reads and the Brazilian form
// does not. readMoney keeps all four decimals: -1.234,5678 is raw -12345678. An empty grouping
// character makes any grouping point a refusal.
TEST(ReadNumber, FollowsTheGivenSeparators)
{
    ConfiguracaoRegional us;
    us.decimal = u'.';
    us.grouping = u',';
    EXPECT_EQ(readNumber(QStringLiteral("1,234.5"), us), 1234.5);
    EXPECT_FALSE(readNumber(QStringLiteral("1.234,5"), us).has_value());
    EXPECT_EQ(readMoney(QStringLiteral("-1,234.5678"), us)->raw(), -12345678);

    ConfiguracaoRegional noGrouping = ConfiguracaoRegional::brasil();
    noGrouping.grouping = QChar();
    EXPECT_FALSE(readNumber(QStringLiteral("1.234"), noGrouping).has_value());
    EXPECT_EQ(readNumber(QStringLiteral("1234,5"), noGrouping), 1234.5);
}

// ------------------------------------------------------------------------------------------------
// Reading money

struct MoneyCase {
    const char* name;
    const char* text;
    std::int64_t raw;
};

void PrintTo(const MoneyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadMoneyValid : public testing::TestWithParam<MoneyCase> {};

// Raw values come straight from the decimal digits, so no binary rounding of a double can creep
// in.
TEST_P(ReadMoneyValid, ReadsExactlyFromTheDigits)
{
    const auto money = readMoney(QString::fromUtf8(GetParam().text), kBrasil);
    ASSERT_TRUE(money.has_value()) << GetParam().text;
    EXPECT_EQ(money->raw(), GetParam().raw);
}

// Rounding to four decimals is half away from zero at the fifth: "0,00005" gives 1 and "-0,00005"
// gives -1. "9,99995" carries to 100000, that is 10,0000. "15e-5" is 0,00015, 1.5 raw units, which
// rounds to 2. Leading and decimal zeros are not limited in count. The last case rounds down to
// exactly the largest raw value.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadMoneyValid,
    testing::Values(MoneyCase{"Grouped", "1.030,2049", 10302049}, MoneyCase{"Cents", "0,01", 100},
                    MoneyCase{"Zero", "0", 0}, MoneyCase{"NegativeZero", "-0,00", 0},
                    MoneyCase{"HalfRoundsUp", "0,00005", 1},
                    MoneyCase{"NegativeHalfRoundsDown", "-0,00005", -1},
                    MoneyCase{"BelowHalf", "0,000049999", 0}, MoneyCase{"FifthDecimal", "1,23456789", 12346},
                    MoneyCase{"CarryIntoWhole", "9,99995", 100000},
                    // 1,005 is no exact double; read from the digits it stays 1,005.
                    MoneyCase{"NotViaDouble", "1,005", 10050}, MoneyCase{"Exponent", "12,5e2", 12500000},
                    MoneyCase{"NegativeExponent", "15e-5", 2}, MoneyCase{"TinyExponent", "5e-400", 0},
                    MoneyCase{"ManyLeadingZeros", "0000000000000000000000001", 10000},
                    MoneyCase{"ManyDecimalZeros", "0,0000000000000000000000009", 0},
                    MoneyCase{"Max", "922.337.203.685.477,5807", kMaxRaw},
                    MoneyCase{"Min", "-922.337.203.685.477,5808", kMinRaw},
                    MoneyCase{"MaxWithDecimalsBelowHalf", "922337203685477,58074999", kMaxRaw}),
    [](const testing::TestParamInfo<MoneyCase>& caso) { return caso.param.name; });

struct MoneyOverflowCase {
    const char* name;
    const char* text;
};

void PrintTo(const MoneyOverflowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadMoneyOverflow : public testing::TestWithParam<MoneyOverflowCase> {};

// An amount that does not fit reports ForaDaFaixa and not NaoNumero, so callers can tell a
// too-large value from bad text.
TEST_P(ReadMoneyOverflow, IsOutOfRangeNotANumberFailure)
{
    const Leitura<ValorMonetario> money = readMoney(QString::fromUtf8(GetParam().text), kBrasil);
    EXPECT_FALSE(money.has_value());
    EXPECT_TRUE(money.foraDaFaixa());
    EXPECT_FALSE(money.naoNumero());
}

// "…5808" is one raw unit above the maximum, and "…58075" only passes it by rounding up. 1e15
// whole reais is already above about 922 trillion.
INSTANTIATE_TEST_SUITE_P(Texts, ReadMoneyOverflow,
                         testing::Values(MoneyOverflowCase{"AboveMax", "922.337.203.685.477,5808"},
                                         MoneyOverflowCase{"RoundsAboveMax", "922.337.203.685.477,58075"},
                                         MoneyOverflowCase{"BelowMin", "-922.337.203.685.477,5809"},
                                         MoneyOverflowCase{"Quadrillion", "1.000.000.000.000.000"},
                                         MoneyOverflowCase{"Exponent", "1e15"},
                                         MoneyOverflowCase{"LargeExponent", "-1e300"},
                                         MoneyOverflowCase{"ManyDigits", "99999999999999999999999999"}),
                         [](const testing::TestParamInfo<MoneyOverflowCase>& caso) {
                             return caso.param.name;
                         });

// A reading reads like an optional and tells its two failures apart; a failure dereferenced throws
// rather than giving a value.
TEST(Leitura, ReadsLikeAnOptionalAndTellsItsFailureApart)
{
    // fromCents counts cents, so this is one real, 100 raw units at four decimals.
    const ValorMonetario um = ValorMonetario::fromCents(100);
    const Leitura<ValorMonetario> lida = readMoney(QStringLiteral("1.234,56"), kBrasil);
    ASSERT_TRUE(lida);
    EXPECT_TRUE(lida == ValorMonetario::fromCents(123456));
    EXPECT_FALSE(lida.falha().has_value());
    EXPECT_EQ(lida.opcional(), ValorMonetario::fromCents(123456));
    EXPECT_EQ(lida.value_or(um), ValorMonetario::fromCents(123456));

    const Leitura<ValorMonetario> texto = readMoney(QStringLiteral("abc"), kBrasil);
    EXPECT_TRUE(texto.falha() == FalhaLeitura::NaoNumero);
    EXPECT_FALSE(texto.opcional().has_value());
    EXPECT_EQ(texto.value_or(um), um);
    // A failed reading equals no value, not even a default-constructed one.
    EXPECT_FALSE(texto == ValorMonetario());
    // Dereferencing a failure throws std::bad_variant_access instead of yielding a value.
    EXPECT_THROW((void)*texto, std::bad_variant_access);

    // 1e20 is a valid number but too large for money, so it is ForaDaFaixa.
    const Leitura<ValorMonetario> grande = readMoney(QStringLiteral("1e20"), kBrasil);
    EXPECT_TRUE(grande.falha() == FalhaLeitura::ForaDaFaixa);
    EXPECT_FALSE(grande == ValorMonetario());
    EXPECT_EQ(grande.value_or(um), um);
}

// ------------------------------------------------------------------------------------------------
// Masks

struct MaskCase {
    const char* name;
    double value;
    const char* mask;
    const char* text;
};

void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatMaskDouble : public testing::TestWithParam<MaskCase> {};

// formatMask for a double: the result must equal the expected text character for character.
TEST_P(FormatMaskDouble, Formats)
{
    EXPECT_EQ(formatMask(GetParam().value, QString::fromUtf8(GetParam().mask), kBrasil),
              QString::fromUtf8(GetParam().text));
}

// The mask is written with ',' and '.', and the output uses the separators from the settings.
// "##,#" turns on thousands grouping. Zeros after '.' are required decimals, and '#' after them is
// an optional decimal with trailing zeros dropped. A trailing blank is copied. Rounding is half
// away from zero at the last decimal, and 1.005 and 2.675 still round up. A result that rounds to
// zero has no sign. Only 15 significant digits are printed, then zeros: 1.2345678901234567e20
// gives 123.456.789.012.346.000.000,00.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatMaskDouble,
    testing::Values(
        MaskCase{"Zero", 0, "##,#0.00", "0,00"}, MaskCase{"Grouped", 1234567.891, "##,#0.00", "1.234.567,89"},
        MaskCase{"ThreeDigitsNoGroup", 999.5, "##,#0.00", "999,50"},
        MaskCase{"Negative", -1234.5, "##,#0.0", "-1.234,5"},
        MaskCase{"BinaryNoiseHalfCent", 1.005, "##,#0.00", "1,01"},
        MaskCase{"BinaryNoiseHalfCent2", 2.675, "##,#0.00", "2,68"},
        MaskCase{"NegativeHalfAwayFromZero", -2.675, "##,#0.00", "-2,68"},
        MaskCase{"BelowHalfCent", 0.004999, "##,#0.00", "0,00"},
        MaskCase{"HalfCent", 0.005, "##,#0.00", "0,01"},
        MaskCase{"CarryIntoThousands", 999.995, "##,#0.00", "1.000,00"},
        MaskCase{"NegativeZeroAfterRounding", -0.001, "##,#0.00", "0,00"},
        MaskCase{"NegativeZero", -0.0, "##,#0.00", "0,00"},
        MaskCase{"TrailingBlank", 0.5, "##,#0.00 ", "0,50 "},
        MaskCase{"FourDecimals", 1234.5678, "##,#0.0000", "1.234,5678"},
        MaskCase{"FourDecimalsRounded", 1.00005, "##,#0.0000", "1,0001"},
        MaskCase{"FourDecimalsBlank", 2.5, "##,#0.0000 ", "2,5000 "},
        MaskCase{"OptionalAllZero", 1, "##,#0.0###", "1,0"},
        MaskCase{"OptionalSome", 1.25, "##,#0.0###", "1,25"},
        MaskCase{"OptionalRoundedAtFourth", 1.234567, "##,#0.0###", "1,2346"},
        MaskCase{"OptionalRoundedToZeros", 2.00004, "##,#0.0###", "2,0"},
        MaskCase{"TwoRequiredTwoOptional", 1.2, "##,#0.00##", "1,20"},
        MaskCase{"TwoRequiredFull", 1.234567, "##,#0.00##", "1,2346"},
        MaskCase{"TwoRequiredThree", 12345.678, "##,#0.00##", "12.345,678"},
        MaskCase{"NoGrouping", 1234.5, "0.0000", "1234,5000"},
        MaskCase{"NoGroupingNegative", -0.12345, "0.0000", "-0,1235"},
        MaskCase{"OneDecimal", 0.05, "##,#0.0", "0,1"},
        MaskCase{"OneDecimalNegative", -0.05, "##,#0.0", "-0,1"},
        MaskCase{"Tiny", 1e-300, "##,#0.00", "0,00"},
        MaskCase{"Subnormal", -4.9e-324, "##,#0.0000", "0,0000"},
        MaskCase{"Huge", 1e20, "##,#0.00", "100.000.000.000.000.000.000,00"},
        MaskCase{"HugeFifteenDigits", 1.2345678901234567e20, "##,#0.00", "123.456.789.012.346.000.000,00"},
        MaskCase{"FifteenDigitsInteger", 123456789012345.0, "##,#0.00", "123.456.789.012.345,00"},
        MaskCase{"PlainWhole", 1234567, "0", "1234567"},
        MaskCase{"PlainWholeHuge", 1e20, "0", "100000000000000000000"},
        MaskCase{"IntegerMask", 2.5, "##,#0", "3"}, MaskCase{"IntegerMaskNegative", -2.5, "#0", "-3"}),
    [](const testing::TestParamInfo<MaskCase>& caso) { return caso.param.name; });

// NaN and either infinity give empty text, whatever the mask.
TEST(FormatMask, NotFiniteGivesEmptyText)
{
    EXPECT_EQ(formatMask(std::nan(""), QStringLiteral("##,#0.00"), kBrasil), QString());
    EXPECT_EQ(formatMask(kInfinity, QStringLiteral("##,#0.00"), kBrasil), QString());
    EXPECT_EQ(formatMask(-kInfinity, QStringLiteral("##,#0.0000 "), kBrasil), QString());
}

// DBL_MAX has 309 integer digits, printed as 15 significant digits and then zeros. 309 digits form
// 103 groups with 102 points between them, plus ",00" at the end.
TEST(FormatMask, LargestDoubleHasAllItsDigits)
{
    const QString text = formatMask(DBL_MAX, QStringLiteral("##,#0.00"), kBrasil);
    EXPECT_TRUE(text.startsWith(QStringLiteral("179.769.313.486.232.000"))) << text.toStdString();
    EXPECT_EQ(text.size(), 309 + 102 + 3);  // digits, grouping points, ",00"
}

// Both overloads follow the settings. With an empty grouping character, no points are written even
// though the mask asks for grouping.
TEST(FormatMask, FollowsTheGivenSeparators)
{
    ConfiguracaoRegional us;
    us.decimal = u'.';
    us.grouping = u',';
    EXPECT_EQ(formatMask(-1234567.891, QStringLiteral("##,#0.00"), us), QStringLiteral("-1,234,567.89"));
    EXPECT_EQ(formatMask(ValorMonetario::fromRaw(12345678), QStringLiteral("##,#0.0000"), us),
              QStringLiteral("1,234.5678"));
    ConfiguracaoRegional noGrouping = ConfiguracaoRegional::brasil();
    noGrouping.grouping = QChar();
    EXPECT_EQ(formatMask(1234567.5, QStringLiteral("##,#0.00"), noGrouping), QStringLiteral("1234567,50"));
}

struct MoneyMaskCase {
    const char* name;
    std::int64_t raw;
    const char* mask;
    const char* text;
};

void PrintTo(const MoneyMaskCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatMaskMoney : public testing::TestWithParam<MoneyMaskCase> {};

// Money is formatted from its raw value, so no double is involved.
TEST_P(FormatMaskMoney, FormatsExactly)
{
    EXPECT_EQ(
        formatMask(ValorMonetario::fromRaw(GetParam().raw), QString::fromUtf8(GetParam().mask), kBrasil),
        QString::fromUtf8(GetParam().text));
}

// The raw value is rounded half away from zero to the mask's decimals. 10050 is 1,0050, giving
// 1,01. -10 is -0,001, giving "0,00" with no sign. 9999950 is 999,9950, which carries to 1.000,00.
// Six decimals pad zeros after the four stored. -15000 is -1,5, which gives -2 under "#0". The
// extremes print in full with no overflow.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatMaskMoney,
    testing::Values(MoneyMaskCase{"Zero", 0, "##,#0.00", "0,00"},
                    MoneyMaskCase{"Cents", 10302000, "##,#0.00", "1.030,20"},
                    MoneyMaskCase{"HalfCentUp", 10050, "##,#0.00", "1,01"},
                    MoneyMaskCase{"HalfCentNegative", -10050, "##,#0.00", "-1,01"},
                    MoneyMaskCase{"BelowHalfCent", 10049, "##,#0.00", "1,00"},
                    MoneyMaskCase{"NegativeZeroAfterRounding", -10, "##,#0.00", "0,00"},
                    MoneyMaskCase{"CarryIntoThousands", 9999950, "##,#0.00 ", "1.000,00 "},
                    MoneyMaskCase{"FourDecimals", 1, "##,#0.0000", "0,0001"},
                    MoneyMaskCase{"Optional", 12345, "##,#0.0###", "1,2345"},
                    MoneyMaskCase{"OptionalTrimmed", 10000, "##,#0.0###", "1,0"},
                    MoneyMaskCase{"OneDecimal", 12500, "##,#0.0", "1,3"},
                    MoneyMaskCase{"SixDecimals", 12345, "0.000000", "1,234500"},
                    MoneyMaskCase{"IntegerMask", -15000, "#0", "-2"},
                    MoneyMaskCase{"Max", kMaxRaw, "##,#0.0000", "922.337.203.685.477,5807"},
                    MoneyMaskCase{"MaxCents", kMaxRaw, "##,#0.00", "922.337.203.685.477,58"},
                    MoneyMaskCase{"Min", kMinRaw, "##,#0.0000", "-922.337.203.685.477,5808"},
                    MoneyMaskCase{"MinCents", kMinRaw, "##,#0.00", "-922.337.203.685.477,58"}),
    [](const testing::TestParamInfo<MoneyMaskCase>& caso) { return caso.param.name; });

// A fixed seed makes the 2000 values repeatable. Shifting by i % 60 spreads their sizes from the
// full int64 range down to a few bits. At four decimals the text holds every raw digit, so reading
// it back must give the same value.
TEST(FormatMask, MoneyRoundTripsThroughText)
{
    std::mt19937_64 random(20140101);
    for (int i = 0; i < 2000; ++i) {
        const auto money = ValorMonetario::fromRaw(static_cast<std::int64_t>(random()) >> (i % 60));
        const QString text = formatMask(money, QStringLiteral("##,#0.0000"), kBrasil);
        const auto back = readMoney(text, kBrasil);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        ASSERT_EQ(*back, money) << text.toStdString();
    }
}

TEST(FormatMask, DoubleAndMoneyAgreeOnTheSameAmount)
{
    // A double formatted at four decimals reads back as the money of the same digits.
    std::mt19937_64 random(7);
    // Amounts of at most 14 digits fit within a double's 15 significant digits. So the double
    // prints the same four-decimal text as the money value, and fromDouble recovers the exact raw
    // value.
    std::uniform_int_distribution<std::int64_t> raws(-99999999999999, 99999999999999);
    for (int i = 0; i < 2000; ++i) {
        const auto money = ValorMonetario::fromRaw(raws(random));
        const QString viaDouble = formatMask(money.toDouble(), QStringLiteral("##,#0.0000"), kBrasil);
        ASSERT_EQ(viaDouble, formatMask(money, QStringLiteral("##,#0.0000"), kBrasil));
        ASSERT_EQ(ValorMonetario::fromDouble(money.toDouble()), money);
    }
}

// ------------------------------------------------------------------------------------------------
// Cut to cents

struct CutCase {
    const char* name;
    double value;
    std::int64_t cents;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class CutToCents : public testing::TestWithParam<CutCase> {};

TEST_P(CutToCents, RoundsAtTheFourthDecimalThenTruncates)
{
    EXPECT_EQ(cutToCents(GetParam().value), ValorMonetario::fromCents(GetParam().cents));
}

// Negative values are cut toward zero as well: -72.135 gives -7213 and -0.00004 gives 0.
// 922337203685477.25 keeps only its 15 whole-real digits, so its cents end in 00.
INSTANTIATE_TEST_SUITE_P(
    Values, CutToCents,
    testing::Values(
        CutCase{"Truncated", 1030.2049, 103020}, CutCase{"RoundedFirst", 10.99996, 1100},
        CutCase{"HalfCentDropped", 72.135, 7213}, CutCase{"RoundsUpToACent", 0.009999, 1},
        CutCase{"NegativeTruncated", -72.135, -7213}, CutCase{"NegativeRoundedFirst", -10.99996, -1100},
        CutCase{"NegativeSmall", -0.00004, 0}, CutCase{"Zero", 0, 0}, CutCase{"WholeAmount", 1500, 150000},
        CutCase{"Large", 123456789012.345, 12345678901234},
        // The fifth decimal's 5, stored a little below in binary, still rounds the fourth up.
        CutCase{"FifthDecimalFiveUp", 2.99995, 300}, CutCase{"FifthDecimalFiveDown", 2.99985, 299},
        CutCase{"NegativeFifthDecimalFive", -2.99995, -300},
        // Half a cent at the third decimal is dropped, not rounded: 1,005 and 2,675.
        CutCase{"HalfCentBelowInBinary", 1.005, 100}, CutCase{"HalfCentTwoSixSevenFive", 2.675, 267},
        CutCase{"NegativeHalfCentBelowInBinary", -1.005, -100}, CutCase{"HalfOfATenThousandth", 0.00005, 0},
        CutCase{"NegativeJustUnderACent", -0.009999, -1},
        // At the top of the range the 15 significant digits are all whole reais.
        CutCase{"RangeEdge", 922337203685477.25, 92233720368547700},
        CutCase{"NegativeRangeEdge", -922337203685477.25, -92233720368547700}),
    [](const testing::TestParamInfo<CutCase>& caso) { return caso.param.name; });

// Values beyond the money range give nullopt, as do NaN and infinity. Where .25 stays in range,
// 922337203685477.5 at 15 significant digits reaches 922337203685478, past the largest value.
TEST(CutToCentsLimits, ValuesThatDoNotFitGiveNothing)
{
    EXPECT_EQ(cutToCents(1e20), std::nullopt);
    EXPECT_EQ(cutToCents(-1e15), std::nullopt);
    EXPECT_EQ(cutToCents(922337203685477.5), std::nullopt);
    EXPECT_EQ(cutToCents(-922337203685477.5), std::nullopt);
    EXPECT_EQ(cutToCents(std::nan("")), std::nullopt);
    EXPECT_EQ(cutToCents(kInfinity), std::nullopt);
}

// ------------------------------------------------------------------------------------------------
// General number form

struct GeneralCase {
    const char* name;
    double value;
    const char* text;
};

void PrintTo(const GeneralCase& c, std::ostream* os)
{
    *os << c.name;
}

class GeneralNumber : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralNumber, WritesTheInvariantForm)
{
    // The text must be built from plain ASCII, with a point as the decimal separator whatever the
    // regional settings.
    EXPECT_EQ(generalNumber(GetParam().value), QString::fromLatin1(GetParam().text));
}

// 15 significant digits hide binary noise, so 0.1 + 0.2 prints ".3". There is no zero before the
// point, and -0 prints "0". 9999999999999999 rounds to 1E+16. Plain form runs from 0.0001 up to 15
// integer digits. Outside that range the exponent has a sign and at least two digits, as in
// "1.5E-05".
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralNumber,
    testing::Values(
        GeneralCase{"Zero", 0, "0"}, GeneralCase{"NegativeZero", -0.0, "0"}, GeneralCase{"Whole", 12, "12"},
        GeneralCase{"WholeNegative", -1995, "-1995"}, GeneralCase{"Decimal", 1234.5, "1234.5"},
        GeneralCase{"Half", 0.5, ".5"}, GeneralCase{"NegativeHalf", -0.5, "-.5"},
        GeneralCase{"NoiseRemoved", 0.1 + 0.2, ".3"}, GeneralCase{"Third", 1.0 / 3, ".333333333333333"},
        GeneralCase{"TwoThirds", 2.0 / 3, ".666666666666667"},
        GeneralCase{"FifteenDigits", 1.23456789012345678, "1.23456789012346"},
        GeneralCase{"Factor", 1.0234567, "1.0234567"},
        GeneralCase{"LargestPlain", 999999999999999.0, "999999999999999"},
        GeneralCase{"RoundsToExponent", 9999999999999999.0, "1E+16"},
        GeneralCase{"ExponentLarge", 1e15, "1E+15"},
        GeneralCase{"ExponentLargeDigits", 1.2345678901234567e20, "1.23456789012346E+20"},
        GeneralCase{"ExponentThreeDigits", -1e100, "-1E+100"}, GeneralCase{"SmallestPlain", 0.0001, ".0001"},
        GeneralCase{"SmallPlain", 0.00015, ".00015"}, GeneralCase{"ExponentSmall", 1.5e-5, "1.5E-05"},
        GeneralCase{"ExponentSmallNegative", -0.00001, "-1E-05"},
        GeneralCase{"ExponentTiny", 1e-100, "1E-100"}),
    [](const testing::TestParamInfo<GeneralCase>& caso) { return caso.param.name; });

// NaN and infinity give empty text.
TEST(GeneralNumberLimits, NotFiniteGivesEmptyText)
{
    EXPECT_EQ(generalNumber(std::nan("")), QString());
    EXPECT_EQ(generalNumber(-kInfinity), QString());
}

// ------------------------------------------------------------------------------------------------
// Val()

struct ValCase {
    const char* name;
    const char* text;
    double value;
};

void PrintTo(const ValCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValPrefix : public testing::TestWithParam<ValCase> {};

// The longest numeric prefix is read and the rest ignored; text with no digits gives 0.
TEST_P(ValPrefix, ReadsTheNumericPrefix)
{
    EXPECT_DOUBLE_EQ(valPrefix(QString::fromUtf8(GetParam().text)), GetParam().value) << GetParam().text;
}

// Blanks, tabs and line feeds inside the number are skipped: "1 2" is 12 and "1\n5" is 15. The
// point is the decimal separator, so a comma or a second point ends the number. Both e and d start
// an exponent, and an exponent with no digits is ignored. "/12" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValPrefix,
    testing::Values(ValCase{"Empty", "", 0}, ValCase{"Letters", "abc", 0}, ValCase{"Digits", "03", 3},
                    ValCase{"LeadingBlanks", "  12", 12}, ValCase{"LeadingTab", "\t-3.5", -3.5},
                    ValCase{"BlanksInside", "1 2", 12}, ValCase{"BlankAfterSign", "- 3", -3},
                    ValCase{"LineFeedInside", "1\n5", 15}, ValCase{"StopsAtLetter", "12abc3", 12},
                    ValCase{"SecondPoint", "1.2.3", 1.2}, ValCase{"CommaStops", "1,5", 1},
                    ValCase{"NoIntegerDigits", ".5", 0.5}, ValCase{"TrailingPoint", "5.", 5},
                    ValCase{"Plus", "+7", 7}, ValCase{"SignOnly", "-", 0}, ValCase{"PointOnly", ".", 0},
                    ValCase{"Exponent", "1e3", 1000}, ValCase{"ExponentD", "1d2", 100},
                    ValCase{"ExponentNegative", "25E-1", 2.5}, ValCase{"ExponentWithoutDigits", "1e", 1},
                    ValCase{"ExponentSignOnly", "7e+x", 7}, ValCase{"Underflow", "1E-400", 0},
                    ValCase{"NegativeZero", "-0", 0}, ValCase{"DateYear", "/12", 0}),
    [](const testing::TestParamInfo<ValCase>& caso) { return caso.param.name; });

// Unlike readNumber, which refuses such text, overflow gives an infinity of the matching sign.
// "-0" returns positive zero.
TEST(ValPrefixLimits, BeyondDoubleGivesInfinity)
{
    EXPECT_EQ(valPrefix(QStringLiteral("1e400")), kInfinity);
    EXPECT_EQ(valPrefix(QStringLiteral("-1e400")), -kInfinity);
    EXPECT_FALSE(std::signbit(valPrefix(QStringLiteral("-0"))));
}

// ------------------------------------------------------------------------------------------------
// Regional settings

TEST(ConfiguracaoRegional, BrazilianLocale)
{
    // Decimal and grouping separators, short date and long time are taken from the locale.
    const auto settings = ConfiguracaoRegional::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(settings.decimal, QChar(u','));
    EXPECT_EQ(settings.grouping, QChar(u'.'));
    EXPECT_EQ(settings.shortDate, QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(settings.longTime, QStringLiteral("HH:mm:ss"));
}

// Other locales keep their separators, and the short date is exactly what QLocale gives. The long
// time must have no 't' field, no trailing blank, and still contain minutes and seconds.
TEST(ConfiguracaoRegional, OtherLocalesAsTheyAre)
{
    const auto us = ConfiguracaoRegional::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.decimal, QChar(u'.'));
    EXPECT_EQ(us.grouping, QChar(u','));
    // The short date as the locale gives it (start-up checks its real shape).
    EXPECT_EQ(us.shortDate,
              QLocale(QLocale::English, QLocale::UnitedStates).dateFormat(QLocale::ShortFormat));
    EXPECT_FALSE(us.longTime.contains(u't')) << us.longTime.toStdString();
    EXPECT_TRUE(us.longTime.contains(QStringLiteral("mm:ss"))) << us.longTime.toStdString();
    EXPECT_FALSE(us.longTime.endsWith(u' '));
}

// The system's short date picture in the registry store (the installer writes it) wins over the
// locale's when it is made of day, month and year fields and separators only.
TEST(ConfiguracaoRegional, SystemShortDateComesFromTheStoreWhenUsable)
{
    // ZEV_SYSTEM_ROOT points the registry store at an empty temporary folder. With no stored
    // value, the short date is the system locale's.
    QTemporaryDir root;
    const QByteArray previous = qgetenv("ZEV_SYSTEM_ROOT");
    qputenv("ZEV_SYSTEM_ROOT", QFile::encodeName(root.path()));
    const QString locale = QLocale::system().dateFormat(QLocale::ShortFormat);
    EXPECT_EQ(ConfiguracaoRegional::fromSystem().shortDate, locale) << "no store";

    // The regional key must exist before values can be written under it.
    RegistroSistema store;
    const QString hkcu = QString::fromLatin1(kRaizRegional);
    const QString key = QString::fromLatin1(kChaveRegional);
    ASSERT_TRUE(store.criaChave(hkcu, key));
    struct Caso {
        const char* picture;
        const char* expected;  // nullptr: the locale's
    };
    // Pictures built only from day, month and year fields and separators are taken as they are. An
    // empty picture, one of separators only, one with time fields, and one with a three-letter
    // month and quoted text fall back to the locale's.
    const Caso casos[] = {{"dd/MM/yyyy", "dd/MM/yyyy"},
                          {"yyyy-MM-dd", "yyyy-MM-dd"},
                          {"d.M.yy", "d.M.yy"},
                          {"", nullptr},
                          {"//", nullptr},
                          {"dd/MM/yyyy HH:mm", nullptr},
                          {"dd/MMM/'de'", nullptr}};
    for (const Caso& caso : casos) {
        // Each case overwrites the same value, and fromSystem must reflect the new value on the
        // very next call.
        ASSERT_TRUE(store.gravaValor(hkcu, key, QString::fromLatin1(kValorDataAbreviada),
                                     QString::fromLatin1(caso.picture)));
        EXPECT_EQ(ConfiguracaoRegional::fromSystem().shortDate,
                  caso.expected ? QString::fromLatin1(caso.expected) : locale)
            << caso.picture;
    }
    // Restores the previous root for the tests that follow.
    qputenv("ZEV_SYSTEM_ROOT", previous);
}

}  // namespace
}  // namespace zev

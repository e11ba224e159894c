/*
 * Tests the date layer: reading text into DataHora with readDate and readsAsDate, writing it with
 * shortDateText and generalDateText, splitting a DataHora into date and time of day, mapping unit
 * codes, and counting and moving dates with dateDiff and dateAdd. Values are built with at and
 * compared through show, so expectations are written in one fixed "yyyy-mm-dd hh:mm:ss" form that
 * does not depend on the code under test. Table-driven suites pin single cases. Exhaustive loops
 * over 2011-2013 check the results against QDate and check that dateAdd and dateDiff undo each
 * other. The rows bound the supported range to 0100-01-01 00:00:00 through 9999-12-31 23:59:59.
 */
#include "platform/core/Datas.h"

#include <QDate>
#include <gtest/gtest.h>
#include <ostream>

#include <limits>
#include <string>
#include <vector>

namespace zev {
namespace {

using namespace std::chrono;

// Shared regional settings; with them "05/03/2012" reads as 5 March. Tests that need another
// format copy it and change a single field, so every other setting stays as here.
const ConfiguracaoRegional kBrasil = ConfiguracaoRegional::brasil();

// The time parts default to zero, so at(y, m, d) is midnight of that day.
DataHora at(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0)
{
    // The parts are summed as durations after midnight, so at(2024, 1, 1, 17, 5, 9) lies 17 h 5
    // min 9 s into the day.
    return DataHora::fromDate(year{y} / month{m} / day{d}, hours{h} + minutes{min} + seconds{s});
}

std::string show(DataHora value)
{
    const auto ymd = value.date();
    // The count is in seconds: 61509 splits into 61509/3600 = 17 hours, 61509/60%60 = 5 minutes
    // and 61509%60 = 9 seconds, which prints as 17:05:09.
    const auto tod = value.timeOfDay().count();
    char buffer[64];
    // %04d pads the year, so year 100 shows as "0100" and sorts and compares like the expected
    // strings.
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(tod / 3600), static_cast<long long>(tod / 60 % 60),
                  static_cast<long long>(tod % 60));
    return buffer;
}

// ---- reading -------------------------------------------------------------------------------------

struct ReadCase {
    // Used both as the gtest case suffix, through the naming lambda, and by PrintTo.
    const char* name;
    const char* text;
    const char* expected;  // "yyyy-mm-dd hh:mm:ss", or nullptr when the text is no date
};

// Makes gtest print only the row name in failure messages instead of dumping the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadDate : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadDate, ReadsValidCalendarDatesOnly)
{
    const auto& c = GetParam();
    const auto value = readDate(QString::fromUtf8(c.text), kBrasil);
    // readsAsDate must agree with readDate on every row, accepted and rejected alike.
    EXPECT_EQ(readsAsDate(QString::fromUtf8(c.text), kBrasil), value.has_value());
    if (c.expected == nullptr) {
        // gtest evaluates the streamed text only when the check fails, which is when a value
        // exists to show.
        EXPECT_FALSE(value.has_value()) << show(*value);
    } else {
        // ASSERT ends the test here, so the dereference below is reached only when a value exists.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(show(*value), c.expected);
    }
}

// Accepted rows: a day and month of one or two digits and a year of three or four digits from 100
// to 9999, blanks around the whole text, and an optional time of h:mm or h:mm:ss after one blank.
// Rejected rows include empty text, wrong separators, signs, blanks inside a field, non-ASCII
// digits, impossible calendar days, out-of-range times and trailing text.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadDate,
    testing::Values(
        ReadCase{"plain", "05/03/2012", "2012-03-05 00:00:00"},
        ReadCase{"blanks_around", "  05/03/2012  ", "2012-03-05 00:00:00"},
        ReadCase{"one_digit_day_and_month", "5/3/2012", "2012-03-05 00:00:00"},
        ReadCase{"three_digit_year", "01/01/100", "0100-01-01 00:00:00"},
        ReadCase{"four_digit_year_with_zero", "01/01/0100", "0100-01-01 00:00:00"},
        ReadCase{"last_day", "31/12/9999", "9999-12-31 00:00:00"},
        ReadCase{"leap_day_2000", "29/02/2000", "2000-02-29 00:00:00"},
        ReadCase{"general_text_with_time", "01/01/2024 05:00:00", "2024-01-01 05:00:00"},
        ReadCase{"time_without_seconds", "01/01/2024 5:07", "2024-01-01 05:07:00"},
        ReadCase{"time_at_day_end", "31/12/2023 23:59:59", "2023-12-31 23:59:59"},
        ReadCase{"empty", "", nullptr}, ReadCase{"blanks_only", "   ", nullptr},
        ReadCase{"doubled_separators", "5//3//2012", nullptr}, ReadCase{"letters", "ab/cd/2000", nullptr},
        ReadCase{"letters_in_year", "01/01/20a0", nullptr}, ReadCase{"february_31", "31/02/2012", nullptr},
        ReadCase{"february_29_not_leap", "29/02/1900", nullptr}, ReadCase{"day_zero", "00/01/2012", nullptr},
        ReadCase{"day_32", "32/01/2012", nullptr}, ReadCase{"month_13", "01/13/2012", nullptr},
        ReadCase{"two_digit_year", "01/01/12", nullptr}, ReadCase{"year_before_100", "31/12/0099", nullptr},
        ReadCase{"five_digit_year", "01/01/10000", nullptr},
        ReadCase{"three_digit_day", "005/03/2012", nullptr}, ReadCase{"two_fields", "05/2012", nullptr},
        ReadCase{"four_fields", "05/03/2012/1", nullptr}, ReadCase{"dashes", "05-03-2012", nullptr},
        ReadCase{"sign", "+5/03/2012", nullptr}, ReadCase{"blank_inside_field", "05/ 3/2012", nullptr},
        ReadCase{"non_ascii_digits", "\xd9\xa5/03/2012", nullptr}, ReadCase{"time_alone", "10:30", nullptr},
        ReadCase{"hour_24", "01/01/2024 24:00:00", nullptr},
        ReadCase{"minute_60", "01/01/2024 10:60", nullptr},
        ReadCase{"time_with_garbage", "01/01/2024 10:30 x", nullptr},
        ReadCase{"trailing_text", "05/03/2012x", nullptr}),
    [](const auto& caso) { return std::string(caso.param.name); });

TEST(ReadDateRegional, FollowsTheFieldOrderOfTheShortDateSetting)
{
    // With month first, "03/05/2012" is 5 March and "31/01/2012" fails because 31 is not a month,
    // while kBrasil reads the same "03/05/2012" as 3 May.
    ConfiguracaoRegional monthFirst = kBrasil;
    monthFirst.shortDate = QStringLiteral("MM/dd/yyyy");
    EXPECT_EQ(show(*readDate(QStringLiteral("03/05/2012"), monthFirst)), "2012-03-05 00:00:00");
    EXPECT_FALSE(readDate(QStringLiteral("31/01/2012"), monthFirst).has_value());
    EXPECT_EQ(show(*readDate(QStringLiteral("03/05/2012"), kBrasil)), "2012-05-03 00:00:00");

    ConfiguracaoRegional yearFirst = kBrasil;
    yearFirst.shortDate = QStringLiteral("yyyy/MM/dd");
    EXPECT_EQ(show(*readDate(QStringLiteral("2012/03/05"), yearFirst)), "2012-03-05 00:00:00");

    // A quoted literal does not count as a field letter.
    ConfiguracaoRegional quoted = kBrasil;
    // The quoted 'My' holds the letters M and y, but the order still comes out as day, month,
    // year.
    quoted.shortDate = QStringLiteral("'My' dd/MM/yyyy");
    EXPECT_EQ(show(*readDate(QStringLiteral("03/05/2012"), quoted)), "2012-05-03 00:00:00");
}

TEST(ReadDateRegional, ReadsBackTheTimeInTheRegionalLongTimeForm)
{
    ConfiguracaoRegional twelveHour = kBrasil;
    // A 12-hour pattern with an AP marker: 17:05:09 is written "5:05:09 PM", and readDate must
    // accept that marker to return the same instant.
    twelveHour.longTime = QStringLiteral("h:mm:ss AP");
    const DataHora value = at(2024, 1, 1, 17, 5, 9);
    const QString text = generalDateText(value, twelveHour);
    EXPECT_EQ(text, QStringLiteral("01/01/2024 5:05:09 PM"));
    const auto back = readDate(text, twelveHour);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, value);
}

// ---- writing -------------------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    const char* shortDate;
    // Built with at, so most rows are at midnight.
    DataHora value;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortDateText : public testing::TestWithParam<FormatCase> {};

TEST_P(ShortDateText, FollowsTheFormat)
{
    ConfiguracaoRegional regional = kBrasil;
    // Only the short date pattern changes; the expected text follows it alone.
    regional.shortDate = QString::fromUtf8(GetParam().shortDate);
    EXPECT_EQ(shortDateText(GetParam().value, regional).toStdString(), GetParam().expected);
}

// "d" and "M" drop padding (5/3), "yy" keeps the last two digits (2012 gives 12), "yyyy" pads to
// four digits (100 gives 0100), and any time of day is left out.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShortDateText,
    testing::Values(FormatCase{"brazilian", "dd/MM/yyyy", at(2012, 3, 5), "05/03/2012"},
                    FormatCase{"short_fields", "d/M/yy", at(2012, 3, 5), "5/3/12"},
                    FormatCase{"two_digit_fields", "d/M/yy", at(2012, 11, 25), "25/11/12"},
                    FormatCase{"month_first", "MM/dd/yyyy", at(2012, 3, 5), "03/05/2012"},
                    FormatCase{"iso", "yyyy-MM-dd", at(2012, 3, 5), "2012-03-05"},
                    FormatCase{"first_year", "dd/MM/yyyy", at(100, 1, 1), "01/01/0100"},
                    FormatCase{"time_ignored", "dd/MM/yyyy", at(2012, 3, 5, 13, 14, 15), "05/03/2012"}),
    [](const auto& caso) { return std::string(caso.param.name); });

// The time is appended only when the time of day is nonzero; a single second past midnight is
// enough to add it.
TEST(GeneralDateText, AddsTheLongTimeOnlyWhenNotMidnight)
{
    EXPECT_EQ(generalDateText(at(2024, 1, 1), kBrasil), QStringLiteral("01/01/2024"));
    EXPECT_EQ(generalDateText(at(2024, 1, 1, 5), kBrasil), QStringLiteral("01/01/2024 05:00:00"));
    EXPECT_EQ(generalDateText(at(2023, 12, 31, 23, 59, 59), kBrasil), QStringLiteral("31/12/2023 23:59:59"));
    EXPECT_EQ(generalDateText(at(2023, 12, 31, 0, 0, 1), kBrasil), QStringLiteral("31/12/2023 00:00:01"));
}

TEST(DataHoraTest, TodayIsTheLocalDateAtMidnight)
{
    // Reading the date before and after the call covers a midnight that passes between them; the
    // result must match one of the two.
    const QDate before = QDate::currentDate();
    const DataHora today = DataHora::today();
    const QDate after = QDate::currentDate();
    EXPECT_EQ(today.timeOfDay(), seconds{0});
    const QString text = shortDateText(today, kBrasil);
    EXPECT_TRUE(text == before.toString(u"dd/MM/yyyy") || text == after.toString(u"dd/MM/yyyy"))
        << text.toStdString();
}

TEST(DataHoraTest, SplitsDateAndTimeOfDayBeforeTheEpoch)
{
    // 1899 lies before the 1970 epoch of sys_days. The test pins the calendar date, the 06:30 time
    // of day and the midnight of that same day for this point.
    const DataHora value = at(1899, 12, 30, 6, 30);
    EXPECT_EQ(value.date(), year{1899} / December / 30);
    EXPECT_EQ(value.timeOfDay(), hours{6} + minutes{30});
    EXPECT_EQ(value.midnight(), at(1899, 12, 30));
}

// Every day of 2011-2013 and the first and last supported days write and read back unchanged,
// with and without a time of day.
TEST(DateTextRoundTrip, EveryDayOfThreeYears)
{
    // 2011-2013 includes the leap year 2012, so 29 February is among the samples.
    std::vector<DataHora> samples;
    for (sys_days d = sys_days{2011y / January / 1}; d <= sys_days{2013y / December / 31}; d += days{1})
        samples.push_back(DataHora{d});
    // The first and last supported days are added to the three years of samples.
    samples.push_back(at(100, 1, 1));
    samples.push_back(at(9999, 12, 31));
    for (const DataHora d : samples) {
        // QDate parses the written text on its own, which checks the text's layout separately from
        // readDate.
        const QDate q = QDate::fromString(shortDateText(d, kBrasil), u"dd/MM/yyyy");
        const auto ymd = d.date();
        ASSERT_EQ(q, QDate(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                           static_cast<unsigned>(ymd.day())));
        // A midnight value is written without a time, and reading it back must give the same
        // point.
        ASSERT_EQ(readDate(shortDateText(d, kBrasil), kBrasil), d) << show(d);
        // 13:07:42 is added so generalDateText writes a time and the round trip covers the time
        // part as well.
        const DataHora withTime{d.point() + hours{13} + minutes{7} + seconds{42}};
        ASSERT_EQ(readDate(generalDateText(withTime, kBrasil), kBrasil), withTime) << show(withTime);
    }
}

// ---- unit codes ----------------------------------------------------------------------------------

TEST(UnitFromCode, KnowsTheSevenCodes)
{
    // The seven codes are yyyy for year, m for month, ww for week, d for day, h for hour, n for
    // minute and s for second.
    EXPECT_EQ(unitFromCode(QStringLiteral("yyyy")), UnidadeTempo::Ano);
    EXPECT_EQ(unitFromCode(QStringLiteral("m")), UnidadeTempo::Mes);
    EXPECT_EQ(unitFromCode(QStringLiteral("ww")), UnidadeTempo::Semana);
    EXPECT_EQ(unitFromCode(QStringLiteral("d")), UnidadeTempo::Dia);
    EXPECT_EQ(unitFromCode(QStringLiteral("h")), UnidadeTempo::Hora);
    EXPECT_EQ(unitFromCode(QStringLiteral("n")), UnidadeTempo::Minuto);
    EXPECT_EQ(unitFromCode(QStringLiteral("s")), UnidadeTempo::Segundo);
    // Upper case is accepted: "YYYY" maps like "yyyy".
    EXPECT_EQ(unitFromCode(QStringLiteral("YYYY")), UnidadeTempo::Ano);
    // Near misses such as "y", "w", "mm", "yy", a leading blank and the empty code give no unit.
    for (const char* other : {"", "q", "y", "w", "mm", "yy", " d", "x"})
        EXPECT_FALSE(unitFromCode(QString::fromUtf8(other)).has_value()) << other;
}

// ---- difference ----------------------------------------------------------------------------------

struct DiffCase {
    const char* name;
    DataHora first;
    DataHora second;
    // yyyy, m, ww, d, h, n, s
    std::int32_t counts[7];
};

void PrintTo(const DiffCase& c, std::ostream* os)
{
    *os << c.name;
}

class DateDiff : public testing::TestWithParam<DiffCase> {};

// Parallel to kCodes: index u picks the unit to test and the code printed on failure.
constexpr UnidadeTempo kUnits[7] = {UnidadeTempo::Ano,    UnidadeTempo::Mes,  UnidadeTempo::Semana,
                                    UnidadeTempo::Dia,    UnidadeTempo::Hora, UnidadeTempo::Minuto,
                                    UnidadeTempo::Segundo};
const char* const kCodes[7] = {"yyyy", "m", "ww", "d", "h", "n", "s"};

TEST_P(DateDiff, CountsBoundariesCrossed)
{
    const auto& c = GetParam();
    // Each row is checked in all seven units.
    for (int u = 0; u < 7; ++u)
        EXPECT_EQ(dateDiff(kUnits[u], c.first, c.second), c.counts[u]) << kCodes[u];
}

// Expected when a count of seconds or minutes does not fit in 32 bits; the result clamps instead
// of wrapping.
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// dateDiff counts boundaries crossed, not whole units elapsed. 31 Jan to 1 Feb is 1 month, and
// 23:59:59 to the next midnight is 1 in every unit. Weeks count Sundays passed, so Sunday 31 Dec
// 2023 to Monday 1 Jan 2024 is 0 weeks, while Monday 1 Jan to Sunday 7 Jan is 1. Swapping the two
// points negates every count.
INSTANTIATE_TEST_SUITE_P(
    Rows, DateDiff,
    testing::Values(
        DiffCase{"five_years_less_a_day",
                 at(2000, 3, 15),
                 at(2005, 3, 14),
                 {5, 60, 261, 1825, 43800, 2628000, 157680000}},
        DiffCase{"backwards",
                 at(2005, 3, 14),
                 at(2000, 3, 15),
                 {-5, -60, -261, -1825, -43800, -2628000, -157680000}},
        DiffCase{
            "sunday_to_monday_new_year", at(2023, 12, 31), at(2024, 1, 1), {1, 1, 0, 1, 24, 1440, 86400}},
        DiffCase{"monday_to_sunday", at(2024, 1, 1), at(2024, 1, 7), {0, 0, 1, 6, 144, 8640, 518400}},
        DiffCase{"sunday_to_monday_backwards",
                 at(2024, 1, 7),
                 at(2024, 1, 1),
                 {0, 0, -1, -6, -144, -8640, -518400}},
        DiffCase{"leap_day_to_next_february",
                 at(2000, 2, 29),
                 at(2001, 2, 28),
                 {1, 12, 52, 365, 8760, 525600, 31536000}},
        DiffCase{"month_ends", at(2014, 1, 31), at(2014, 2, 1), {0, 1, 0, 1, 24, 1440, 86400}},
        DiffCase{"same_month", at(2014, 1, 1), at(2014, 1, 31), {0, 0, 4, 30, 720, 43200, 2592000}},
        DiffCase{"same_date", at(2012, 2, 29), at(2012, 2, 29), {0, 0, 0, 0, 0, 0, 0}},
        DiffCase{
            "one_second_over_midnight", at(2011, 12, 31, 23, 59, 59), at(2012, 1, 1), {1, 1, 1, 1, 1, 1, 1}},
        DiffCase{"within_an_hour",
                 at(2012, 1, 1, 10, 0, 1),
                 at(2012, 1, 1, 10, 59, 59),
                 {0, 0, 0, 0, 0, 59, 3598}},
        DiffCase{
            "before_1970", at(1899, 12, 30, 23, 30), at(1900, 1, 1, 0, 30), {1, 1, 1, 2, 25, 1500, 90000}},
        DiffCase{"whole_range",
                 at(100, 1, 1),
                 at(9999, 12, 31, 23, 59, 59),
                 {9899, 118799, 516557, 3615899, 86781599, kMax32, kMax32}},
        DiffCase{"whole_range_backwards",
                 at(9999, 12, 31, 23, 59, 59),
                 at(100, 1, 1),
                 {-9899, -118799, -516557, -3615899, -86781599, kMin32, kMin32}}),
    [](const auto& caso) { return std::string(caso.param.name); });

TEST(DateDiffLimits, SecondsAndMinutesClampAtTheirThresholds)
{
    // 24855 days hold 2 147 472 000 seconds; 24856 days exceed the 32-bit range.
    EXPECT_EQ(
        dateDiff(UnidadeTempo::Segundo, at(2000, 1, 1), *dateAdd(UnidadeTempo::Dia, 24855, at(2000, 1, 1))),
        2147472000);
    // 24856 × 86400 = 2 147 558 400 is above 2 147 483 647, so the seconds clamp to kMax32.
    EXPECT_EQ(
        dateDiff(UnidadeTempo::Segundo, at(2000, 1, 1), *dateAdd(UnidadeTempo::Dia, 24856, at(2000, 1, 1))),
        kMax32);
    EXPECT_EQ(dateDiff(UnidadeTempo::Segundo, at(2000, 1, 1), at(2000, 1, 1, 0, 0, 0)), 0);
    // 1491308 days × 1440 = 2 147 483 520 minutes still fits; one day more gives 2 147 484 960,
    // which clamps.
    EXPECT_EQ(
        dateDiff(UnidadeTempo::Minuto, at(100, 1, 1), *dateAdd(UnidadeTempo::Dia, 1491308, at(100, 1, 1))),
        2147483520);
    EXPECT_EQ(
        dateDiff(UnidadeTempo::Minuto, at(100, 1, 1), *dateAdd(UnidadeTempo::Dia, 1491309, at(100, 1, 1))),
        kMax32);
    // Points far outside the supported range still give a defined, clamped count.
    const DataHora farPast{sys_seconds{seconds{std::numeric_limits<std::int64_t>::min()}}};
    const DataHora farFuture{sys_seconds{seconds{std::numeric_limits<std::int64_t>::max()}}};
    EXPECT_EQ(dateDiff(UnidadeTempo::Segundo, farPast, farFuture), kMax32);
    EXPECT_EQ(dateDiff(UnidadeTempo::Segundo, farFuture, farPast), kMin32);
    EXPECT_EQ(dateDiff(UnidadeTempo::Hora, farPast, farFuture), kMax32);
}

// Every pair of days (first in 2011-2013, second up to 50 days either side): "ww" equals a count
// of Sundays made from QDate's weekday, and "d" equals QDate's day count.
TEST(DateDiffExhaustive, WeeksCountSundaysAndDaysMatchQDate)
{
    for (sys_days d = sys_days{2011y / January / 1}; d <= sys_days{2013y / December / 31}; d += days{1}) {
        const DataHora first{d};
        // q1 is kept on the same calendar day as d by stepping QDate from the same origin.
        const QDate q1 = QDate(2011, 1, 1).addDays((d - sys_days{2011y / January / 1}).count());
        for (int offset = -50; offset <= 50; ++offset) {
            const DataHora second{d + days{offset}};
            const QDate q2 = q1.addDays(offset);
            int sundays = 0;
            // Forward, Sundays in (q1, q2] are counted; backward, Sundays in (q2, q1] are counted
            // as negative, so the start day itself is never counted.
            if (offset >= 0) {
                for (QDate x = q1.addDays(1); x <= q2; x = x.addDays(1))
                    sundays += x.dayOfWeek() == Qt::Sunday;
            } else {
                for (QDate x = q2.addDays(1); x <= q1; x = x.addDays(1))
                    sundays -= x.dayOfWeek() == Qt::Sunday;
            }
            ASSERT_EQ(dateDiff(UnidadeTempo::Semana, first, second), sundays) << show(first) << " " << offset;
            // The day count must match QDate::daysTo, checked over 101 offsets for every start
            // day.
            ASSERT_EQ(dateDiff(UnidadeTempo::Dia, first, second), q1.daysTo(q2));
        }
    }
}

// ---- addition ------------------------------------------------------------------------------------

struct AddCase {
    const char* name;
    DataHora start;
    UnidadeTempo unit;
    // 64-bit, so rows can pass the extreme counts that must fail rather than wrap.
    std::int64_t count;
    const char* expected;  // nullptr: no result
};

void PrintTo(const AddCase& c, std::ostream* os)
{
    *os << c.name;
}

class DateAdd : public testing::TestWithParam<AddCase> {};

TEST_P(DateAdd, MovesTheDate)
{
    const auto& c = GetParam();
    // nullopt marks a result outside the supported range or a count that overflows.
    const auto result = dateAdd(c.unit, c.count, c.start);
    if (c.expected == nullptr) {
        EXPECT_FALSE(result.has_value()) << show(*result);
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(show(*result), c.expected);
    }
}

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// Month and year steps are taken from the start date and then cut to the target month's last day.
// Jan 31 + 1 month gives Feb 28 or 29, but + 2 months gives Mar 31, not Mar 28. Results past
// 9999-12-31 23:59:59 or before 0100-01-01 give nothing. A start outside the range also gives
// nothing: 0099-12-31 + 1 day would land on the first supported day.
INSTANTIATE_TEST_SUITE_P(
    Rows, DateAdd,
    testing::Values(
        AddCase{"month_to_shorter_month", at(2014, 1, 31), UnidadeTempo::Mes, 1, "2014-02-28 00:00:00"},
        AddCase{"month_to_leap_february", at(2024, 1, 31), UnidadeTempo::Mes, 1, "2024-02-29 00:00:00"},
        AddCase{"two_months_keep_the_day", at(2024, 1, 31), UnidadeTempo::Mes, 2, "2024-03-31 00:00:00"},
        AddCase{"months_backwards_over_year", at(2024, 3, 31), UnidadeTempo::Mes, -13, "2023-02-28 00:00:00"},
        AddCase{"months_keep_the_time", at(2024, 1, 31, 10, 20, 30), UnidadeTempo::Mes, 1,
                "2024-02-29 10:20:30"},
        AddCase{"year_from_leap_day", at(2012, 2, 29), UnidadeTempo::Ano, 1, "2013-02-28 00:00:00"},
        AddCase{"year_from_leap_day_2024", at(2024, 2, 29), UnidadeTempo::Ano, 1, "2025-02-28 00:00:00"},
        AddCase{"four_years_from_leap_day", at(2012, 2, 29), UnidadeTempo::Ano, 4, "2016-02-29 00:00:00"},
        AddCase{"days_back_over_leap_day", at(2024, 3, 10), UnidadeTempo::Dia, -10, "2024-02-29 00:00:00"},
        AddCase{"two_weeks", at(2024, 1, 1), UnidadeTempo::Semana, 2, "2024-01-15 00:00:00"},
        AddCase{"five_hours", at(2024, 1, 1), UnidadeTempo::Hora, 5, "2024-01-01 05:00:00"},
        AddCase{"a_day_of_hours", at(2024, 1, 1), UnidadeTempo::Hora, 24, "2024-01-02 00:00:00"},
        AddCase{"minutes", at(2024, 1, 1), UnidadeTempo::Minuto, 1441, "2024-01-02 00:01:00"},
        AddCase{"one_second_back", at(2024, 1, 1), UnidadeTempo::Segundo, -1, "2023-12-31 23:59:59"},
        AddCase{"zero", at(2024, 1, 1, 1, 2, 3), UnidadeTempo::Dia, 0, "2024-01-01 01:02:03"},
        AddCase{"to_last_second", at(9999, 12, 31), UnidadeTempo::Segundo, 86399, "9999-12-31 23:59:59"},
        AddCase{"to_first_day", at(2000, 1, 1), UnidadeTempo::Ano, -1900, "0100-01-01 00:00:00"},
        AddCase{"to_last_month", at(100, 1, 31), UnidadeTempo::Mes, 118799, "9999-12-31 00:00:00"},
        AddCase{"past_last_day", at(9999, 12, 31, 23, 59, 59), UnidadeTempo::Segundo, 1, nullptr},
        AddCase{"before_first_day", at(100, 1, 1), UnidadeTempo::Segundo, -1, nullptr},
        AddCase{"before_first_month", at(100, 1, 1), UnidadeTempo::Mes, -1, nullptr},
        AddCase{"past_last_year", at(9999, 1, 1), UnidadeTempo::Ano, 1, nullptr},
        AddCase{"many_days", at(2024, 1, 1), UnidadeTempo::Dia, 9999999, nullptr},
        AddCase{"many_days_back", at(2024, 1, 1), UnidadeTempo::Dia, -9999999, nullptr},
        AddCase{"many_weeks", at(2024, 1, 1), UnidadeTempo::Semana, 9999999, nullptr},
        AddCase{"overflowing_seconds", at(2024, 1, 1), UnidadeTempo::Segundo, kMax64, nullptr},
        AddCase{"overflowing_days", at(2024, 1, 1), UnidadeTempo::Dia, kMax64, nullptr},
        AddCase{"overflowing_days_back", at(2024, 1, 1), UnidadeTempo::Dia, kMin64, nullptr},
        AddCase{"overflowing_months", at(2024, 1, 1), UnidadeTempo::Mes, kMin64, nullptr},
        AddCase{"overflowing_years", at(2024, 1, 1), UnidadeTempo::Ano, kMax64, nullptr},
        AddCase{"start_outside_range", at(99, 12, 31), UnidadeTempo::Dia, 1, nullptr}),
    [](const auto& caso) { return std::string(caso.param.name); });

// Every day of 2011-2013, at midnight and at a time of day: adding n days, hours or months and
// taking the difference in the same unit gives n back; a month step keeps the day or falls back to
// the month's last day.
TEST(DateAddExhaustive, RoundTripsWithDateDiff)
{
    // The steps straddle month lengths (28-31), year lengths (365, 366) and a four-year span
    // (1461).
    const std::int64_t steps[] = {-800, -366, -365, -31, -7, -1, 0, 1, 2, 28, 29, 30, 31, 59, 365, 366, 1461};
    for (sys_days d = sys_days{2011y / January / 1}; d <= sys_days{2013y / December / 31}; d += days{1}) {
        // Each day is tried at midnight and at 17:03, so steps must keep a nonzero time of day.
        for (const DataHora start : {DataHora{d}, DataHora{d + hours{17} + minutes{3}}}) {
            for (const std::int64_t n : steps) {
                const auto plusDays = dateAdd(UnidadeTempo::Dia, n, start);
                // From 2011-2013 every step stays inside the supported range, so a value is always
                // expected.
                ASSERT_TRUE(plusDays.has_value());
                ASSERT_EQ(dateDiff(UnidadeTempo::Dia, start, *plusDays), n) << show(start);
                ASSERT_EQ(plusDays->timeOfDay(), start.timeOfDay());
                ASSERT_EQ(dateDiff(UnidadeTempo::Hora, start, *dateAdd(UnidadeTempo::Hora, n, start)), n);
                const auto plusWeeks = dateAdd(UnidadeTempo::Semana, n, start);
                // A week step is exactly seven days, and it must count back as n weeks even though
                // week counts follow Sundays.
                ASSERT_EQ(dateDiff(UnidadeTempo::Dia, start, *plusWeeks), 7 * n);
                ASSERT_EQ(dateDiff(UnidadeTempo::Semana, start, *plusWeeks), n);

                const auto plusMonths = dateAdd(UnidadeTempo::Mes, n, start);
                ASSERT_TRUE(plusMonths.has_value());
                ASSERT_EQ(dateDiff(UnidadeTempo::Mes, start, *plusMonths), n) << show(start);
                ASSERT_EQ(plusMonths->timeOfDay(), start.timeOfDay());
                const auto target = plusMonths->date();
                // Day of month is the start's day cut to the target month's length, e.g. 31 Jan
                // 2013 + 1 month has last day 28, so the day is 28.
                const auto lastOfMonth = (target.year() / target.month() / last).day();
                ASSERT_EQ(target.day(), std::min(start.date().day(), lastOfMonth))
                    << show(start) << " + " << n;
            }
        }
    }
}

}  // namespace
}  // namespace zev

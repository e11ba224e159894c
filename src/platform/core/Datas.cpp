/*
 * Keeps dates and times as whole seconds on the system clock, within the years kFirstYear to
 * kLastYear. Text is read as a date with an optional time, using the day, month and year order
 * taken from the regional short-date format. Values are written back through QDate and QTime
 * formats. They are shifted or compared by the units named by the codes yyyy, m, ww, d, h, n and
 * s. Additions that overflow or leave the range give nothing, and differences saturate at the
 * int32 bounds.
 */
#include "platform/core/Datas.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <limits>

namespace zev {

using namespace std::chrono;

namespace {

// The range runs from the first second of 1 January of kFirstYear to 23:59:59 (86399 s) of 31
// December of kLastYear, both ends included.
constexpr sys_days kFirstDay = sys_days{year{kFirstYear} / January / 1};
constexpr sys_days kLastDay = sys_days{year{kLastYear} / December / 31};
constexpr sys_seconds kFirstPoint = kFirstDay;
constexpr sys_seconds kLastPoint = sys_seconds{kLastDay} + seconds{86399};

constexpr std::int64_t kSecondsPerDay = 86400;

bool inSupportedRange(sys_seconds point)
{
    return point >= kFirstPoint && point <= kLastPoint;
}

// Division rounding towards minus infinity (b > 0).
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // Truncating division rounds towards zero, so a negative quotient with a remainder is one too
    // high: -1/7 gives 0 and is corrected to -1.
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

std::int32_t clampToInt32(std::int64_t value)
{
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Out-of-range results saturate at the int32 bounds instead of wrapping.
    return static_cast<std::int32_t>(std::clamp(value, lo, hi));
}

// Days since 1970-01-01 of the point's date.
std::int64_t dayNumber(DataHora value)
{
    // Uses floor rather than truncation, so a point at 10:00 on 1969-12-31 still counts as day -1,
    // not day 0.
    return floor<days>(value.point()).time_since_epoch().count();
}

// Index of the Sunday-to-Saturday week holding the day; 1970-01-04 was a Sunday.
std::int64_t sundayWeekNumber(std::int64_t day)
{
    // Day 3 (Sunday 1970-01-04) gives 0. Day 2 (Saturday) gives floorDiv(-1, 7) = -1, where
    // truncating division would give 0 and merge the two weeks.
    return floorDiv(day - 3, 7);
}

// The order of day, month and year in a short-date format.
enum class FieldOrder { DayMonthYear, MonthDayYear, YearMonthDay };

FieldOrder fieldOrderOf(const QString& format)
{
    qsizetype dayAt = -1, monthAt = -1, yearAt = -1;
    bool quoted = false;
    // Takes the first unquoted d, M and y, treating text in single quotes as literal. 'dd/MM/yyyy'
    // puts them at 0, 3 and 6, giving DayMonthYear, and 'M/d/yyyy' gives MonthDayYear.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'd' && dayAt < 0)
            dayAt = i;
        if (c == u'M' && monthAt < 0)
            monthAt = i;
        if (c == u'y' && yearAt < 0)
            yearAt = i;
    }
    // A format lacking any of the three fields, or in an order like year-day-month, falls back to
    // day-month-year.
    if (dayAt < 0 || monthAt < 0 || yearAt < 0)
        return FieldOrder::DayMonthYear;
    if (yearAt < monthAt && monthAt < dayAt)
        return FieldOrder::YearMonthDay;
    if (monthAt < dayAt)
        return FieldOrder::MonthDayYear;
    return FieldOrder::DayMonthYear;
}

// A field of ASCII digits whose length lies in [minDigits, maxDigits].
std::optional<int> digitField(QStringView text, int minDigits, int maxDigits)
{
    // Accepts only ASCII digits. Signs, blanks and other Unicode digits reject the field, and the
    // callers' limit of 4 digits keeps value far from int overflow.
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<year_month_day> readDatePart(QStringView text, FieldOrder order)
{
    // Splits on '/' only, whatever separator the regional format itself prints.
    const auto fields = text.split(u'/');
    if (fields.size() != 3)
        return std::nullopt;
    int dayIndex = 0, monthIndex = 1, yearIndex = 2;
    if (order == FieldOrder::MonthDayYear) {
        monthIndex = 0;
        dayIndex = 1;
    } else if (order == FieldOrder::YearMonthDay) {
        yearIndex = 0;
        monthIndex = 1;
        dayIndex = 2;
    }
    const auto d = digitField(fields[dayIndex], 1, 2);
    const auto m = digitField(fields[monthIndex], 1, 2);
    // The year needs 3 or 4 digits, so a two-digit year such as '11' is refused rather than
    // expanded.
    const auto y = digitField(fields[yearIndex], 3, 4);
    if (!d || !m || !y)
        return std::nullopt;
    if (*y < kFirstYear || *y > kLastYear)
        return std::nullopt;
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // ok() rejects impossible days such as 31/04, or 29/02 in a non-leap year.
    if (!ymd.ok())
        return std::nullopt;
    return ymd;
}

// "H:mm" or "H:mm:ss" on the 24-hour clock, or the time in the regional long-time form.
std::optional<seconds> readTimePart(const QString& text, const ConfiguracaoRegional& regional)
{
    // The fixed forms are tried first. Minutes and seconds need exactly two digits, so '9:5' falls
    // through to the regional form.
    const auto fields = QStringView{text}.split(u':');
    if (fields.size() == 2 || fields.size() == 3) {
        const auto h = digitField(fields[0], 1, 2);
        const auto m = digitField(fields[1], 2, 2);
        const auto s = fields.size() == 3 ? digitField(fields[2], 2, 2) : std::optional<int>{0};
        if (h && m && s && *h < 24 && *m < 60 && *s < 60)
            return hours{*h} + minutes{*m} + seconds{*s};
    }
    const QTime regionalTime = QTime::fromString(text, regional.longTime);
    // Milliseconds the regional format may parse are dropped by the integer division.
    if (regionalTime.isValid())
        return seconds{regionalTime.msecsSinceStartOfDay() / 1000};
    return std::nullopt;
}

QDate toQDate(year_month_day ymd)
{
    return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day())));
}

std::optional<DataHora> addMonths(DataHora value, std::int64_t monthCount)
{
    // Beyond this no result can stay within the supported years, and the sums below cannot overflow.
    constexpr std::int64_t limit = std::int64_t{12} * (kLastYear - kFirstYear + 1);
    if (monthCount < -limit || monthCount > limit)
        return std::nullopt;
    const year_month_day ymd = value.date();
    // Counts months from year 0. January 2011 plus 13 gives 24132 + 0 + 13 = 24145, which floorDiv
    // splits into year 2012 and month 24145 - 24144 + 1 = 2.
    const std::int64_t total = std::int64_t{static_cast<int>(ymd.year())} * 12 +
                               (static_cast<unsigned>(ymd.month()) - 1) + monthCount;
    const std::int64_t targetYear = floorDiv(total, 12);
    if (targetYear < kFirstYear || targetYear > kLastYear)
        return std::nullopt;
    const year y{static_cast<int>(targetYear)};
    const month m{static_cast<unsigned>(total - targetYear * 12 + 1)};
    const day lastDay = year_month_day_last{y, month_day_last{m}}.day();
    // The day is clamped to the target month's length, so 31 January plus one month gives 28 or 29
    // February.
    const day d = std::min(ymd.day(), lastDay);
    return DataHora::fromDate(y / m / d, value.timeOfDay());
}

std::optional<DataHora> addSeconds(DataHora value, std::int64_t count, std::int64_t secondsPerUnit)
{
    std::int64_t delta = 0;
    std::int64_t result = 0;
    // The overflow builtins report count*secondsPerUnit or the sum overflowing instead of
    // wrapping. Either overflow, or a result outside the range, gives nothing.
    if (__builtin_mul_overflow(count, secondsPerUnit, &delta))
        return std::nullopt;
    if (__builtin_add_overflow(value.point().time_since_epoch().count(), delta, &result))
        return std::nullopt;
    const sys_seconds point{seconds{result}};
    if (!inSupportedRange(point))
        return std::nullopt;
    return DataHora{point};
}

std::int64_t unitSeconds(UnidadeTempo unit)
{
    switch (unit) {
    case UnidadeTempo::Semana:
        return 7 * kSecondsPerDay;
    case UnidadeTempo::Dia:
        return kSecondsPerDay;
    case UnidadeTempo::Hora:
        return 3600;
    case UnidadeTempo::Minuto:
        return 60;
    // Ano and Mes go through addMonths in dateAdd, so the shared return of 1 is meant for Segundo.
    case UnidadeTempo::Segundo:
    case UnidadeTempo::Ano:
    case UnidadeTempo::Mes:
        break;
    }
    return 1;
}

}  // namespace

DataHora DataHora::fromDate(year_month_day ymd, seconds timeOfDay)
{
    // No range check here: a date outside the supported years is stored as given.
    return DataHora{sys_seconds{sys_days{ymd}} + timeOfDay};
}

DataHora DataHora::fromDate(int y, unsigned m, unsigned d)
{
    return fromDate(year{y} / month{m} / day{d});
}

DataHora DataHora::today()
{
    // The local calendar date at midnight, with the clock time dropped.
    const QDate now = QDate::currentDate();
    return fromDate(now.year(), static_cast<unsigned>(now.month()), static_cast<unsigned>(now.day()));
}

year_month_day DataHora::date() const
{
    return year_month_day{floor<days>(m_point)};
}

seconds DataHora::timeOfDay() const
{
    // Always between 0 and 86399 seconds, because floor rounds down, also before 1970.
    return m_point - floor<days>(m_point);
}

DataHora DataHora::midnight() const
{
    return DataHora{floor<days>(m_point)};
}

std::optional<DataHora> readDate(const QString& text, const ConfiguracaoRegional& regional)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The date, then optionally blanks and a time of day.
    qsizetype blank = 0;
    // The date ends at the first blank. Everything after it, trimmed, must read as a time, so
    // '05/03/2011 xyz' fails as a whole.
    while (blank < trimmed.size() && !trimmed.at(blank).isSpace())
        ++blank;
    const auto ymd = readDatePart(QStringView{trimmed}.left(blank), fieldOrderOf(regional.shortDate));
    if (!ymd)
        return std::nullopt;
    seconds timeOfDay{0};
    if (blank < trimmed.size()) {
        const auto time = readTimePart(trimmed.mid(blank).trimmed(), regional);
        if (!time)
            return std::nullopt;
        timeOfDay = *time;
    }
    return DataHora::fromDate(*ymd, timeOfDay);
}

bool readsAsDate(const QString& text, const ConfiguracaoRegional& regional)
{
    return readDate(text, regional).has_value();
}

QString shortDateText(DataHora value, const ConfiguracaoRegional& regional)
{
    return toQDate(value.date()).toString(regional.shortDate);
}

QString generalDateText(DataHora value, const ConfiguracaoRegional& regional)
{
    QString text = shortDateText(value, regional);
    const auto timeOfDay = value.timeOfDay();
    // A midnight value prints the date alone, and any other time is appended after one blank in
    // the long-time format.
    if (timeOfDay != seconds{0}) {
        // timeOfDay stays below 86400, so the milliseconds stay below 86,400,000 and fit in an
        // int.
        const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(timeOfDay.count()) * 1000);
        text += u' ' + time.toString(regional.longTime);
    }
    return text;
}

std::optional<UnidadeTempo> unitFromCode(const QString& code)
{
    // Compared case-insensitively, so 'M' also means month; minutes use 'n'.
    const QString c = code.toLower();
    if (c == u"yyyy")
        return UnidadeTempo::Ano;
    if (c == u"m")
        return UnidadeTempo::Mes;
    if (c == u"ww")
        return UnidadeTempo::Semana;
    if (c == u"d")
        return UnidadeTempo::Dia;
    if (c == u"h")
        return UnidadeTempo::Hora;
    if (c == u"n")
        return UnidadeTempo::Minuto;
    if (c == u"s")
        return UnidadeTempo::Segundo;
    return std::nullopt;
}

std::int32_t dateDiff(UnidadeTempo unit, DataHora first, DataHora second)
{
    const std::int64_t t1 = first.point().time_since_epoch().count();
    const std::int64_t t2 = second.point().time_since_epoch().count();
    switch (unit) {
    case UnidadeTempo::Ano:
        // Years and months count calendar boundaries crossed, not elapsed time: 31 December 2010
        // to 1 January 2011 gives 1 for both.
        return clampToInt32(std::int64_t{static_cast<int>(second.date().year())} -
                            static_cast<int>(first.date().year()));
    case UnidadeTempo::Mes: {
        const auto a = first.date();
        const auto b = second.date();
        const std::int64_t years = std::int64_t{static_cast<int>(b.year())} - static_cast<int>(a.year());
        const std::int64_t months =
            std::int64_t{static_cast<unsigned>(b.month())} - static_cast<unsigned>(a.month());
        return clampToInt32(years * 12 + months);
    }
    case UnidadeTempo::Semana:
        // Counts Sundays crossed: a Saturday to the following Sunday gives 1, while Sunday to
        // Saturday of the same week gives 0.
        return clampToInt32(sundayWeekNumber(dayNumber(second)) - sundayWeekNumber(dayNumber(first)));
    case UnidadeTempo::Dia:
        return clampToInt32(dayNumber(second) - dayNumber(first));
    case UnidadeTempo::Hora:
        // Also counts boundaries: 10:59:59 to 11:00:00 gives 1 hour.
        return clampToInt32(floorDiv(t2, 3600) - floorDiv(t1, 3600));
    case UnidadeTempo::Minuto:
        return clampToInt32(floorDiv(t2, 60) - floorDiv(t1, 60));
    case UnidadeTempo::Segundo: {
        std::int64_t difference = 0;
        // On overflow the result saturates by the sign of the true difference, which the
        // comparison still gives correctly.
        if (__builtin_sub_overflow(t2, t1, &difference))
            return t2 > t1 ? std::numeric_limits<std::int32_t>::max()
                           : std::numeric_limits<std::int32_t>::min();
        return clampToInt32(difference);
    }
    }
    return 0;
}

std::optional<DataHora> dateAdd(UnidadeTempo unit, std::int64_t count, DataHora value)
{
    // The start must lie in the range; each helper checks its result again.
    if (!inSupportedRange(value.point()))
        return std::nullopt;
    switch (unit) {
    case UnidadeTempo::Ano: {
        constexpr std::int64_t limit = kLastYear - kFirstYear + 1;
        // Bounded here before count * 12, which could overflow for huge counts before addMonths
        // applies its own limit.
        if (count < -limit || count > limit)
            return std::nullopt;
        return addMonths(value, count * 12);
    }
    case UnidadeTempo::Mes:
        return addMonths(value, count);
    case UnidadeTempo::Semana:
    case UnidadeTempo::Dia:
    case UnidadeTempo::Hora:
    case UnidadeTempo::Minuto:
    case UnidadeTempo::Segundo:
        return addSeconds(value, count, unitSeconds(unit));
    }
    return std::nullopt;
}

}  // namespace zev

// Dates with a time of day, their reading and writing under the regional settings, and the calendar
// difference and addition services. Valid dates run from 01/01/100 to 31/12/9999.
#pragma once

#include "platform/core/Regional.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

namespace zev {

// A local date and time of day, to the second.
class DataHora {
  public:
    constexpr DataHora() = default;
    constexpr explicit DataHora(std::chrono::sys_seconds point) : m_point(point) {}
    // A date at midnight; the caller passes a valid date (ymd.ok()).
    static DataHora fromDate(std::chrono::year_month_day ymd, std::chrono::seconds timeOfDay = {});
    static DataHora fromDate(int year, unsigned month, unsigned day);
    // Today at midnight, local time.
    static DataHora today();

    constexpr std::chrono::sys_seconds point() const { return m_point; }
    std::chrono::year_month_day date() const;
    std::chrono::seconds timeOfDay() const;  // [0, 86399]
    // The same day at midnight.
    DataHora midnight() const;

    constexpr auto operator<=>(const DataHora&) const = default;

  private:
    std::chrono::sys_seconds m_point{};
};

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// "dd/mm/yyyy" (day and month of one or two digits, year of three or four, blanks around) that is a
// valid calendar date in [01/01/100, 31/12/9999]. The fields follow the order of the short-date
// setting: month first under "MM/dd/yyyy", year first under "yyyy/MM/dd"; the separator is always
// "/". The date may be followed by blanks and a time of day, "H:mm" or "H:mm:ss" on the 24-hour
// clock or in the long-time form of the settings, so that the general date text reads back.
// A time alone, a two-digit year and any other text are no date.
std::optional<DataHora> readDate(const QString& text, const ConfiguracaoRegional& regional);
bool readsAsDate(const QString& text, const ConfiguracaoRegional& regional);

// The date under the short-date setting.
QString shortDateText(DataHora value, const ConfiguracaoRegional& regional);
// The general date text: the short date, then a blank and the long time when not midnight.
QString generalDateText(DataHora value, const ConfiguracaoRegional& regional);

enum class UnidadeTempo { Ano, Mes, Semana, Dia, Hora, Minuto, Segundo };

// "yyyy", "m", "ww", "d", "h", "n", "s", in either letter case; nothing for any other code.
std::optional<UnidadeTempo> unitFromCode(const QString& code);

// The calendar difference from first to second, positive when second is later, as a signed 32-bit
// count; a count beyond that range is clamped to it.
//   Ano, Mes: year and month boundaries crossed (days and times ignored);
//   Semana: Sundays after the first date's day, up to and including the second's;
//   Dia: midnights crossed; Hora, Minuto, Segundo: boundaries of that unit crossed.
std::int32_t dateDiff(UnidadeTempo unit, DataHora first, DataHora second);

// The date moved by count units. Months and years are calendar steps that keep the day of the month
// or fall back to the month's last day; the others are exact durations. Nothing when the result
// leaves [01/01/100, 31/12/9999], when the start lies outside it, or when the count is too large.
std::optional<DataHora> dateAdd(UnidadeTempo unit, std::int64_t count, DataHora value);

}  // namespace zev

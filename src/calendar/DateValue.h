#pragma once

#include <chrono>
#include <cstdint>

// A date value as the settings files and the pickers carry it: days since
// 1899-12-30, the fraction being the time of day. Before that day the
// fraction is subtracted (-1.25 is 1899-12-29 06:00), so the day of a value
// is always its whole part truncated toward zero.
using TDateTime = double;

// A whole day on the same scale as TDateTime.
using DaySerial = std::int32_t;

inline constexpr DaySerial MinDaySerial = -693593;  // 0001-01-01
inline constexpr DaySerial MaxDaySerial = 2958465;  // 9999-12-31

struct CivilDate {
    int year = 0;   // 1..9999
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The conversion truncates toward zero, as the day of a value wants.
inline DaySerial DayOf(TDateTime value) { return static_cast<DaySerial>(value); }
double TimeOfDay(TDateTime value);
// The value of `day` carrying the time of day of `timeSource`.
TDateTime WithDay(TDateTime timeSource, DaySerial day);
// True for a finite value whose day lies in 0001-01-01..9999-12-31.
bool IsValidDateValue(TDateTime value);

bool IsValidCivilDate(int year, int month, int day);

namespace date_detail {
inline constexpr DaySerial UnixEpochSerial = 25569;  // 1970-01-01

constexpr std::chrono::sys_days ToSysDays(DaySerial day)
{
    return std::chrono::sys_days{std::chrono::days{day - UnixEpochSerial}};
}
}  // namespace date_detail

// Precondition: IsValidCivilDate(year, month, day). Constant, so that rule
// tables can hold their dates as days.
constexpr DaySerial EncodeDate(int year, int month, int day)
{
    const std::chrono::sys_days d{std::chrono::year_month_day{
        std::chrono::year{year}, std::chrono::month{unsigned(month)}, std::chrono::day{unsigned(day)}}};
    return static_cast<DaySerial>(d.time_since_epoch().count()) + date_detail::UnixEpochSerial;
}

constexpr CivilDate DecodeDate(DaySerial day)
{
    const std::chrono::year_month_day ymd{date_detail::ToSysDays(day)};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

// 1 = Sunday .. 7 = Saturday.
constexpr int DayOfWeek(DaySerial day)
{
    return int(std::chrono::weekday{date_detail::ToSysDays(day)}.c_encoding()) + 1;
}

// Sets of weekdays are bit masks: bit (1 << w) for weekday w = 1 (Sunday) .. 7.
constexpr std::uint8_t WeekdayBit(int weekday) { return std::uint8_t(1u << weekday); }
inline constexpr std::uint8_t AllWeekdays = 0xFE;

/*
 * Moves a day serial by calendar units and works out month ends. Days and weeks are plain
 * arithmetic on the serial, while months and years go through year, month and day and back. Steps
 * that leave the supported calendar return nothing.
 */
#include "CalendarStep.h"

#include <algorithm>

namespace {

bool InCalendar(long long day) { return day >= MinDaySerial && day <= MaxDaySerial; }

int DaysInMonth(int year, int month)
{
    using namespace std::chrono;
    return int(unsigned(year_month_day_last{std::chrono::year{year}, month_day_last{std::chrono::month{unsigned(month)}}}.day()));
}

}  // namespace

std::optional<DaySerial> AddCalendarUnits(DaySerial from, long long n, CalendarUnit unit)
{
    // Far beyond the calendar either way; keeps the products below in range.
    constexpr long long Limit = 10'000'000;
    if (n > Limit || n < -Limit) return std::nullopt;
    switch (unit) {
    case CalendarUnit::Days:
    case CalendarUnit::Weeks: {
        const long long day = from + n * (unit == CalendarUnit::Weeks ? 7 : 1);
        if (!InCalendar(day)) return std::nullopt;
        return DaySerial(day);
    }
    case CalendarUnit::Months:
    case CalendarUnit::Years: {
        const CivilDate date = DecodeDate(from);
        // Months are counted from year 0 with January as 0, so crossing a year needs no special
        // case: 2024-01 minus one month is 24287, which splits into year 2023 and month 12.
        const long long months = date.year * 12LL + (date.month - 1) + n * (unit == CalendarUnit::Years ? 12 : 1);
        const long long year = months / 12;  // months >= 0 whenever the year is in range
        if (months < 0 || year < 1 || year > 9999) return std::nullopt;
        const int month = int(months % 12) + 1;
        // Clamped before encoding, since EncodeDate needs a date that exists: 2024-01-31 plus one
        // month takes day 29.
        const int day = std::min(date.day, DaysInMonth(int(year), month));
        return EncodeDate(int(year), month, day);
    }
    }
    return std::nullopt;
}

DaySerial LastDayOfMonth(DaySerial day)
{
    const CivilDate date = DecodeDate(day);
    return EncodeDate(date.year, date.month, DaysInMonth(date.year, date.month));
}

bool SameMonth(DaySerial a, DaySerial b)
{
    const CivilDate first = DecodeDate(a), second = DecodeDate(b);
    return first.year == second.year && first.month == second.month;
}

#include "PeriodEnd.h"

std::optional<DaySerial> PeriodEnd(DaySerial event, long long n, CalendarUnit unit)
{
    if (unit == CalendarUnit::Days || unit == CalendarUnit::Weeks || n == 0) return AddCalendarUnits(event, n, unit);
    if (event >= MaxDaySerial) return std::nullopt;
    const DaySerial first = event + 1;
    const long long months = unit == CalendarUnit::Years ? n * 12 : n;  // n within an int: no overflow
    if (DecodeDate(first).day == 1) {
        const std::optional<DaySerial> lastMonth = AddCalendarUnits(first, months - 1, CalendarUnit::Months);
        if (!lastMonth) return std::nullopt;
        return LastDayOfMonth(*lastMonth);
    }
    // The step lands on the month's last day when the month is too short for
    // the first day's number: then the period ends there.
    const std::optional<DaySerial> matching = AddCalendarUnits(first, months, CalendarUnit::Months);
    if (!matching) return std::nullopt;
    if (DecodeDate(*matching).day != DecodeDate(first).day) return *matching;
    return *matching - 1;
}

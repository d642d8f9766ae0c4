#pragma once

#include "DateValue.h"

#include <optional>

// Steps by the calendar, as a date is moved by days, weeks, months or years.
enum class CalendarUnit { Days, Weeks, Months, Years };

// The day `n` units after `from` (before it for n < 0). Months and years
// land on the same day of the month, or on the month's last day when it has
// none (01-31 + 1 month = 02-28, 02-29 in a leap year; 2024-02-29 + 1 year =
// 2025-02-28). Nothing when the day lies outside 0001-01-01..9999-12-31.
std::optional<DaySerial> AddCalendarUnits(DaySerial from, long long n, CalendarUnit unit);

// The last day of the month of `day`.
DaySerial LastDayOfMonth(DaySerial day);

// True when both days lie in the same month of the same year.
bool SameMonth(DaySerial a, DaySerial b);

/*
 * Splits, joins and checks date values whose fraction grows away from zero on both sides.
 */
#include "DateValue.h"

#include <chrono>
#include <cmath>

using namespace std::chrono;

double TimeOfDay(TDateTime value) { return std::fabs(value - std::trunc(value)); }

TDateTime WithDay(TDateTime timeSource, DaySerial day)
{
    const double time = std::isfinite(timeSource) ? TimeOfDay(timeSource) : 0.0;
    // Day -1 at 06:00 is -1.25; adding the time would give -0.75, which truncates to day 0.
    return day >= 0 ? day + time : day - time;
}

bool IsValidDateValue(TDateTime value)
{
    if (!std::isfinite(value)) return false;
    const double whole = std::trunc(value);
    return whole >= MinDaySerial && whole <= MaxDaySerial;
}

bool IsValidCivilDate(int year, int month, int day)
{
    // Ranges come first because chrono's month and day cannot hold every int; ok() then rejects
    // dates such as 30 February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    return year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                          std::chrono::day{unsigned(day)}}.ok();
}

/*
 * Tests a day against the fixed rules and lists a year's holidays from them. Both paths build one
 * HolidayYear and pass it with each row to HolidayRuleDay, checking HoldsIn first because that
 * function requires it. The equinox days those rows use are computed here from the Julian days of
 * the equinoxes.
 */
#include "Holidays.h"

#include "FixedHolidayRules.h"
#include "Julius.h"

#include <algorithm>

bool FallsOnSunday(int year, int month, int day)
{
    return year >= 1973 && DayOfWeek(EncodeDate(year, month, day)) == 1;
}

int VernalEquinoxDay(int year) { return JulianDayToDate(VernalEquinox(year)).day; }

int AutumnalEquinoxDay(int year) { return JulianDayToDate(AutumnalEquinox(year)).day; }

bool IsHoliday(TDateTime date)
{
    const CivilDate d = DecodeDate(DayOf(date));
    const HolidayYear year(d.year);
    return std::any_of(FixedHolidayRules.begin(), FixedHolidayRules.end(), [&](const HolidayRule& rule) {
        return rule.month == d.month && rule.HoldsIn(d.year) && HolidayRuleDay(rule, year) == d.day;
    });
}

void FixedHolidaysOfYear(int year, std::vector<DaySerial>& out)
{
    const auto first = out.size();
    const HolidayYear context(year);
    for (const HolidayRule& rule : FixedHolidayRules) {
        if (!rule.HoldsIn(year)) continue;
        if (const int day = HolidayRuleDay(rule, context)) out.push_back(context.Day(rule.month, day));
    }
    // Sorting puts repeats side by side, as std::unique needs, when two rows give the same day.
    // Starting at `first` leaves the caller's earlier entries alone.
    std::sort(out.begin() + first, out.end());
    out.erase(std::unique(out.begin() + first, out.end()), out.end());
}

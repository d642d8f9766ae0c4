/*
 * Tests and lists holidays by walking the fixed rule table. Both paths get a rule's day from
 * HolidayRuleDay with one HolidayYear per call, so a single test and a year's list follow the same
 * rows.
 */
#include "FixedHolidays.h"

#include "FixedHolidayRules.h"

#include <algorithm>

namespace {

constexpr int FirstSubstituteYear = [] {
    int first = OpenEnded;
    for (const HolidayRule& rule : FixedHolidayRules)
        if (rule.derivation == Derivation::DayAfterIfSunday) first = std::min<int>(first, rule.firstYear);
    return first;
}();

}  // namespace

bool FallsOnSunday(int year, int month, int day)
{
    return year >= FirstSubstituteYear && DayOfWeek(EncodeDate(year, month, day)) == 1;
}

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
        // A zero day means the rule yields none this year, so it must not reach the list.
        if (const int day = HolidayRuleDay(rule, context)) out.push_back(context.Day(rule.month, day));
    }
    // The table is not in date order, hence the sort; starting at `first` leaves the caller's
    // earlier entries alone.
    std::sort(out.begin() + first, out.end());
    out.erase(std::unique(out.begin() + first, out.end()), out.end());
}

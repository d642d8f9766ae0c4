#include "CurrentLawHolidays.h"

#include "CurrentLawHolidayRules.h"
#include "HolidayIndex.h"

#include <algorithm>

namespace {

bool Within(DaySerial day, const DerivedDayRule& rule)
{
    return day >= EncodeDate(rule.from.year, rule.from.month, rule.from.day) &&
           day <= EncodeDate(rule.to.year, rule.to.month, rule.to.day);
}

}  // namespace

void CurrentLawHolidaysOfYear(int year, std::vector<DaySerial>& out)
{
    // First the holidays themselves, then the days they make days off.
    const HolidayYear context(year);
    std::vector<DaySerial> holidays;
    for (const HolidayRule& rule : CurrentLawHolidayRules)
        if (rule.HoldsIn(year)) holidays.push_back(context.Day(rule.month, HolidayRuleDay(rule, context)));
    std::sort(holidays.begin(), holidays.end());
    holidays.erase(std::unique(holidays.begin(), holidays.end()), holidays.end());
    const auto isHoliday = [&](DaySerial day) { return std::binary_search(holidays.begin(), holidays.end(), day); };

    std::vector<DaySerial> substitutes;
    for (DaySerial holiday : holidays) {
        if (DayOfWeek(holiday) != 1) continue;
        for (const DerivedDayRule& rule : CurrentLawDerivedDays) {
            if (!Within(holiday, rule)) continue;
            if (rule.kind == DerivedDayKind::NextDayAfterSundayHoliday) substitutes.push_back(holiday + 1);
            if (rule.kind == DerivedDayKind::NextNonHolidayAfterSundayHoliday) {
                DaySerial day = holiday + 1;
                while (isHoliday(day)) ++day;
                substitutes.push_back(day);
            }
        }
    }
    const auto isSubstitute = [&](DaySerial day) { return std::find(substitutes.begin(), substitutes.end(), day) != substitutes.end(); };

    std::vector<DaySerial> between;
    for (std::size_t i = 1; i < holidays.size(); ++i) {
        if (holidays[i] - holidays[i - 1] != 2) continue;
        const DaySerial day = holidays[i - 1] + 1;
        for (const DerivedDayRule& rule : CurrentLawDerivedDays) {
            if (!Within(day, rule)) continue;
            if (rule.kind == DerivedDayKind::BetweenHolidays ||
                (rule.kind == DerivedDayKind::BetweenHolidaysNoSunday && DayOfWeek(day) != 1 && !isSubstitute(day)))
                between.push_back(day);
        }
    }

    const auto first = out.size();
    out.insert(out.end(), holidays.begin(), holidays.end());
    out.insert(out.end(), substitutes.begin(), substitutes.end());
    out.insert(out.end(), between.begin(), between.end());
    std::sort(out.begin() + first, out.end());
    out.erase(std::unique(out.begin() + first, out.end()), out.end());
}

bool IsCurrentLawHoliday(TDateTime date) { return HolidayIndex::CurrentLaw().Contains(DayOf(date)); }

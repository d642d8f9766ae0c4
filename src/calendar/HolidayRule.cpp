/*
 * Works out on which day of a month a rule row makes a holiday in a given year. HolidayYear
 * prepares the month starts and equinox days; HolidayRuleDay uses them to find the named day from
 * the row's shape, then shifts, keeps or rejects it by the derivation. A result of 0 means no
 * holiday.
 */
#include "HolidayRule.h"

#include "EquinoxDays.h"

HolidayYear::HolidayYear(int year)
    : year(year), vernalDay(VernalEquinoxDay(year)), autumnalDay(AutumnalEquinoxDay(year))
{
    for (int month = 1; month <= 12; ++month) {
        monthStart[month] = EncodeDate(year, month, 1);
        monthStartWeekday[month] = DayOfWeek(monthStart[month]);
    }
}

int NthMondayDay(int n, int weekdayOfFirst)
{
    // A 1st on Wednesday (4) gives 10 - 4 = 6, so the second Monday is 6 + 7 = 13; a 1st on Monday
    // (2) gives 3 - 2 = 1.
    const int firstMonday = weekdayOfFirst <= 2 ? 3 - weekdayOfFirst : 10 - weekdayOfFirst;  // [1, 7]
    return firstMonday + 7 * (n - 1);
}

int HolidayRuleDay(const HolidayRule& rule, const HolidayYear& year)
{
    int day = rule.dayOrN;
    switch (rule.shape) {
    case DayShape::FixedDay: break;
    case DayShape::NthMonday: day = NthMondayDay(rule.dayOrN, year.Weekday(rule.month, 1)); break;
    case DayShape::VernalEquinoxDay: day = year.vernalDay; break;
    case DayShape::AutumnalEquinoxDay: day = year.autumnalDay; break;
    }
    switch (rule.derivation) {
    case Derivation::Itself: return day;
    case Derivation::DayAfterIfSunday:
        return year.Weekday(rule.month, day) == 1 ? day + 1 : 0;
    case Derivation::OnWeekdays:
        return (rule.weekdays & WeekdayBit(year.Weekday(rule.month, day))) ? day : 0;
    }
    return 0;
}

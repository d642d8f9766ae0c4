#pragma once

#include "DateValue.h"

#include <array>
#include <cstdint>

// One row of a holiday rule table: which day of a month a rule names, how
// the holiday follows from that day, and the years in which the row holds.

enum class DayShape : std::uint8_t {
    FixedDay,            // day `dayOrN` of the month
    NthMonday,           // the `dayOrN`-th Monday of the month (2 or 3)
    VernalEquinoxDay,    // the day of the vernal equinox (March)
    AutumnalEquinoxDay,  // the day of the autumnal equinox (September)
};

enum class Derivation : std::uint8_t {
    Itself,            // the named day is the holiday
    DayAfterIfSunday,  // the next day, when the named day falls on a Sunday
    OnWeekdays,        // the named day, but only on the weekdays of `weekdays`
};

inline constexpr std::int16_t OpenEnded = 9999;

struct HolidayRule {
    std::uint8_t month;
    DayShape shape;
    std::uint8_t dayOrN;
    std::int16_t firstYear;
    std::int16_t lastYear = OpenEnded;
    Derivation derivation = Derivation::Itself;
    std::uint8_t weekdays = 0;  // bit (1 << n) for weekday number n, with OnWeekdays

    constexpr bool HoldsIn(int year) const { return year >= firstYear && year <= lastYear; }
};

// The two sets of rows: the program's fixed rules and the law as amended to date.
enum class HolidayRuleSet { Fixed, CurrentLaw };

// A holiday with its name (UTF-8), as the rules name it.
struct NamedHoliday {
    DaySerial day;
    const char* name;
};

// What every row needs of one year, worked out once for all the rows.
struct HolidayYear {
    explicit HolidayYear(int year);

    DaySerial Day(int month, int day) const { return monthStart[month] + day - 1; }
    int Weekday(int month, int day) const { return (monthStartWeekday[month] + day - 2) % 7 + 1; }

    int year;
    int vernalDay;    // day of March
    int autumnalDay;  // day of September
    std::array<DaySerial, 13> monthStart{};  // [1..12]
    std::array<int, 13> monthStartWeekday{};  // [1..12], 1 = Sunday
};

// Day of the rule's month on which the rule makes a holiday in that year, or
// 0 when it makes none. Precondition: rule.HoldsIn(year.year).
int HolidayRuleDay(const HolidayRule& rule, const HolidayYear& year);

// Day of month of the n-th Monday, from the weekday number of the 1st.
int NthMondayDay(int n, int weekdayOfFirst);

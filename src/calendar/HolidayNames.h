#pragma once

#include "HolidayRule.h"

#include <vector>

// The names of holidays under either rule set.

// The fixed rules name a day as the law does where the law makes it a
// holiday too, and 休日 where only the fixed rules make it one.
inline constexpr const char* FixedRulesOnlyName = "休日";

// Every holiday of `year` under the rule set, ascending, with its name.
void NamedHolidaysOfYear(HolidayRuleSet rules, int year, std::vector<NamedHoliday>& out);

// Names days one after another, working out each year once: for long
// ascending walks. Not for sharing between threads.
class HolidayNamer {
public:
    explicit HolidayNamer(HolidayRuleSet rules) : rules_(rules) {}
    // The name of the holiday on `day`, or null when the day is none.
    const char* NameOf(DaySerial day);

private:
    HolidayRuleSet rules_;
    int year_ = 0;
    std::vector<NamedHoliday> holidays_;
};

#pragma once

#include "IcsCalendar.h"
#include "calendar/HolidayTable.h"

class DayCounter;

#include <functional>
#include <vector>

// The days a calendar file of the count gives: every holiday and listed day
// of the period, also one on an excluded weekday (under its holiday's name
// there, not the weekday's), and the days taken out only for their weekday
// when asked for. Calendar programs show weekends themselves, so those are
// left out by default.
struct IcsDaysOptions {
    bool withWeekdays = false;
};

// The days from `first` to `last`, both included, ascending, one per day:
// a holiday under its name, else a listed day, else an excluded weekday.
std::vector<IcsDay> IcsDaysOf(const ExclusionSettings& settings, DaySerial first, DaySerial last,
                              const IcsDaysOptions& options = {});

// The same handed to `take` one by one, for a file written as it goes.
void ForEachIcsDay(const ExclusionSettings& settings, DaySerial first, DaySerial last, const IcsDaysOptions& options,
                   const std::function<void(const IcsDay&)>& take);
// The same under a counter built already (one with days beside the list).
void ForEachIcsDay(const DayCounter& counter, DaySerial first, DaySerial last, const IcsDaysOptions& options,
                   const std::function<void(const IcsDay&)>& take);

// The holidays of the years by a rule set, each under its name.
std::vector<IcsDay> IcsHolidaysOf(HolidayRuleSet rules, int firstYear, int lastYear);

// The calendar's title the windows offer: 「ゼンダリ 2027年」, or the two
// years of a period that runs over a new year.
QString DefaultIcsTitle(int firstYear, int lastYear);

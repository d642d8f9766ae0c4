/*
 * Lists a year's holidays with their names and looks up the name of a single day. Under the
 * current law, days and names come together; under the fixed rules, a day borrows the law's name
 * where both have it. HolidayNamer keeps the list of the last year asked for, and its binary
 * search relies on that list being ascending.
 */
#include "HolidayNames.h"

#include "CurrentLawHolidays.h"
#include "FixedHolidays.h"

#include <algorithm>

void NamedHolidaysOfYear(HolidayRuleSet rules, int year, std::vector<NamedHoliday>& out)
{
    if (rules == HolidayRuleSet::CurrentLaw) {
        CurrentLawNamedHolidaysOfYear(year, out);
        return;
    }
    std::vector<NamedHoliday> law;
    CurrentLawNamedHolidaysOfYear(year, law);
    std::vector<DaySerial> days;
    FixedHolidaysOfYear(year, days);
    for (DaySerial day : days) {
        const auto same = std::find_if(law.begin(), law.end(), [day](const NamedHoliday& h) { return h.day == day; });
        out.push_back({day, same != law.end() ? same->name : FixedRulesOnlyName});
    }
}

const char* HolidayNamer::NameOf(DaySerial day)
{
    const int year = DecodeDate(day).year;
    // Valid years start at 1, so the initial 0 makes the first call fill the list.
    if (year != year_) {
        holidays_.clear();
        NamedHolidaysOfYear(rules_, year, holidays_);
        year_ = year;
    }
    const auto found = std::lower_bound(holidays_.begin(), holidays_.end(), day,
                                        [](const NamedHoliday& h, DaySerial d) { return h.day < d; });
    return found != holidays_.end() && found->day == day ? found->name : nullptr;
}

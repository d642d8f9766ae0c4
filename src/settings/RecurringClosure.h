#pragma once

#include "ExclusionSettings.h"

#include <QString>

#include <vector>

// A closure that comes back every year on the same days, from one month and
// day to another; a span whose end comes before its start in the year runs
// over the new year (12/29 to 1/3).
struct RecurringClosure {
    int fromMonth = 1, fromDay = 1;
    int toMonth = 1, toDay = 1;

    bool CrossesNewYear() const { return toMonth * 100 + toDay < fromMonth * 100 + fromDay; }
    // True for a month and day that the span holds.
    bool Holds(int month, int day) const;
};

struct ClosurePreset {
    QString name;
    RecurringClosure span;
};

// The closures that users ask for most, in the order they are offered.
const std::vector<ClosurePreset>& ClosurePresets();

// True when month/day names a day that some year has (2/29 included).
bool IsValidMonthDay(int month, int day);

// Every day of the years firstYear..lastYear (1..9999) that the closure
// holds, ascending. A span over the new year gives both its ends in each
// year: 1/1..1/3 and 12/29..12/31.
std::vector<DaySerial> ClosureDays(const RecurringClosure& closure, int firstYear, int lastYear);

struct ClosureOutcome {
    int added = 0;      // new dates now in the list
    int skipped = 0;    // days that were listed already
    int roomLeft = 0;   // free places before the change
    bool fits = true;   // false: nothing was added, as the new days would overfill the list
};

// Adds the days to the excluded dates, skipping those already listed and
// keeping the list ascending and unique. When the new days would take the
// list past MaxExcludedDates, nothing changes.
ClosureOutcome AddClosureDays(ExclusionSettings& settings, const std::vector<DaySerial>& days);

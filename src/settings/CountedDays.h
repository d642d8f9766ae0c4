#pragma once

#include "ExclusionSettings.h"

// The date a number of counted days away: a counted day is one that the
// count does not take out under the same settings.

enum class CountedDayStatus {
    Found,
    OutOfRange,     // the day would lie outside 0001-01-01..9999-12-31
    NoCountedDay,   // the settings take out every day (every weekday excluded)
};

struct CountedDayResult {
    CountedDayStatus status;
    DaySerial day = 0;  // with Found
};

// The n-th counted day after `from` when n > 0, the |n|-th counted day
// before it when n < 0, and `from` itself when n == 0. For n > 0 the count
// from `from` to the result is n and the result is a counted day. Takes
// the count's tables and a binary search, never a walk over the days.
// Precondition: `from` is a day of years 1..9999.
CountedDayResult CountedDayFrom(DaySerial from, long long n, const ExclusionSettings& settings);

#pragma once

#include "settings/ExclusionSettings.h"

// The date that lies a number of counted days away from another, where a
// counted day is one the count would not take out under the same settings.
enum class DateStepStatus {
    Found,
    NoCountedDay,  // every weekday is excluded
    OutOfRange,    // the day would lie outside 0001-01-01..9999-12-31
};

struct DateStep {
    DateStepStatus status = DateStepStatus::Found;
    DaySerial day = 0;
};

// For n > 0 the n-th counted day after the day of `from`, for n < 0 the
// |n|-th counted day before it, for n = 0 the day itself. So for n > 0,
// CountRemainingDays(from, result) is n and the result is a counted day.
// A binary search on the count's tables, never a walk over the days.
DateStep CountedDayFrom(TDateTime from, int n, const ExclusionSettings& settings);

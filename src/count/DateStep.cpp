#include "DateStep.h"

#include "DayBreakdown.h"

DateStep CountedDayFrom(TDateTime from, int n, const ExclusionSettings& settings)
{
    const DaySerial start = DayOf(from);
    if (n == 0) return {DateStepStatus::Found, start};

    // Counted days from the start of the calendar up to and including a
    // day, from the count's tables: the breakdown of the whole range.
    const DayBreakdown range(MinDaySerial - 1, MaxDaySerial, settings);
    if (range.Count() == 0) return {DateStepStatus::NoCountedDay};
    const auto countedUpTo = [&range](DaySerial day) { return (day - range.Earlier()) - range.RemovedUpTo(day); };

    // The result is the first day on which that running count reaches the
    // target: n more than at `start`, or |n| - 1 fewer than the day before it.
    const long long target = n > 0 ? (long long)countedUpTo(start) + n : (long long)countedUpTo(start - 1) + n + 1;
    if (target < 1 || target > range.Count()) return {DateStepStatus::OutOfRange};
    DaySerial low = n > 0 ? start + 1 : MinDaySerial, high = n > 0 ? MaxDaySerial : start - 1;
    while (low < high) {
        const DaySerial middle = low + (high - low) / 2;
        if (countedUpTo(middle) >= target)
            high = middle;
        else
            low = middle + 1;
    }
    return {DateStepStatus::Found, low};
}

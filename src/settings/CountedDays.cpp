#include "CountedDays.h"

#include "DayBreakdown.h"

CountedDayResult CountedDayFrom(DaySerial from, long long n, const ExclusionSettings& settings)
{
    // Counted days from the start of the range up to and including a day.
    const DayBreakdown range(MinDaySerial - 1, MaxDaySerial, settings);
    const auto countedUpTo = [&range](DaySerial day) {
        return (long long)(day - range.Earlier()) - range.RemovedUpTo(day);
    };
    if (range.Count() == 0) return {CountedDayStatus::NoCountedDay};
    if (n == 0) return {CountedDayStatus::Found, from};
    if (n > range.Count() || n < -(long long)range.Count()) return {CountedDayStatus::OutOfRange};

    // The result is the first day on which the running count reaches the target.
    const long long target = n > 0 ? countedUpTo(from) + n : countedUpTo(from - 1) + n + 1;
    if (target < 1 || target > range.Count()) return {CountedDayStatus::OutOfRange};
    DaySerial low = n > 0 ? from + 1 : MinDaySerial, high = n > 0 ? MaxDaySerial : from - 1;
    while (low < high) {
        const DaySerial middle = low + (high - low) / 2;
        if (countedUpTo(middle) >= target)
            high = middle;
        else
            low = middle + 1;
    }
    return {CountedDayStatus::Found, low};
}

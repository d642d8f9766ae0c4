#include "DateStep.h"

#include "DayCount.h"

namespace {

// The smallest day in [low, high] for which `reached` holds, or high + 1;
// `reached` must be false below some day and true from it on.
template <typename Predicate>
DaySerial FirstReached(DaySerial low, DaySerial high, Predicate reached)
{
    while (low <= high) {
        const DaySerial middle = low + (high - low) / 2;
        if (reached(middle))
            high = middle - 1;
        else
            low = middle + 1;
    }
    return low;
}

bool AllWeekdaysExcluded(const TSettingFlags& flags)
{
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (!flags.IsWeekdayExcluded(weekday)) return false;
    return true;
}

}  // namespace

DateStep CountedDayFrom(TDateTime from, int n, const ExclusionSettings& settings)
{
    const DaySerial start = DayOf(from);
    if (n == 0) return {DateStepStatus::Found, start};
    if (AllWeekdaysExcluded(settings.SettingFlags)) return {DateStepStatus::NoCountedDay};

    // The counted days after `start` up to `day` grow with `day`; the first
    // day at which they reach n is the n-th of them.
    if (n > 0) {
        const auto reached = [&](DaySerial day) { return CountRemainingDays(start, day, settings) >= n; };
        const DaySerial day = FirstReached(start + 1, MaxDaySerial, reached);
        if (day > MaxDaySerial) return {DateStepStatus::OutOfRange};
        return {DateStepStatus::Found, day};
    }
    // Before `start`: the counted days in day..start-1 shrink as `day` grows;
    // the last day at which they still reach |n| is the |n|-th before.
    const long long wanted = -static_cast<long long>(n);
    const auto fallsShort = [&](DaySerial day) { return CountRemainingDays(day - 1, start - 1, settings) < wanted; };
    const DaySerial day = FirstReached(MinDaySerial, start - 1, fallsShort) - 1;
    if (day < MinDaySerial) return {DateStepStatus::OutOfRange};
    return {DateStepStatus::Found, day};
}

#include "DueDate.h"

#include "PeriodEnd.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

CalendarUnit CalendarUnitOf(StepUnit unit)
{
    switch (unit) {
    case StepUnit::Weeks: return CalendarUnit::Weeks;
    case StepUnit::Months: return CalendarUnit::Months;
    case StepUnit::Years: return CalendarUnit::Years;
    case StepUnit::CountedDays:
    case StepUnit::Days: break;
    }
    return CalendarUnit::Days;
}

DueDateStatus StatusOf(DateStepStatus status)
{
    switch (status) {
    case DateStepStatus::Found: return DueDateStatus::Found;
    case DateStepStatus::NoCountedDay: return DueDateStatus::NoCountedDay;
    case DateStepStatus::OutOfRange: break;
    }
    return DueDateStatus::OutOfRange;
}

// Steps under counters for a span that starts at `start` and grows to hold
// the result: a closure's day beyond the span is not yet taken out, so a
// result outside it may still move. A counter that holds for every span
// (`fixed`) is asked once.
template <class CounterFor, class Step>
std::pair<DueDateStatus, DaySerial> StepOverSpan(DaySerial start, const CounterFor& counterFor, bool fixed, Step step)
{
    DaySerial low = start, high = start;
    for (;;) {
        const DayCounter* counter = counterFor(low, high);
        if (!counter) return {DueDateStatus::NoSettings, 0};
        const DateStep result = step(*counter);
        if (result.status != DateStepStatus::Found) return {StatusOf(result.status), 0};
        if (fixed || (result.day >= low && result.day <= high)) return {DueDateStatus::Found, result.day};
        low = std::min(low, result.day);
        high = std::max(high, result.day);
    }
}

// The day itself when counted, else the nearest counted day in the direction (+1 or -1).
DateStep RollOnce(const DayCounter& counter, DaySerial day, int direction)
{
    if (!IsTakenOut(counter, day)) return {DateStepStatus::Found, day};
    return counter.StepFrom(day, direction);
}

template <class CounterFor>
DueDate Find(DaySerial from, int n, const DueDateRule& rule, const CounterFor& counterFor, bool fixed)
{
    DueDate due;
    if (rule.unit == StepUnit::CountedDays) {
        const auto [status, day] = StepOverSpan(from, counterFor, fixed, [&](const DayCounter& c) { return c.StepFrom(from, n); });
        if (status != DueDateStatus::Found) return {status};
        due.reached = day;
    } else if (rule.period) {
        if (n < 0) return {DueDateStatus::BackwardPeriod};
        const std::optional<DaySerial> day = PeriodEnd(from, n, CalendarUnitOf(rule.unit));
        if (!day) return {DueDateStatus::OutOfRange};
        due.reached = *day;
    } else {
        const std::optional<DaySerial> day = AddCalendarUnits(from, n, CalendarUnitOf(rule.unit));
        if (!day) return {DueDateStatus::OutOfRange};
        due.reached = rule.monthEnd ? LastDayOfMonth(*day) : *day;
    }
    due.day = due.reached;
    if (rule.roll == RollRule::None) return due;

    const auto roll = [&](int direction) {
        return StepOverSpan(due.reached, counterFor, fixed,
                            [&](const DayCounter& c) { return RollOnce(c, due.reached, direction); });
    };
    auto [status, day] = roll(rule.roll == RollRule::Preceding ? -1 : +1);
    // Modified following: a next counted day in another month (or past the
    // calendar's end) gives way to the previous one.
    if (rule.roll == RollRule::ModifiedFollowing &&
        (status == DueDateStatus::OutOfRange || (status == DueDateStatus::Found && !SameMonth(day, due.reached))))
        std::tie(status, day) = roll(-1);
    if (status != DueDateStatus::Found) return {status};
    due.day = day;
    if (day != due.reached) due.movedBy = day > due.reached ? RollRule::Following : RollRule::Preceding;
    return due;
}

}  // namespace

DueDate FindDueDate(DaySerial from, int n, const DueDateRule& rule, const CounterForSpan& counterFor)
{
    return Find(from, n, rule, counterFor, false);
}

DueDate FindDueDate(DaySerial from, int n, const DueDateRule& rule, const DayCounter& counter)
{
    return Find(from, n, rule, [&counter](DaySerial, DaySerial) { return &counter; }, true);
}

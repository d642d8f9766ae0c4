#pragma once

#include "DayCounter.h"

#include "calendar/CalendarStep.h"

#include <functional>

// A 期日 or 期限: a date some counted days, days, weeks, months or years on
// from another, moved off a day the settings take out by a roll.
enum class StepUnit { CountedDays, Days, Weeks, Months, Years };

// What happens to a day the settings take out: kept, moved to the next
// counted day, to the previous one, or to the next one unless that lies in
// another month, then to the previous one.
enum class RollRule { None, Following, Preceding, ModifiedFollowing };

struct DueDateRule {
    StepUnit unit = StepUnit::CountedDays;
    bool monthEnd = false;  // the last day of the month reached (calendar units)
    RollRule roll = RollRule::None;
    // The last day of a period that follows the start day (期間の満了日,
    // PeriodEnd); calendar units and n >= 0 only.
    bool period = false;
};

enum class DueDateStatus {
    Found,
    NoCountedDay,  // every weekday is excluded
    OutOfRange,    // the day would lie outside 0001-01-01..9999-12-31
    NoSettings,    // the counter for a span could not be made
    BackwardPeriod,  // a period's end asked for n < 0: such periods have rules of their own
};

struct DueDate {
    DueDateStatus status = DueDateStatus::Found;
    DaySerial day = 0;      // the answer
    DaySerial reached = 0;  // the day the step reached, before the roll
    // Following or Preceding when the roll moved the day (a modified
    // following that went back says Preceding); None when it stayed.
    RollRule movedBy = RollRule::None;
    bool Moved() const { return movedBy != RollRule::None; }
};

// The counter that judges the days from `first` to `last`: closures and
// calendar files bring the days of a span only. The pointer lives until the
// next call; null when the settings for the span cannot be made (the caller
// knows why).
using CounterForSpan = std::function<const DayCounter*(DaySerial first, DaySerial last)>;

// The date `n` units on from `from` (back for n < 0) by the rule. Counted
// days step as DayCounter::StepFrom does, over settings for a span that
// grows until it holds the result; a roll then moves the result only when
// it is taken out, which for counted days happens with n = 0 alone.
DueDate FindDueDate(DaySerial from, int n, const DueDateRule& rule, const CounterForSpan& counterFor);

// The same under settings that do not depend on the span.
DueDate FindDueDate(DaySerial from, int n, const DueDateRule& rule, const DayCounter& counter);

// Whether the counter takes the day out.
inline bool IsTakenOut(const DayCounter& counter, DaySerial day) { return counter.Totals(day - 1, day).Count() == 0; }

#pragma once

#include "settings/ExclusionSettings.h"

#include "calendar/HolidaySource.h"
#include "calendar/HolidayTable.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <cstdint>
#include <optional>
#include <vector>

// Why the count takes a day out, in the count's order of precedence: an
// excluded weekday first, then a holiday, then a listed date.
enum class RemovalReason : std::uint8_t { Weekday, Holiday, Listed };

struct RemovedDay {
    DaySerial day;
    RemovalReason reason;
    friend bool operator==(const RemovedDay&, const RemovedDay&) = default;
};

// The count of one period: the days after `after` up to and including
// `upTo`, those taken out for each reason, and those left.
struct DayTotals {
    DaySerial after = 0;
    DaySerial upTo = 0;
    std::array<int, 8> onWeekday{};  // [1..7], the excluded weekdays' days
    int holidays = 0;
    int listed = 0;

    int Days() const { return upTo - after; }
    int WeekdayTotal() const
    {
        int total = 0;
        for (int days : onWeekday) total += days;
        return total;
    }
    int Removed() const { return WeekdayTotal() + holidays + listed; }
    int Count() const { return Days() - Removed(); }
};

// The date that lies a number of counted days away from another.
enum class DateStepStatus {
    Found,
    NoCountedDay,  // every weekday is excluded
    OutOfRange,    // the day would lie outside 0001-01-01..9999-12-31
};

struct DateStep {
    DateStepStatus status = DateStepStatus::Found;
    DaySerial day = 0;
};

// A count asked for: the two dates as picked and the settings of the moment.
struct CountRequest {
    TDateTime first = 0, second = 0;
    ExclusionSettings settings;
};

struct DayMarks;

// The count under one set of settings. Built once from them (the weekdays,
// the holiday table in force, the listed dates sorted with the number of
// them that count before each), it answers for any period in constant time
// plus a binary search in the list, so many periods (months, years, a
// batch) cost little more than one. The settings may change afterwards.
class DayCounter {
public:
    explicit DayCounter(const ExclusionSettings& settings);
    // The settings with more listed days, ascending, each once: the days of
    // closures and calendar files over a batch's years, which rules bring and
    // the list's limit of MaxExcludedDates does not bound.
    DayCounter(const ExclusionSettings& settings, std::span<const DaySerial> moreDays);

    bool HolidaysExcluded() const { return holidays_ != nullptr; }
    // Holidays are judged by this rule set (when HolidaysExcluded()).
    HolidayRuleSet Rules() const { return rules_; }
    bool CurrentLaw() const { return rules_ == HolidayRuleSet::CurrentLaw; }

    // The days after `after` up to and including `upTo`, with the days taken
    // out per reason; all zero when upTo <= after. Days of years 1..9999,
    // or MinDaySerial - 1 for `after`.
    DayTotals Totals(DaySerial after, DaySerial upTo) const;
    // The period between the days of two values, either of them the earlier.
    DayTotals Period(TDateTime first, TDateTime second) const
    {
        return Totals(std::min(DayOf(first), DayOf(second)), std::max(DayOf(first), DayOf(second)));
    }
    int Count(TDateTime first, TDateTime second) const { return Period(first, second).Count(); }

    // Calls f(RemovedDay) for every day the count takes out of the period, ascending.
    template <class F>
    void ForEachRemoved(const DayTotals& period, F&& f) const
    {
        Walk(period.after + 1, period.upTo, INT_MAX, f);
    }
    // The removed days of the period from the index-th (0-based) on, at most `limit`, ascending.
    std::vector<RemovedDay> RemovedPage(const DayTotals& period, int index, int limit) const;

    // For n > 0 the n-th counted day after the day of `from`, for n < 0 the
    // |n|-th counted day before it, for n = 0 the day itself, a counted day
    // being one the count does not take out. Near days are walked 64 at a
    // time; far ones are reached by a jump from the totals and a short walk.
    DateStep StepFrom(TDateTime from, int n) const;

    // What the settings say of one day, for a calendar: holidays by the rule
    // set chosen even when they are not excluded, listed dates whether or not
    // they count. Days of years 1..9999.
    DayMarks MarksOf(DaySerial day) const;
    // The name of the holiday on `day` by the counter's rule set, or null.
    const char* HolidayName(DaySerial day) const { return HolidayNameBy(CurrentLaw(), day); }
    // Under the fixed rules with holidays excluded, the days after `after` up
    // to and including `upTo` that the current law in force judges otherwise:
    // a holiday there and none in the table, or the reverse. Ascending; empty
    // under the current law or without holidays.
    std::vector<DaySerial> CurrentLawDifferences(DaySerial after, DaySerial upTo) const;
    // The current law's holiday on `day`, or null.
    const char* CurrentLawHolidayName(DaySerial day) const { return law_.NameOf(day); }
    bool IsListed(DaySerial day) const { return std::binary_search(listed_.begin(), listed_.begin() + listedSize_, day); }

private:
    template <bool Repeats, class Days>
    void TakeListed(const Days& days);
    // The holiday's name on `day` by the current law in force or the fixed rules, or null.
    const char* HolidayNameBy(bool currentLaw, DaySerial day) const;

    // The k-th counted day (k >= 1) from `day` on, ascending, or from `day`
    // back, descending; nothing past the end of the calendar. `day` lies in
    // years 1..9999.
    std::optional<DaySerial> CountedOnOrAfter(DaySerial day, long long k) const;
    std::optional<DaySerial> CountedOnOrBefore(DaySerial day, long long k) const;
    // Counted days from 0001-01-01 up to and including `day`.
    long long CountedUpTo(DaySerial day) const { return Totals(MinDaySerial - 1, day).Count(); }
    DateStep SearchStep(DaySerial start, int n) const;

    template <class F>
    void Walk(DaySerial from, DaySerial last, int limit, F& f) const
    {
        const DaySerial* listed = std::lower_bound(listed_.data(), listed_.data() + listedSize_, from);
        const DaySerial* const listedEnd = listed_.data() + listedSize_;
        int weekday = DayOfWeek(from);
        int found = 0;
        for (DaySerial day = from; day <= last && found < limit; ++day, weekday = weekday % 7 + 1) {
            RemovalReason reason;
            if (excluded_ & WeekdayBit(weekday))
                reason = RemovalReason::Weekday;
            else if (holidays_ && holidays_->Contains(day))
                reason = RemovalReason::Holiday;
            else {
                while (listed != listedEnd && *listed < day) ++listed;
                if (listed == listedEnd || *listed != day) continue;
                reason = RemovalReason::Listed;
            }
            f(RemovedDay{day, reason});
            ++found;
        }
    }

    std::uint8_t excluded_;
    HolidayRuleSet rules_;
    bool currentLawChosen_;  // the rule set the calendars show
    HolidaySource law_;      // the current law's holidays in force when the counter was made
    const HolidayTable* holidays_;
    // The listed days, ascending, each once; countedBefore_[i] of listed_[0..i)
    // are taken out by the list (not already by a weekday or a holiday).
    int listedSize_ = 0;
    std::vector<DaySerial> listed_;
    std::vector<std::uint32_t> countedBefore_;
};

// The holiday table of the rule set the flags choose, the current law's from
// `law`, or null when they do not exclude holidays.
const HolidayTable* HolidaysInForce(const TSettingFlags& flags, const HolidaySource& law);

// The excluded weekdays as a weekday set, bit (1 << w) for weekday w.
std::uint8_t ExcludedWeekdays(const TSettingFlags& flags);

// Days of weekday w (1 = Sunday) in the days after `after` up to and including `upTo`.
inline int CountWeekdayInPeriod(int weekday, DaySerial after, DaySerial upTo)
{
    if (upTo <= after) return 0;
    const DaySerial firstDay = after + 1;
    const DaySerial firstOnWeekday = firstDay + (weekday - DayOfWeek(firstDay) + 7) % 7;
    return firstOnWeekday > upTo ? 0 : (upTo - firstOnWeekday) / 7 + 1;
}

// One question under the settings, for callers that ask one.
// The days after the earlier of the two dates up to and including the later
// one that fall on no excluded weekday, on no holiday (when the settings
// exclude holidays, by the rules the settings choose) and on no excluded
// date. Only the days of the values count; either may be the earlier.
// DayCounter(settings).Count(first, second), without building the counter.
int CountRemainingDays(TDateTime first, TDateTime second, const ExclusionSettings& settings);
// DayCounter::StepFrom: so for n > 0, CountRemainingDays(from, result) is n.
inline DateStep CountedDayFrom(TDateTime from, int n, const ExclusionSettings& settings)
{
    return DayCounter(settings).StepFrom(from, n);
}

#pragma once

#include "settings/ExclusionSettings.h"

#include "calendar/HolidayTable.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

// Why the count takes a day out, in the count's order of precedence: an
// excluded weekday first, then a holiday, then a listed date.
enum class RemovalReason : std::uint8_t { Weekday, Holiday, Listed };

struct RemovedDay {
    DaySerial day;
    RemovalReason reason;
    friend bool operator==(const RemovedDay&, const RemovedDay&) = default;
};

// Every day that the count of a period takes out, with its reason. Built in
// constant time from the settings (the weekdays, the holiday table and the
// listed days that count); the days themselves are walked or paged on
// demand, so the full range (2.5 million days) costs no memory.
class DayBreakdown {
public:
    DayBreakdown(TDateTime first, TDateTime second, const ExclusionSettings& settings);

    // The period: the days after Earlier() up to and including Later().
    DaySerial Earlier() const { return earlier_; }
    DaySerial Later() const { return later_; }
    // Holidays are judged by this rule set (when HolidaysExcluded()).
    HolidayRuleSet Rules() const { return rules_; }
    bool HolidaysExcluded() const { return holidays_ != nullptr; }

    // The days of the period, the count and the days taken out for each reason:
    // Days() == Count() + WeekdayTotal() + HolidayTotal() + ListedTotal().
    int Days() const { return later_ - earlier_; }
    int Count() const { return Days() - RemovedTotal(); }
    int WeekdayTotal() const { return weekdayTotal_; }
    int HolidayTotal() const { return holidayTotal_; }
    int ListedTotal() const { return int(listed_.size()); }
    int RemovedTotal() const { return weekdayTotal_ + holidayTotal_ + ListedTotal(); }

    // The removed days from the index-th (0-based) on, at most `limit`, ascending.
    std::vector<RemovedDay> Page(int index, int limit) const;

    // Removed days in the days after Earlier() up to and including `day`
    // (Earlier() <= day <= Later()), without a walk.
    int RemovedUpTo(DaySerial day) const;

    // Calls f(RemovedDay) for every removed day, ascending.
    template <class F>
    void ForEach(F&& f) const { Walk(earlier_ + 1, INT_MAX, f); }

private:

    template <class F>
    void Walk(DaySerial from, int limit, F& f) const
    {
        auto listed = std::lower_bound(listed_.begin(), listed_.end(), from);
        int weekday = DayOfWeek(from);
        int found = 0;
        for (DaySerial day = from; day <= later_ && found < limit; ++day, weekday = weekday % 7 + 1) {
            RemovalReason reason;
            if (excluded_ & WeekdayBit(weekday))
                reason = RemovalReason::Weekday;
            else if (holidays_ && holidays_->Contains(day))
                reason = RemovalReason::Holiday;
            else if (listed != listed_.end() && *listed == day) {
                reason = RemovalReason::Listed;
                ++listed;
            } else
                continue;
            f(RemovedDay{day, reason});
            ++found;
        }
    }

    DaySerial earlier_, later_;
    std::uint8_t excluded_;
    HolidayRuleSet rules_;
    const HolidayTable* holidays_;
    std::vector<DaySerial> listed_;  // ascending: listed days that count takes out
    int weekdayTotal_ = 0;
    int holidayTotal_ = 0;
};

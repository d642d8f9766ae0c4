#pragma once

#include "DayCounter.h"

// The count of one period explained: the period, the result, the totals per
// reason and every day taken out. The days are not stored: they are walked
// or paged from the counter, so the full range (2.5 million days) costs no
// more than a month.
class DayBreakdown {
public:
    DayBreakdown(TDateTime first, TDateTime second, const ExclusionSettings& settings)
        : counter_(settings), totals_(counter_.Period(first, second))
    {
    }
    // With more days beside the list (closures' and calendar files' days).
    DayBreakdown(TDateTime first, TDateTime second, const ExclusionSettings& settings, std::span<const DaySerial> moreDays)
        : counter_(settings, moreDays), totals_(counter_.Period(first, second))
    {
    }
    explicit DayBreakdown(const CountRequest& request) : DayBreakdown(request.first, request.second, request.settings) {}

    // The period: the days after Earlier() up to and including Later().
    DaySerial Earlier() const { return totals_.after; }
    DaySerial Later() const { return totals_.upTo; }
    // Holidays are judged by this rule set (when HolidaysExcluded()).
    HolidayRuleSet Rules() const { return counter_.Rules(); }
    bool HolidaysExcluded() const { return counter_.HolidaysExcluded(); }
    bool CurrentLaw() const { return counter_.CurrentLaw(); }
    // The name of the holiday on `day` by Rules(), or null.
    const char* HolidayName(DaySerial day) const { return counter_.HolidayName(day); }

    // Under the fixed rules: the days of the period the current law judges otherwise, ascending.
    std::vector<DaySerial> CurrentLawDifferences() const { return counter_.CurrentLawDifferences(Earlier(), Later()); }
    const char* CurrentLawHolidayName(DaySerial day) const { return counter_.CurrentLawHolidayName(day); }

    // Days() == Count() + WeekdayTotal() + HolidayTotal() + ListedTotal().
    const DayTotals& Totals() const { return totals_; }
    int Days() const { return totals_.Days(); }
    int Count() const { return totals_.Count(); }
    int WeekdayTotal() const { return totals_.WeekdayTotal(); }
    int HolidayTotal() const { return totals_.holidays; }
    int ListedTotal() const { return totals_.listed; }
    int RemovedTotal() const { return totals_.Removed(); }

    // The removed days from the index-th (0-based) on, at most `limit`, ascending.
    std::vector<RemovedDay> Page(int index, int limit) const { return counter_.RemovedPage(totals_, index, limit); }
    // Calls f(RemovedDay) for every removed day, ascending.
    template <class F>
    void ForEach(F&& f) const { counter_.ForEachRemoved(totals_, f); }

private:
    DayCounter counter_;
    DayTotals totals_;
};

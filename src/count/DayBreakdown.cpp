/*
 * Works out which days of a period are removed, and gives each day one reason: an excluded weekday
 * comes before a holiday, and a holiday before the list. The constructor takes the totals and
 * keeps the listed days that count; RemovedUpTo and Page then answer from these without storing
 * every removed day.
 */
#include "DayBreakdown.h"

#include "DayCount.h"


DayBreakdown::DayBreakdown(TDateTime first, TDateTime second, const ExclusionSettings& settings)
    : earlier_(std::min(DayOf(first), DayOf(second))),
      later_(std::max(DayOf(first), DayOf(second))),
      excluded_(ExcludedWeekdays(settings.SettingFlags)),
      rules_(settings.SettingFlags.UsesCurrentLaw() ? HolidayRuleSet::CurrentLaw : HolidayRuleSet::Fixed),
      holidays_(HolidaysInForce(settings.SettingFlags))
{
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (excluded_ & WeekdayBit(weekday)) weekdayTotal_ += CountWeekdayInPeriod(weekday, earlier_, later_);
    // Holidays on excluded weekdays are masked out, as the weekday totals already hold them.
    if (holidays_) holidayTotal_ = holidays_->CountOnWeekdays(AllWeekdays & ~excluded_, earlier_, later_);

    for (TDateTime date : settings.Dates()) {
        const DaySerial day = DayOf(date);
        // The earlier day is outside the period and the later one inside.
        if (day <= earlier_ || day > later_ || (excluded_ & WeekdayBit(DayOfWeek(day)))) continue;
        if (holidays_ && holidays_->Contains(day)) continue;
        listed_.push_back(day);
    }
    std::sort(listed_.begin(), listed_.end());
    // unique drops only neighbouring repeats, so the sort must come first.
    listed_.erase(std::unique(listed_.begin(), listed_.end()), listed_.end());
}

// Adds the three reasons from the start of the period through `day`. Pass no day after later_:
// listed_ ends there, while the weekday count would go on.
int DayBreakdown::RemovedUpTo(DaySerial day) const
{
    int removed = 0;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (excluded_ & WeekdayBit(weekday)) removed += CountWeekdayInPeriod(weekday, earlier_, day);
    if (holidays_) removed += holidays_->CountOnWeekdays(AllWeekdays & ~excluded_, earlier_, day);
    return removed + int(std::upper_bound(listed_.begin(), listed_.end(), day) - listed_.begin());
}

std::vector<RemovedDay> DayBreakdown::Page(int index, int limit) const
{
    std::vector<RemovedDay> page;
    if (index < 0 || index >= RemovedTotal() || limit <= 0) return page;
    // The first day with more than `index` removed days up to it.
    DaySerial low = earlier_ + 1, high = later_;
    // The count rises only on a removed day, so the search ends on one. With removed days 3 and 5
    // days after earlier_, index 0 finds the first and index 1 the second.
    while (low < high) {
        const DaySerial middle = low + (high - low) / 2;
        if (RemovedUpTo(middle) > index)
            high = middle;
        else
            low = middle + 1;
    }
    // The last page may be short: index 18 of 20 with limit 10 needs room for 2.
    page.reserve(std::size_t(std::min(limit, RemovedTotal() - index)));
    auto add = [&page](const RemovedDay& day) { page.push_back(day); };
    Walk(low, limit, add);
    return page;
}

/*
 * Unpacks the compact DayBreakdown of a period into a CountBreakdown with one entry for each
 * removed day, and words the reason of an entry. Totals are copied over, while the split by
 * weekday is tallied as the days are visited.
 */
#include "CountBreakdown.h"

#include "HolidayNames.h"
#include "Wording.h"

CountBreakdown BreakDownCount(TDateTime first, TDateTime second, const ExclusionSettings& settings)
{
    const DayBreakdown days(first, second, settings);
    CountBreakdown result;
    result.earlier = days.Earlier();
    result.later = days.Later();
    result.count = days.Count();
    result.holidaysExcluded = days.HolidaysExcluded();
    result.currentLaw = settings.SettingFlags.UsesCurrentLaw();
    result.removedHolidays = days.HolidayTotal();
    result.removedListed = days.ListedTotal();
    result.removed.reserve(std::size_t(days.RemovedTotal()));
    days.ForEach([&result](const RemovedDay& removed) {
        result.removed.push_back(removed);
        // Slot 0 stays unused, as weekdays run from 1 to 7.
        if (removed.reason == RemovalReason::Weekday) ++result.removedOnWeekday[std::size_t(DayOfWeek(removed.day))];
    });
    return result;
}

QString ReasonText(const RemovedDay& removed, bool currentLaw)
{
    switch (removed.reason) {
    case RemovalReason::Weekday: return WeekdayName(DayOfWeek(removed.day));
    // The name depends on the rule set, so pass the currentLaw of the breakdown the day came from.
    case RemovalReason::Holiday: return HolidayNameOf(removed.day, currentLaw);
    case RemovalReason::Listed: return ListedDateReason();
    }
    return {};
}

/*
 * Builds a DayBreakdown for the period and copies its results into plain fields, with the days per
 * excluded weekday worked out separately. The breakdown stays in the result for walking the days,
 * and ReasonText words the reason of one such day.
 */
#include "CountBreakdown.h"

#include "DayCount.h"
#include "settings/HolidayNames.h"
#include "settings/Wording.h"

CountBreakdown BreakDownCount(TDateTime first, TDateTime second, const ExclusionSettings& settings)
{
    CountBreakdown result{DayBreakdown(first, second, settings)};
    const DayBreakdown& days = result.days;
    result.earlier = days.Earlier();
    result.later = days.Later();
    result.count = days.Count();
    result.holidaysExcluded = days.HolidaysExcluded();
    // Taken from the flags even when holidays are not excluded, so it means something only
    // together with holidaysExcluded.
    result.currentLaw = settings.SettingFlags.UsesCurrentLaw();
    result.removedHolidays = days.HolidayTotal();
    result.removedListed = days.ListedTotal();
    // Weekdays that are not excluded keep their initial 0.
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (settings.SettingFlags.IsWeekdayExcluded(weekday))
            result.removedOnWeekday[std::size_t(weekday)] = CountWeekdayInPeriod(weekday, result.earlier, result.later);
    return result;
}

QString ReasonText(const RemovedDay& removed, bool currentLaw)
{
    switch (removed.reason) {
    case RemovalReason::Weekday: return WeekdayName(DayOfWeek(removed.day));
    case RemovalReason::Holiday: return HolidayNameOf(removed.day, currentLaw);
    case RemovalReason::Listed: return ListedDateReason();
    }
    return {};
}

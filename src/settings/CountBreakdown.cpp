#include "CountBreakdown.h"

#include "HolidayNames.h"
#include "Wording.h"
#include "calendar/HolidayIndex.h"

#include <algorithm>

CountBreakdown BreakDownCount(TDateTime first, TDateTime second, const ExclusionSettings& settings)
{
    const TSettingFlags& flags = settings.SettingFlags;
    CountBreakdown result;
    result.earlier = std::min(DayOf(first), DayOf(second));
    result.later = std::max(DayOf(first), DayOf(second));
    result.holidaysExcluded = flags.AreHolidaysExcluded();
    result.currentLaw = flags.UsesCurrentLaw();

    // Holidays and listed days ascending, each walked once beside the days.
    std::vector<DaySerial> holidays;
    if (result.holidaysExcluded) {
        const auto& all = (result.currentLaw ? HolidayIndex::CurrentLaw() : HolidayIndex::Fixed()).All();
        holidays.assign(std::upper_bound(all.begin(), all.end(), result.earlier),
                        std::upper_bound(all.begin(), all.end(), result.later));
    }
    std::vector<DaySerial> listed;
    for (TDateTime date : settings.Dates())
        if (DayOf(date) > result.earlier && DayOf(date) <= result.later) listed.push_back(DayOf(date));
    std::sort(listed.begin(), listed.end());

    auto nextHoliday = holidays.begin();
    auto nextListed = listed.begin();
    int weekday = DayOfWeek(result.earlier);
    for (DaySerial day = result.earlier + 1; day <= result.later; ++day) {
        weekday = weekday % 7 + 1;
        const bool holiday = nextHoliday != holidays.end() && *nextHoliday == day;
        if (holiday) ++nextHoliday;
        bool isListed = false;
        while (nextListed != listed.end() && *nextListed == day) {
            isListed = true;
            ++nextListed;
        }
        if (flags.IsWeekdayExcluded(weekday)) {
            result.removed.push_back({day, RemovalReason::Weekday});
            ++result.removedOnWeekday[std::size_t(weekday)];
        } else if (holiday) {
            result.removed.push_back({day, RemovalReason::Holiday});
            ++result.removedHolidays;
        } else if (isListed) {
            result.removed.push_back({day, RemovalReason::Listed});
            ++result.removedListed;
        }
    }
    result.count = result.PeriodDays() - int(result.removed.size());
    return result;
}

QString ReasonText(const RemovedDay& removed, bool currentLaw)
{
    switch (removed.reason) {
    case RemovalReason::Weekday: return WeekdayName(DayOfWeek(removed.day));
    case RemovalReason::Holiday: return HolidayNameOf(removed.day, currentLaw);
    case RemovalReason::Listed: return QStringLiteral("個別除外日");
    }
    return {};
}

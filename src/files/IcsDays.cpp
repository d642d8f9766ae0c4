#include "IcsDays.h"

#include "count/DayBreakdown.h"
#include "settings/HolidayData.h"
#include "settings/HolidayNameText.h"
#include "settings/Wording.h"

#include <algorithm>

std::vector<IcsDay> IcsDaysOf(const ExclusionSettings& settings, DaySerial first, DaySerial last,
                              const IcsDaysOptions& options)
{
    std::vector<IcsDay> days;
    if (last < first) return days;
    const bool holidays = settings.SettingFlags.AreHolidaysExcluded();
    const bool currentLaw = settings.SettingFlags.UsesCurrentLaw();
    const HolidaySource law = ActiveHolidaySource();
    const HolidayTable& table = currentLaw ? law.Table() : HolidayTable::Fixed();
    std::vector<DaySerial> listed;
    for (TDateTime date : settings.Dates()) {
        const DaySerial day = DayOf(date);
        if (day >= first && day <= last) listed.push_back(day);
    }
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    const QString listedReason = ListedDateReason();

    // The count's walk gives every day it takes out; a day it takes out for
    // its weekday may still be a holiday or a listed day, which the file
    // names as such.
    const DayBreakdown breakdown(first - 1, last, settings);
    breakdown.ForEach([&](const RemovedDay& removed) {
        const DaySerial day = removed.day;
        if (holidays && table.Contains(day))
            days.push_back({day, IcsDayReason::Holiday, HolidayNameOf(day, currentLaw)});
        else if (std::binary_search(listed.begin(), listed.end(), day))
            days.push_back({day, IcsDayReason::Listed, listedReason});
        else if (options.withWeekdays)
            days.push_back({day, IcsDayReason::Weekday, WeekdayName(DayOfWeek(day))});
    });
    return days;
}

std::vector<IcsDay> IcsHolidaysOf(HolidayRuleSet rules, int firstYear, int lastYear)
{
    std::vector<IcsDay> days;
    const bool currentLaw = rules == HolidayRuleSet::CurrentLaw;
    const HolidaySource law = ActiveHolidaySource();
    const HolidayTable& table = currentLaw ? law.Table() : HolidayTable::Fixed();
    table.ForEach(EncodeDate(firstYear, 1, 1), EncodeDate(lastYear, 12, 31), [&](DaySerial day) {
        days.push_back({day, IcsDayReason::Holiday, HolidayNameOf(day, currentLaw)});
    });
    return days;
}

QString DefaultIcsTitle(int firstYear, int lastYear)
{
    if (firstYear == lastYear) return QStringLiteral("ゼンダリ %1年").arg(firstYear);
    return QStringLiteral("ゼンダリ %1年～%2年").arg(firstYear).arg(lastYear);
}

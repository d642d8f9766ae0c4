/*
 * Picks the days that go into a calendar file and gives each a reason and a name. For a period,
 * the counter supplies the removed days, the marks decide what each is called, and a callback
 * collects it or passes it on. The holidays of whole years take another path: they come straight
 * from a rule set's table, without settings or a counter.
 */
#include "IcsDays.h"

#include "count/DayCounter.h"
#include "count/DayMarks.h"
#include "settings/HolidayData.h"
#include "settings/HolidayNameText.h"
#include "settings/Wording.h"

#include <algorithm>

void ForEachIcsDay(const ExclusionSettings& settings, DaySerial first, DaySerial last, const IcsDaysOptions& options,
                   const std::function<void(const IcsDay&)>& take)
{
    if (last < first) return;
    ForEachIcsDay(DayCounter(settings), first, last, options, take);
}

void ForEachIcsDay(const DayCounter& counter, DaySerial first, DaySerial last, const IcsDaysOptions& options,
                   const std::function<void(const IcsDay&)>& take)
{
    // Checked here too, since callers with a counter of their own come straight to this overload.
    if (last < first) return;
    const QString listedReason = ListedDateReason();
    // The count judges every day: the days it takes out, and what each of
    // them is besides, since a day taken out for its weekday may still be a
    // holiday or a listed day, which the file names as such.
    counter.ForEachRemoved(counter.Totals(first - 1, last), [&](const RemovedDay& removed) {
        const DayMarks marks = counter.MarksOf(removed.day);
        // The first match wins, so a removed day is handed over at most once: a listed day that is
        // also a holiday goes out under the holiday's name. When holidays are not excluded, such a
        // day falls through to the listed or weekday branch.
        if (counter.HolidaysExcluded() && marks.IsHoliday())
            take({removed.day, IcsDayReason::Holiday, marks.holidayName});
        else if (marks.listed)
            take({removed.day, IcsDayReason::Listed, listedReason});
        else if (options.withWeekdays)
            take({removed.day, IcsDayReason::Weekday, WeekdayName(DayOfWeek(removed.day))});
    });
}

std::vector<IcsDay> IcsDaysOf(const ExclusionSettings& settings, DaySerial first, DaySerial last,
                              const IcsDaysOptions& options)
{
    std::vector<IcsDay> days;
    ForEachIcsDay(settings, first, last, options, [&days](const IcsDay& day) { days.push_back(day); });
    return days;
}

std::vector<IcsDay> IcsHolidaysOf(HolidayRuleSet rules, int firstYear, int lastYear)
{
    std::vector<IcsDay> days;
    const bool currentLaw = rules == HolidayRuleSet::CurrentLaw;
    const HolidaySource law = ActiveHolidaySource();
    const HolidayTable& table = currentLaw ? law.Table() : HolidayTable::Fixed();
    // Whole years: 2026 to 2027 runs from 2026-01-01 to 2027-12-31.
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

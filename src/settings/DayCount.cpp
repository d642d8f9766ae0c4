/*
 * Counts the days left in a period by arithmetic instead of walking over them. From the length of
 * the period it subtracts the excluded weekdays, then the holidays on other weekdays, then the
 * listed dates that neither has removed, so that no day is subtracted twice. The shorter overload
 * only picks the holiday index.
 */
#include "DayCount.h"

#include "calendar/HolidayIndex.h"

#include <algorithm>
#include <vector>

int CountWeekdayInPeriod(int weekday, DaySerial after, DaySerial upTo)
{
    if (upTo <= after) return 0;
    const DaySerial firstDay = after + 1;
    // Steps forward 0 to 6 days to the first match; adding 7 keeps the remainder from going
    // negative. From a Wednesday (4) to a Sunday (1) it is (1 - 4 + 7) % 7 = 4 days.
    const DaySerial firstOnWeekday = firstDay + (weekday - DayOfWeek(firstDay) + 7) % 7;
    return firstOnWeekday > upTo ? 0 : (upTo - firstOnWeekday) / 7 + 1;
}

namespace {

// Without the holiday switch no holiday is asked about, and no table is built.
const HolidayIndex& EmptyIndex()
{
    // The callback adds no day, so this index stands in where an index is required but never
    // asked.
    static const HolidayIndex none([](int, std::vector<DaySerial>&) {}, 1, 0);
    return none;
}

}  // namespace

int CountRemainingDays(TDateTime first, TDateTime second, const ExclusionSettings& settings)
{
    if (!settings.SettingFlags.AreHolidaysExcluded()) return CountRemainingDays(first, second, settings, EmptyIndex());
    return CountRemainingDays(first, second, settings,
                              settings.SettingFlags.UsesCurrentLaw() ? HolidayIndex::CurrentLaw() : HolidayIndex::Fixed());
}

int CountRemainingDays(TDateTime first, TDateTime second, const ExclusionSettings& settings,
                       const HolidayIndex& holidays)
{
    const TSettingFlags& flags = settings.SettingFlags;
    const DaySerial earlier = std::min(DayOf(first), DayOf(second));
    const DaySerial later = std::max(DayOf(first), DayOf(second));
    const bool excludeHolidays = flags.AreHolidaysExcluded();

    // The earlier day itself is not counted, so equal dates give 0.
    int count = later - earlier;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (flags.IsWeekdayExcluded(weekday))
            count -= CountWeekdayInPeriod(weekday, earlier, later);
        else if (excludeHolidays)
            count -= holidays.CountOnWeekday(weekday, earlier, later);
    }

    // A day listed twice (a foreign settings file may hold such a list) is
    // still only one day.
    std::vector<DaySerial> listed;
    listed.reserve(std::size_t(settings.ExcludedCount));
    for (TDateTime date : settings.Dates()) {
        const DaySerial day = DayOf(date);
        // The same half-open period as above: a listed date equal to the earlier day is skipped,
        // one equal to the later day counts.
        if (day <= earlier || day > later) continue;
        if (flags.IsWeekdayExcluded(DayOfWeek(day))) continue;
        if (excludeHolidays && holidays.Contains(day)) continue;
        listed.push_back(day);
    }
    std::sort(listed.begin(), listed.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it.
    count -= int(std::unique(listed.begin(), listed.end()) - listed.begin());
    return count;
}

QString ResultText(int count, qint64 elapsedMilliseconds)
{
    return QStringLiteral("結果：あと%1日　(計算時間：%2ms)").arg(count).arg(elapsedMilliseconds);
}

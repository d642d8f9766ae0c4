#include "DayCount.h"

#include "calendar/HolidayTable.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

enum class Order { Strictly, WithRepeats, Unsorted };

template <class Days>
Order OrderOf(const Days& days)
{
    int descents = 0, repeats = 0;
    for (std::size_t i = 1; i < days.size(); ++i) {
        descents += DayOf(days[i]) < DayOf(days[i - 1]);
        repeats += DayOf(days[i]) == DayOf(days[i - 1]);
    }
    return descents ? Order::Unsorted : repeats ? Order::WithRepeats : Order::Strictly;
}

// Listed days inside the period that neither the weekdays nor the holidays
// take out, from an ascending list. A day listed twice (a foreign settings
// file may hold such a list) is still only one day. Without branches on
// the days, whose weekdays and holidays follow no pattern.
template <bool Repeats, class Days>
int CountListedDays(const Days& days, DaySerial earlier, DaySerial later, std::uint8_t excluded,
                    const HolidayTable* holidays)
{
    // The weekday set shifted to index 0 = Sunday as the table gives it.
    const unsigned weekdays = excluded >> 1;
    const HolidayTable& table = holidays ? *holidays : HolidayTable::Fixed();
    const unsigned holidayBit = holidays ? 1 : 0;
    // Searches only when some days lie outside, as they mostly do not.
    auto first = days.begin(), last = days.end();
    if (first != last && DayOf(*first) <= earlier)
        first = std::partition_point(first, last, [&](const auto& v) { return DayOf(v) <= earlier; });
    if (first != last && DayOf(*(last - 1)) > later)
        last = std::partition_point(first, last, [&](const auto& v) { return DayOf(v) <= later; });
    DaySerial previous = earlier;
    int taken = 0;
    for (auto it = first; it != last; ++it) {
        const DaySerial day = DayOf(*it);
        const unsigned fresh = !Repeats || day != previous;
        previous = day;
        const unsigned onWeekday = weekdays >> table.WeekdayIndex(day);
        const unsigned onHoliday = table.ValidDayBit(day) & holidayBit;
        taken += int(fresh & ~(onWeekday | onHoliday) & 1);
    }
    return taken;
}

}  // namespace

const HolidayTable* HolidaysInForce(const TSettingFlags& flags)
{
    if (!flags.AreHolidaysExcluded()) return nullptr;
    return flags.UsesCurrentLaw() ? &HolidayTable::CurrentLaw() : &HolidayTable::Fixed();
}

std::uint8_t ExcludedWeekdays(const TSettingFlags& flags)
{
    std::uint8_t weekdays = 0;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (flags.IsWeekdayExcluded(weekday)) weekdays |= WeekdayBit(weekday);
    return weekdays;
}

int CountRemainingDays(TDateTime first, TDateTime second, const ExclusionSettings& settings)
{
    const DaySerial earlier = std::min(DayOf(first), DayOf(second));
    const DaySerial later = std::max(DayOf(first), DayOf(second));
    const std::uint8_t excluded = ExcludedWeekdays(settings.SettingFlags);
    const HolidayTable* holidays = HolidaysInForce(settings.SettingFlags);

    int count = later - earlier;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (excluded & WeekdayBit(weekday)) count -= CountWeekdayInPeriod(weekday, earlier, later);
    if (holidays) count -= holidays->CountOnWeekdays(AllWeekdays & ~excluded, earlier, later);

    // The dialogs keep the list ascending; only a foreign file needs a sort.
    const std::span<const TDateTime> dates = settings.Dates();
    switch (OrderOf(dates)) {
    case Order::Strictly: return count - CountListedDays<false>(dates, earlier, later, excluded, holidays);
    case Order::WithRepeats: return count - CountListedDays<true>(dates, earlier, later, excluded, holidays);
    case Order::Unsorted: break;
    }
    std::array<DaySerial, MaxExcludedDates> days;
    const auto end = std::transform(dates.begin(), dates.end(), days.begin(), DayOf);
    std::sort(days.begin(), end);
    return count - CountListedDays<true>(std::span<const DaySerial>(days.begin(), end), earlier, later, excluded, holidays);
}

QString ResultText(int count, qint64 elapsedMilliseconds)
{
    return QStringLiteral("結果：あと%1日　(計算時間：%2ms)").arg(count).arg(elapsedMilliseconds);
}

/*
 * Counts the days after the earlier date up to and including the later one, so the order of the
 * two does not matter and the same day gives 0. Excluded weekdays go first, then holidays, then
 * listed dates. The later steps pass over days an earlier step took, so a holiday on an excluded
 * weekday is subtracted once.
 */
#include "ReferenceCount.h"

#include "calendar/FixedHolidays.h"

#include <algorithm>

int ReferenceCount(TDateTime first, TDateTime second, const ExclusionSettings& settings,
                   const HolidayTest& isHoliday)
{
    const TSettingFlags& flags = settings.SettingFlags;
    const DaySerial e = std::min(DayOf(first), DayOf(second));
    const DaySerial l = std::max(DayOf(first), DayOf(second));
    const int n = l - e;
    const auto excluded = [&](DaySerial d) { return flags(6, DayOfWeek(d)); };

    int count = n;
    if (n <= 14) {
        for (int i = 1; i <= n; ++i)
            if (excluded(e + i)) --count;
    } else {
        const int dE = DayOfWeek(e), dL = DayOfWeek(l);
        for (int w = 1; w <= 7; ++w) {
            if (!flags(6, w)) continue;
            // Here a is the first day with weekday w from e on, and b the last up to l. With e a
            // Sunday, l = e + 15 and w = 1, they are e and e + 14, three Sundays; e itself is not
            // counted, so one is added back below.
            int a = e + w - dE;
            if (w < dE) a += 7;
            int b = l + w - dL;
            if (w > dL) b -= 7;
            count -= (b - a) / 7 + 1;
        }
        if (flags(6, dE)) ++count;
    }

    const bool holidays = flags(7, 1);
    if (holidays)
        for (int i = 1; i <= n; ++i)
            if (isHoliday(e + i) && !excluded(e + i)) --count;

    for (int k = 1; k <= settings.ExcludedCount; ++k) {
        const DaySerial x = DayOf(settings.ExcludedDates[k]);
        if (excluded(x)) continue;
        if (x <= e || x > l) continue;
        if (!holidays || !isHoliday(x)) --count;
    }
    return count;
}

int ReferenceCount(TDateTime first, TDateTime second, const ExclusionSettings& settings)
{
    return ReferenceCount(first, second, settings, [](DaySerial d) { return IsHoliday(d); });
}

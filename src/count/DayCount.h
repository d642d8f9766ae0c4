#pragma once

#include "settings/ExclusionSettings.h"

#include <QString>

#include <cstdint>

class HolidayTable;

// The days after the earlier of the two dates up to and including the later
// one that fall on no excluded weekday, on no holiday (when the settings
// exclude holidays, by the rules the settings choose) and on no excluded
// date. Only the days of the values count; either may be the earlier. The
// cost does not grow with the period.
int CountRemainingDays(TDateTime first, TDateTime second, const ExclusionSettings& settings);

// The holiday table of the rule set the flags choose, or null when they do
// not exclude holidays.
const HolidayTable* HolidaysInForce(const TSettingFlags& flags);

// The excluded weekdays as a weekday set, bit (1 << w) for weekday w.
std::uint8_t ExcludedWeekdays(const TSettingFlags& flags);

// Days of weekday w (1 = Sunday) in the days after `after` up to and including `upTo`.
inline int CountWeekdayInPeriod(int weekday, DaySerial after, DaySerial upTo)
{
    if (upTo <= after) return 0;
    const DaySerial firstDay = after + 1;
    const DaySerial firstOnWeekday = firstDay + (weekday - DayOfWeek(firstDay) + 7) % 7;
    return firstOnWeekday > upTo ? 0 : (upTo - firstOnWeekday) / 7 + 1;
}

// "結果：あと20日　(計算時間：0ms)"
QString ResultText(int count, qint64 elapsedMilliseconds);

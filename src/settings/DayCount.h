#pragma once

#include "ExclusionSettings.h"

#include <QString>

class HolidayIndex;

// The days after the earlier of the two dates up to and including the later
// one that fall on no excluded weekday, on no holiday (when the settings
// exclude holidays, by the rules the settings choose) and on no excluded
// date. Only the days of the values count; either may be the earlier. The
// cost does not grow with the period.
int CountRemainingDays(TDateTime first, TDateTime second, const ExclusionSettings& settings);

// The same, with the holidays of a given index.
int CountRemainingDays(TDateTime first, TDateTime second, const ExclusionSettings& settings,
                       const HolidayIndex& holidays);

// Days of weekday w (1 = Sunday) in the days after `after` up to and including `upTo`.
int CountWeekdayInPeriod(int weekday, DaySerial after, DaySerial upTo);

// "結果：あと20日　(計算時間：0ms)"
QString ResultText(int count, qint64 elapsedMilliseconds);

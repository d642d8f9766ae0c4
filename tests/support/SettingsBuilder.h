/*
 * Builds settings and date lists for tests. MakeSettings starts from default settings and sets the
 * flags before appending the dates one by one in the order given.
 */
#pragma once

#include "settings/ExclusionSettings.h"

#include <initializer_list>
#include <span>
#include <vector>

// Settings for a test, built through the settings' own verbs.
inline ExclusionSettings MakeSettings(std::initializer_list<int> excludedWeekdays, bool holidays = false,
                                      std::span<const TDateTime> dates = {}, bool currentLaw = false)
{
    ExclusionSettings s;
    for (int weekday : excludedWeekdays) s.SettingFlags.SetWeekdayExcluded(weekday, true);
    s.SettingFlags.SetHolidaysExcluded(holidays);
    s.SettingFlags.SetUsesCurrentLaw(currentLaw);
    for (TDateTime date : dates) s.AppendDate(date);
    return s;
}

// Lets a test write the dates as a braced list, which a std::span cannot be made from.
inline ExclusionSettings MakeSettings(std::initializer_list<int> excludedWeekdays, bool holidays,
                                      std::initializer_list<TDateTime> dates, bool currentLaw = false)
{
    return MakeSettings(excludedWeekdays, holidays, std::span<const TDateTime>(dates.begin(), dates.size()),
                        currentLaw);
}

// `count` consecutive-or-spaced days from `first`: first, first + step, ...
inline std::vector<TDateTime> DaysFrom(TDateTime first, int count, int step = 1)
{
    std::vector<TDateTime> days;
    days.reserve(std::size_t(count));
    // DaysFrom(first, 3, 7) gives first, first + 7 and first + 14; a count of 0 gives an empty
    // list, and count must not be negative.
    for (int i = 0; i < count; ++i) days.push_back(first + double(i) * step);
    return days;
}

#include "DayMarks.h"

#include "settings/HolidayNames.h"

#include <algorithm>

DayMarks MarksOf(const ExclusionSettings& settings, DaySerial day)
{
    DayMarks marks;
    marks.weekdayExcluded = settings.SettingFlags.IsWeekdayExcluded(DayOfWeek(day));
    const auto dates = settings.Dates();
    marks.listed = std::any_of(dates.begin(), dates.end(), [day](TDateTime date) { return DayOf(date) == day; });
    // The holidays are shown by the rule set that the settings would count by.
    marks.holidayName = HolidayNameOf(day, settings.SettingFlags.IsCurrentLawChosen());
    return marks;
}

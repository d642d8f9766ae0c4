#pragma once

#include "HolidayRule.h"

#include <vector>

// Holidays under the holiday law as amended to date: the holidays
// themselves, substitute holidays and the days between two holidays.

// Every such day of `year`, ascending, appended to `out`.
void CurrentLawHolidaysOfYear(int year, std::vector<DaySerial>& out);
// The same with the names: the holiday's own, 振替休日 or 国民の休日.
void CurrentLawNamedHolidaysOfYear(int year, std::vector<NamedHoliday>& out);

// True when the day of `date` is a holiday under the current law.
bool IsCurrentLawHoliday(TDateTime date);

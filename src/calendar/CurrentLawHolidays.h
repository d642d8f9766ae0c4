#pragma once

#include "DateValue.h"

#include <vector>

// Holidays under the holiday law as amended to date: the holidays
// themselves, substitute holidays and the days between two holidays.

// Every such day of `year`, ascending, appended to `out`.
void CurrentLawHolidaysOfYear(int year, std::vector<DaySerial>& out);

// True when the day of `date` is a holiday under the current law.
bool IsCurrentLawHoliday(TDateTime date);

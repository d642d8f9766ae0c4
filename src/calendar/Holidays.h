#pragma once

#include "DateValue.h"

#include <vector>

// The program's holiday test: true when the day of `date` is a holiday by
// the fixed rules. A time of day carried by the value is ignored.
bool IsHoliday(TDateTime date);

// True when the date is a Sunday and the year is 1973 or later: the day
// from which a holiday on a Sunday gets a substitute.
bool FallsOnSunday(int year, int month, int day);

// Day of March of the vernal equinox, day of September of the autumnal one.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

// Every holiday of the fixed rules in `year`, ascending, appended to `out`.
void FixedHolidaysOfYear(int year, std::vector<DaySerial>& out);

#pragma once

#include "DateValue.h"

#include <vector>

// The program's holiday test: true when the day of `date` is a holiday by
// the fixed rules. A time of day carried by the value is ignored.
bool IsHoliday(TDateTime date);

// True when the date is a Sunday in a year from which a holiday on a Sunday
// gets a substitute (the first year of the fixed rules' substitute rows).
bool FallsOnSunday(int year, int month, int day);

// Every holiday of the fixed rules in `year`, ascending, appended to `out`.
void FixedHolidaysOfYear(int year, std::vector<DaySerial>& out);

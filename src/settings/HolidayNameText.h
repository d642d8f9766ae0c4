#pragma once

#include "calendar/DateValue.h"

#include <QString>

// The holiday names of calendar/HolidayNames.h as text for the windows, the
// files and the command line: the name on `day` by the current law or by the fixed rules,
// or an empty text when the day is no holiday.
QString HolidayNameOf(DaySerial day, bool currentLaw);

#pragma once

#include "calendar/DateValue.h"

#include <QString>

// The holiday names as text for the windows, the files and the command line:
// the name on `day` by the current law (the holiday data in force) or by the
// fixed rules, or an empty text when the day is no holiday.
QString HolidayNameOf(DaySerial day, bool currentLaw);

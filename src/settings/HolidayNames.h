#pragma once

#include "calendar/DateValue.h"

#include <QString>

// The holiday's name on `day` by the current law or by the fixed rules,
// or an empty text when the day is no holiday.
QString HolidayNameOf(DaySerial day, bool currentLaw);

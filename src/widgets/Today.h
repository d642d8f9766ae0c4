#pragma once

#include "calendar/DateValue.h"

// Today's local date. Tests may pin it.
DaySerial Today();
void PinTodayForTesting(DaySerial day);
void UnpinToday();

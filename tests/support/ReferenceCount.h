#pragma once

#include "settings/ExclusionSettings.h"

#include <functional>

// The day count done the straightforward way: the weekday step with its
// switch between a day loop (14 days or less) and per-weekday arithmetic,
// then one holiday question per day of the period, then the listed dates.
// The fast count must give exactly this for every period.
using HolidayTest = std::function<bool(DaySerial)>;

int ReferenceCount(TDateTime first, TDateTime second, const ExclusionSettings& settings,
                   const HolidayTest& isHoliday);

// The same with the program's holiday test asked about every day.
int ReferenceCount(TDateTime first, TDateTime second, const ExclusionSettings& settings);

#pragma once

#include "DateValue.h"

// The days of the two equinox holidays, from the equinox formulas of Julius.

// Day of March of the vernal equinox, day of September of the autumnal one.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

// The last year whose equinox days the National Astronomical Observatory
// has announced (暦要項, published in the official gazette each February for
// the year after: 2027's in February 2026). Later equinox days come from
// the formulas alone and may yet move by a day. Raise it each February.
inline constexpr int LastAnnouncedEquinoxYear = 2027;

// True when `day` is the vernal or autumnal equinox day of a year after
// LastAnnouncedEquinoxYear: a forecast (予測), not an announced date.
bool IsForecastEquinoxDay(int year, int month, int day);
bool IsForecastEquinoxDay(DaySerial day);

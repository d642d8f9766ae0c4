#pragma once

// The days of the two equinox holidays, from the equinox formulas of Julius.

// Day of March of the vernal equinox, day of September of the autumnal one.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

#include "EquinoxDays.h"

#include "Julius.h"

int VernalEquinoxDay(int year) { return JulianDayToDate(VernalEquinox(year)).day; }

int AutumnalEquinoxDay(int year) { return JulianDayToDate(AutumnalEquinox(year)).day; }

/*
 * Takes the two equinox days from the Julius formulas and marks those after the last announced
 * year as forecasts.
 */
#include "EquinoxDays.h"

#include "Julius.h"

int VernalEquinoxDay(int year) { return JulianDayToDate(VernalEquinox(year)).day; }

int AutumnalEquinoxDay(int year) { return JulianDayToDate(AutumnalEquinox(year)).day; }

bool IsForecastEquinoxDay(int year, int month, int day)
{
    // Announced years return before any formula is worked out.
    if (year <= LastAnnouncedEquinoxYear) return false;
    return (month == 3 && day == VernalEquinoxDay(year)) || (month == 9 && day == AutumnalEquinoxDay(year));
}

bool IsForecastEquinoxDay(DaySerial day)
{
    const CivilDate date = DecodeDate(day);
    return IsForecastEquinoxDay(date.year, date.month, date.day);
}

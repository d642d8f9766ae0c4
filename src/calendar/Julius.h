#pragma once

#include <cstdint>

// Julian day arithmetic and the equinox formulas behind the two equinox
// holidays. JD 0 is 1 January 4713 BC (Julian calendar); day numbers up to
// 2299160 (1582-10-04) read in the Julian calendar, later ones in the
// Gregorian. Years are astronomical (year 0 = 1 BC). Domain: JD >= 0,
// years >= -4712; nothing here checks it.

struct JuliusDate {
    std::int32_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
};

std::int32_t JulianDay(std::int32_t year, std::uint8_t month, std::uint8_t day);
bool IsLeapYear(std::int32_t year);  // the Julian rule, applied to every year
void JulianCalendarDate(std::int32_t jd, std::int32_t& year, std::uint8_t& month, std::uint8_t& day);
// Precondition: jd >= 2299161.
void GregorianCalendarDate(std::int32_t jd, std::int32_t& year, std::uint8_t& month, std::uint8_t& day);
void JulianDayToDate(std::int32_t jd, std::int32_t& year, std::uint8_t& month, std::uint8_t& day);
JuliusDate JulianDayToDate(std::int32_t jd);

// The day numbers of the days of the equinoxes of a year.
std::int32_t VernalEquinox(std::int32_t year);
std::int32_t AutumnalEquinox(std::int32_t year);

// The moments before truncation, for checking the formulas.
double VernalEquinoxMoment(std::int32_t year);
double AutumnalEquinoxMoment(std::int32_t year);

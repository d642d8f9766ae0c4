/*
 * Turns Julian-calendar dates into day numbers and day numbers back into dates, and finds the day
 * numbers of the two equinoxes. Both ways back to a date end in JulianCalendarDate; for days after
 * the 1582 changeover GregorianCalendarDate shifts the day number first. JulianDay reads its date
 * in the Julian calendar whatever the year, so it does not undo JulianDayToDate for modern days:
 * JulianDay(2000, 1, 1) is 2451558, while 2451545 reads as 2000-01-01.
 */
#include "Julius.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// 0-based day index of the last day of each year of a four-year cycle that
// starts with a leap year.
constexpr std::array<std::int32_t, 4> QuadYearDays{365, 730, 1095, 1460};

std::int32_t Truncate(double x) { return static_cast<std::int32_t>(std::trunc(x)); }

double SinDegrees(double degrees) { return std::sin(degrees / 180.0 * std::numbers::pi); }

// What differs between the two equinoxes, phases in degrees. There is no s2 because that term is
// the same for both. Vernal and Autumnal fill the fields by position, so their order matters.
struct EquinoxConstants {
    double s1, s3, s4, s5, s6;  // phase constants of the periodic terms
    double linear;              // g
    double base;                // B
    double yearLength;          // A
};

constexpr EquinoxConstants Vernal{321, 202, 84, 132, 239, -0.00004871850323926, 2451624.683, 365.24229};
constexpr EquinoxConstants Autumnal{485, 268.2, 309.2, 244.6, 248.6, +0.00004871850323926, 2451811.096, 365.24206};

// The six periodic terms together move the moment by at most
// 0.002 * 4 + 0.001 + 0.005 = 0.014 of a day.
constexpr double PeriodicReach = 0.015;

// The moment without its periodic terms.
double SmoothMoment(const EquinoxConstants& c, std::int32_t year)
{
    const double y = year - 2000;
    // Must stay EquinoxMoment without its sines: if the two drift apart, EquinoxDay's shortcut can
    // give another day than the full formula.
    return (c.yearLength * y + c.base) + (0.0000001 * y * y - c.linear * y);
}

double EquinoxMoment(const EquinoxConstants& c, std::int32_t year)
{
    const double y = year - 2000;
    const double s1 = SinDegrees(c.s1 - 30.37 * y);
    const double s2 = SinDegrees(0.19 * y + 249);
    const double s3 = SinDegrees(c.s3 - 132.57 * y);
    const double s4 = SinDegrees(c.s4 - 90.37 * y);
    const double s5 = SinDegrees(c.s5 - 134.81 * y);
    const double s6 = SinDegrees(c.s6 - 19.34 * y);
    const double p = 0.002 * (s1 + s2 + s3 + s4) + c.linear * y + 0.001 * s5 + 0.005 * s6;
    const double q = 0.0000001 * y * y - p;
    return (c.yearLength * y + c.base) + q;
}

}  // namespace

std::int32_t JulianDay(std::int32_t year, std::uint8_t month, std::uint8_t day)
{
    std::int32_t k = 0;
    if (month > 2) {
        // Counting 31 days a month runs ahead; t + 1 takes the excess back. Before 1 March that is
        // 62 - 2 - 1 = 59 days, 60 in a leap year.
        const std::int32_t t = Truncate(0.4 * month + 1.2);  // [2, 6]
        const double q = (year + 4712) / 4.0;
        const std::int32_t leap = Truncate(Truncate(q) + 1 - q);  // 1 in a leap year, else 0
        k = leap - t - 1;
    }
    // Year -4712 starts at 1095 - 1095 = 0 and, being a leap year, puts the start of -4711 at 1461
    // - 1095 = 366.
    return Truncate((year + 4715) * 365.25) + k + (day - 1) + 31 * (month - 1) - 1095;
}

bool IsLeapYear(std::int32_t year) { return (year + 4712) % 4 == 0; }

void JulianCalendarDate(std::int32_t jd, std::int32_t& year, std::uint8_t& month, std::uint8_t& day)
{
    std::array<std::int32_t, 12> monthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::int32_t r = jd % 1461;                      // [0, 1460]
    const std::int32_t cycleStart = (jd / 1461) * 4 - 4712;
    // Day 2299160 leaves r = 1007 in the cycle from 1580; that is above 730 but not 1095, so i = 2
    // and the year is 1582.
    std::int32_t i = 0;
    while (i < 3 && r > QuadYearDays[i]) ++i;
    year = cycleStart + i;
    std::int32_t d = jd - JulianDay(year, 1, 1);           // [0, 365]
    monthDays[1] = IsLeapYear(year) ? 29 : 28;
    for (std::uint8_t m = 1; m <= 12; ++m) {
        if (d < monthDays[m - 1]) {
            month = m;
            day = static_cast<std::uint8_t>(d + 1);
            return;
        }
        d -= monthDays[m - 1];
    }
}

void GregorianCalendarDate(std::int32_t jd, std::int32_t& year, std::uint8_t& month, std::uint8_t& day)
{
    const std::int32_t alpha = Truncate((jd - 1867216.25) / 36524.25);
    // The day whose Julian reading shows the wanted Gregorian date. From 1900-02-28 to 1900-03-01
    // alpha goes from 14 to 15, so a jumps by two, over the Julian 29 February. Every fourth
    // century keeps its leap day, hence alpha / 4.
    const std::int32_t a = jd + 1 + alpha - Truncate(alpha / 4.0);
    JulianCalendarDate(a, year, month, day);
}

void JulianDayToDate(std::int32_t jd, std::int32_t& year, std::uint8_t& month, std::uint8_t& day)
{
    if (jd <= 2299160)
        JulianCalendarDate(jd, year, month, day);
    else
        GregorianCalendarDate(jd, year, month, day);
}

JuliusDate JulianDayToDate(std::int32_t jd)
{
    JuliusDate date;
    JulianDayToDate(jd, date.year, date.month, date.day);
    return date;
}


namespace {

// When the smooth part stands further from midnight than the periodic terms
// reach, they cannot change the day, and the twelve sines are not needed.
std::int32_t EquinoxDay(const EquinoxConstants& c, std::int32_t year)
{
    const double smooth = SmoothMoment(c, year);
    const double fraction = smooth - std::floor(smooth);
    // Truncation equals floor only above zero. For the vernal equinox of 2000 the smooth part is
    // 2451624.683, and 0.683 is clear of both midnights, so the day is 2451624 (2000-03-20).
    if (smooth > 0 && fraction > PeriodicReach && fraction < 1 - PeriodicReach) return Truncate(smooth);
    return Truncate(EquinoxMoment(c, year));
}

}  // namespace

double VernalEquinoxMoment(std::int32_t year) { return EquinoxMoment(Vernal, year); }
double AutumnalEquinoxMoment(std::int32_t year) { return EquinoxMoment(Autumnal, year); }

std::int32_t VernalEquinox(std::int32_t year) { return EquinoxDay(Vernal, year); }
std::int32_t AutumnalEquinox(std::int32_t year) { return EquinoxDay(Autumnal, year); }

/*
 * Checks equinox formulas and the conversions between day numbers and calendar dates, first
 * against fixed values and then by walking whole ranges. JulianDay and JulianCalendarDate keep to
 * the Julian calendar, while JulianDayToDate changes to the Gregorian calendar at day 2299161, so
 * after 1582 the two sides give one day different dates. Day 2451545, for example, is 2000-01-01
 * for JulianDayToDate, but JulianDay(2000, 1, 1) is 2451558, thirteen days later. The long walk
 * ties both sides together, with IsNextDay carrying correctness from one date to the next.
 */
#include "calendar/DateValue.h"
#include "calendar/Julius.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

// The whole part of a moment is its day number and the fraction is the time since midnight:
// 2451624.688429 in 2000 lies on day 2451624, which is March 20.
struct EquinoxRow {
    int year;
    double vernalMoment;
    int vernalJd;
    int vernalDay;
    double autumnalMoment;
    int autumnalJd;
    int autumnalDay;
};

constexpr EquinoxRow EquinoxTable[] = {
    {1948, 2432632.080922, 2432632, 21, 2432818.516358, 2432818, 23},
    {1988, 2447241.772275, 2447241, 20, 2447428.186718, 2447428, 23},
    {2000, 2451624.688429, 2451624, 20, 2451811.105336, 2451811, 23},
    {2009, 2454911.858284, 2454911, 20, 2455098.271626, 2455098, 23},
    {2024, 2460390.498394, 2460390, 20, 2460576.905307, 2460576, 22},
    {2030, 2462581.953378, 2462581, 20, 2462768.357599, 2462768, 23},
    {2050, 2469886.805610, 2469886, 20, 2470073.193849, 2470073, 23},
    {2099, 2487783.670343, 2487783, 20, 2487970.053141, 2487970, 23},
    {2100, 2488148.915504, 2488148, 20, 2488335.298609, 2488335, 23},
};

TEST(Julius, EquinoxesOfTheReferenceYears)
{
    for (const EquinoxRow& row : EquinoxTable) {
        SCOPED_TRACE(row.year);
        // The tolerance is half a unit of the table's sixth decimal, so a result that rounds to
        // the listed value passes.
        EXPECT_NEAR(VernalEquinoxMoment(row.year), row.vernalMoment, 0.0000005);
        EXPECT_NEAR(AutumnalEquinoxMoment(row.year), row.autumnalMoment, 0.0000005);
        EXPECT_EQ(VernalEquinox(row.year), row.vernalJd);
        EXPECT_EQ(AutumnalEquinox(row.year), row.autumnalJd);
        const JuliusDate vernal = JulianDayToDate(row.vernalJd);
        const JuliusDate autumnal = JulianDayToDate(row.autumnalJd);
        EXPECT_EQ(std::tuple(vernal.year, int(vernal.month), int(vernal.day)), std::tuple(row.year, 3, row.vernalDay));
        EXPECT_EQ(std::tuple(autumnal.year, int(autumnal.month), int(autumnal.day)),
                  std::tuple(row.year, 9, row.autumnalDay));
    }
}

// The moment never comes so close to midnight that rounding could move the
// day, and the day always is the truncated moment (the day is taken without
// the sines where they cannot matter).
TEST(Julius, EquinoxDaysAreTheTruncatedMomentsInYears1To9999)
{
    for (int year = 1; year <= 9999; ++year) {
        ASSERT_EQ(VernalEquinox(year), std::int32_t(std::trunc(VernalEquinoxMoment(year)))) << year;
        ASSERT_EQ(AutumnalEquinox(year), std::int32_t(std::trunc(AutumnalEquinoxMoment(year)))) << year;
        for (double moment : {VernalEquinoxMoment(year), AutumnalEquinoxMoment(year)}) {
            const double fraction = moment - std::trunc(moment);
            // A double near 5.4 million still resolves about a billionth of a day, so this margin,
            // under a tenth of a second, is far wider than rounding noise.
            ASSERT_GT(fraction, 0.000001) << year;
            ASSERT_LT(fraction, 0.999999) << year;
        }
    }
}

TEST(Julius, JulianDayOfKnownDates)
{
    struct Row { int year, month, day, jd; };
    // Day 0 is -4712-01-01. That year is a leap year, so March 1 is day 31 + 29 = 60 and the next
    // year begins at day 366.
    for (const Row& r : {Row{-4712, 1, 1, 0}, Row{-4712, 3, 1, 60}, Row{-4711, 1, 1, 366}, Row{1, 1, 1, 1721424},
                         Row{2000, 1, 1, 2451558}}) {
        EXPECT_EQ(JulianDay(r.year, std::uint8_t(r.month), std::uint8_t(r.day)), r.jd)
            << r.year << '-' << r.month << '-' << r.day;
    }
}

TEST(Julius, JulianDayToDateOfKnownDayNumbers)
{
    struct Row { int jd, year, month, day; };
    // The rows sit on the edges: 2299160 and 2299161 are neighbours although the date jumps from
    // October 4 to 15, and February 28 is followed by March 1 in 1900 and 2100 but not in 2000.
    const Row rows[] = {
        {0, -4712, 1, 1},        {59, -4712, 2, 29},      {366, -4711, 1, 1},      {2299160, 1582, 10, 4},
        {2299161, 1582, 10, 15}, {2415079, 1900, 2, 28},  {2415080, 1900, 3, 1},   {2451545, 2000, 1, 1},
        {2451604, 2000, 2, 29},  {2488128, 2100, 2, 28},  {2488129, 2100, 3, 1},   {2488434, 2100, 12, 31},
        {5373484, 9999, 12, 31},
    };
    for (const Row& r : rows) {
        const JuliusDate d = JulianDayToDate(r.jd);
        EXPECT_EQ(std::tuple(d.year, int(d.month), int(d.day)), std::tuple(r.year, r.month, r.day)) << r.jd;
    }
}

TEST(Julius, LeapYearsFollowTheJulianRule)
{
    for (int year : {1900, 2100, 4000, 2000, 2008, -4712}) EXPECT_TRUE(IsLeapYear(year)) << year;
    for (int year : {2001, 2002, 2003, 1999}) EXPECT_FALSE(IsLeapYear(year)) << year;
}

// Works out the successor from month lengths alone, without calling the code under test. The flag
// picks the leap rule: February 28, 1500 needs the 29th next under the Julian rule, while February
// 28, 1900 needs March 1 under the Gregorian one.
bool IsNextDay(const JuliusDate& previous, const JuliusDate& next, bool julianCalendar)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int y = previous.year;
    const bool leap = julianCalendar ? y % 4 == 0 : (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0));
    const int length = previous.month == 2 && leap ? 29 : lengths[previous.month - 1];
    if (previous.day < length) return next.year == y && next.month == previous.month && next.day == previous.day + 1;
    if (previous.month < 12) return next.year == y && next.month == previous.month + 1 && next.day == 1;
    return next.year == y + 1 && next.month == 1 && next.day == 1;
}

// Every day number 0..5373484: the Julian calendar up to 1582-10-04, the
// Gregorian from 1582-10-15 (checked against std::chrono), each date the day
// after the one before, and every Julian date surviving the round trip.
TEST(Julius, EveryDayNumberConvertsAndRoundTrips)
{
    JuliusDate previous = JulianDayToDate(0);
    for (std::int32_t jd = 1; jd <= 5373484; ++jd) {
        std::int32_t y;
        std::uint8_t m, d;
        JulianCalendarDate(jd, y, m, d);
        ASSERT_EQ(JulianDay(y, m, d), jd);

        const JuliusDate date = JulianDayToDate(jd);
        // The ten dropped dates make this the one step where IsNextDay would fail, so the date
        // itself is compared.
        if (jd == 2299161) {
            ASSERT_EQ(std::tuple(date.year, int(date.month), int(date.day)), std::tuple(1582, 10, 15));
        } else {
            ASSERT_TRUE(IsNextDay(previous, date, jd <= 2299160)) << jd;
        }
        if (jd >= 2299161) {
            // Subtracting 2415019 turns a day number into the serial DecodeDate takes: 2415080,
            // which is 1900-03-01, becomes 61.
            const CivilDate civil = DecodeDate(jd - 2415019);
            ASSERT_EQ(std::tuple(date.year, int(date.month), int(date.day)),
                      std::tuple(civil.year, civil.month, civil.day))
                << jd;
        }
        previous = date;
    }
    EXPECT_EQ(std::tuple(previous.year, int(previous.month), int(previous.day)), std::tuple(9999, 12, 31));
}

}  // namespace

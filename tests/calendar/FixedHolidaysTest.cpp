/*
 * Checks the fixed holiday rules by walking whole years and comparing the days found with written
 * lists, then by single dates around each change of rule. Further tests cover 4 May up to year
 * 9999, values that carry a time of day, and the equinox and Sunday helpers. These rules differ
 * from the current law, so a day expected here need not be a holiday there.
 */
#include "calendar/DateValue.h"
#include "calendar/EquinoxDays.h"
#include "calendar/FixedHolidays.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Holidays of whole years, each as month * 100 + day.
struct YearRow {
    // The year walked by the test; the days must be in ascending order, because the lists are
    // compared element by element.
    int year;
    std::vector<int> days;
};

// The years are picked for their differing patterns. In 1973, for example, 11 February is a Sunday
// and 212 follows as its substitute, while 1971 has 321 on a Sunday and no 322. The 1948 row holds
// days from January on, so these rules count that year as a whole.
const YearRow WholeYears[] = {
    {1948, {101, 321, 429, 503, 504, 505, 923, 1103, 1123}},
    {1971, {101, 115, 211, 321, 429, 503, 504, 505, 915, 924, 1010, 1103, 1123}},
    {1972, {101, 115, 211, 320, 429, 503, 504, 505, 915, 923, 1010, 1103, 1123}},
    {1973, {101, 115, 211, 212, 321, 429, 430, 503, 504, 505, 915, 923, 924, 1010, 1103, 1123}},
    {1984, {101, 102, 115, 116, 211, 320, 429, 430, 503, 504, 505, 915, 923, 924, 1010, 1103, 1123}},
    {1997, {101, 115, 211, 320, 429, 503, 504, 505, 720, 721, 915, 923, 1010, 1103, 1123, 1124, 1223}},
    {1999, {101, 115, 211, 321, 322, 429, 503, 504, 505, 720, 915, 923, 1010, 1011, 1103, 1123, 1223}},
    {2000, {101, 110, 211, 320, 429, 503, 504, 505, 720, 915, 923, 1009, 1103, 1123, 1223}},
    {2003, {101, 113, 211, 321, 429, 503, 504, 505, 721, 915, 923, 1013, 1103, 1123, 1124, 1223}},
    {2007, {101, 108, 211, 212, 321, 429, 430, 503, 504, 505, 716, 917, 923, 924, 1008, 1103, 1123, 1223, 1224}},
    {2008, {101, 114, 211, 320, 429, 503, 504, 505, 506, 721, 915, 923, 1013, 1103, 1123, 1124, 1223}},
    {2009, {101, 112, 211, 320, 429, 503, 504, 505, 506, 720, 921, 922, 923, 1012, 1103, 1123, 1223}},
    {2012, {101, 102, 109, 211, 320, 429, 430, 503, 504, 505, 716, 917, 922, 1008, 1103, 1123, 1223, 1224}},
    {2015, {101, 112, 211, 321, 429, 503, 504, 505, 506, 720, 921, 922, 923, 1012, 1103, 1123, 1223}},
    {2019, {101, 114, 211, 321, 429, 503, 504, 505, 506, 715, 916, 923, 1014, 1103, 1104, 1123, 1223}},
    {2020, {101, 113, 211, 320, 429, 503, 504, 505, 506, 720, 921, 922, 1012, 1103, 1123, 1223}},
    {2024, {101, 108, 211, 212, 320, 429, 503, 504, 505, 506, 715, 916, 922, 923, 1014, 1103, 1104, 1123, 1223}},
    {2032, {101, 112, 211, 320, 429, 503, 504, 505, 719, 920, 921, 922, 1011, 1103, 1123, 1223}},
    {2100, {101, 111, 211, 320, 429, 503, 504, 505, 719, 920, 923, 1011, 1103, 1123, 1223}},
};

// Asks IsHoliday about each day from 1 January to 31 December, so a missing holiday and an extra
// one both change the result. 23 November is stored as 11 * 100 + 23 = 1123.
std::vector<int> HolidaysByWalkingTheYear(int year)
{
    std::vector<int> found;
    for (DaySerial d = EncodeDate(year, 1, 1); d <= EncodeDate(year, 12, 31); ++d) {
        if (IsHoliday(d)) {
            const CivilDate c = DecodeDate(d);
            found.push_back(c.month * 100 + c.day);
        }
    }
    return found;
}

TEST(Holidays, WholeYearsMatchThePublishedLists)
{
    for (const YearRow& row : WholeYears) {
        EXPECT_EQ(HolidaysByWalkingTheYear(row.year), row.days) << row.year;
    }
}

// Rows for neighbouring years or days show where a rule begins or ends. The equinox falls on a
// Sunday in both 1971 and 1982, but only 22 March 1982 is a substitute. In September 2009, the
// 22nd is a holiday because it lies between the 21st, a third Monday, and the equinox on the 23rd.
TEST(Holidays, SingleDays)
{
    struct Row { int y, m, d; bool holiday; const char* why; };
    const Row rows[] = {
        {1947, 1, 1, false, "before the law"},
        {1948, 1, 15, false, "Coming of Age Day starts 1949"},
        {1949, 1, 15, true, "Coming of Age Day"},
        {1966, 2, 11, false, "National Foundation Day starts 1967"},
        {1967, 2, 11, true, "National Foundation Day"},
        {1988, 12, 23, false, "Emperor's Birthday starts 1989"},
        {1989, 12, 23, true, "Emperor's Birthday"},
        {1971, 3, 21, true, "equinox on a Sunday"},
        {1971, 3, 22, false, "no substitute before 1973"},
        {1982, 3, 21, true, "equinox on a Sunday"},
        {1982, 3, 22, true, "its substitute"},
        {1984, 1, 16, true, "substitute for 15 January"},
        {1984, 12, 24, false, "23 December not yet a holiday"},
        {2007, 12, 24, true, "substitute for 23 December"},
        {1997, 7, 21, true, "substitute for Marine Day"},
        {1986, 7, 21, false, "Marine Day starts 1996"},
        {2003, 7, 21, true, "third Monday of July"},
        {2003, 7, 20, false, "20 July no longer fixed"},
        {2007, 5, 6, false, "Sunday, 5 May a Saturday"},
        {2008, 5, 6, true, "4 May a Sunday"},
        {2012, 5, 6, false, "a Sunday"},
        {2018, 5, 6, false, "a Sunday"},
        {2019, 5, 6, true, "a Monday"},
        {2020, 5, 6, true, "3 May a Sunday"},
        {2009, 9, 21, true, "third Monday"},
        {2009, 9, 22, true, "between two holidays"},
        {2015, 9, 22, true, "between two holidays"},
        {2020, 9, 22, true, "autumnal equinox"},
        {2020, 9, 23, false, "after the equinox"},
        {2032, 9, 20, true, "third Monday"},
        {2032, 9, 21, true, "between two holidays"},
        {2024, 9, 22, true, "equinox on a Sunday"},
        {2024, 9, 23, true, "its substitute"},
        {2100, 9, 21, false, "the between-days table ends in 2099"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IsHoliday(EncodeDate(r.y, r.m, r.d)), r.holiday) << r.y << '-' << r.m << '-' << r.d << ": " << r.why;
    }
}

TEST(Holidays, FourthOfMayInEveryYearFrom1948)
{
    // Covers 4 May under whatever rule makes it a holiday in a given year, and stops at the first
    // year that fails.
    for (int year = 1948; year <= 9999; ++year) ASSERT_TRUE(IsHoliday(EncodeDate(year, 5, 4))) << year;
}

TEST(Holidays, TimeOfDayDoesNotMatter)
{
    // 11 February 2009 is day 39855. Adding 0.999999 stays on that day, so rounding to the nearest
    // day would fail here, while adding 1.35 lands on the 12th, an ordinary day.
    const DaySerial day = EncodeDate(2009, 2, 11);
    EXPECT_TRUE(IsHoliday(day + 0.766777337965));
    EXPECT_TRUE(IsHoliday(day + 0.999999));
    EXPECT_FALSE(IsHoliday(day + 1.3536138194));
}

TEST(Holidays, EquinoxDays)
{
    struct Row { int year, vernal, autumnal; };
    for (const Row& r : {Row{2000, 20, 23}, Row{2024, 20, 22}, Row{2100, 20, 23}}) {
        EXPECT_EQ(VernalEquinoxDay(r.year), r.vernal);
        EXPECT_EQ(AutumnalEquinoxDay(r.year), r.autumnal);
    }
    // Far years are held only to a range, not to exact days. The range is wide enough for the
    // results to drift over the centuries, yet a result that runs into another month is caught.
    for (int year = 1948; year <= 9999; ++year) {
        ASSERT_GE(VernalEquinoxDay(year), 19) << year;
        ASSERT_LE(VernalEquinoxDay(year), 27) << year;
        ASSERT_GE(AutumnalEquinoxDay(year), 21) << year;
        ASSERT_LE(AutumnalEquinoxDay(year), 26) << year;
    }
}

// The helper answers more than its name says: a Sunday before 1973 gives false, which keeps
// substitutes out of the earlier years.
TEST(Holidays, FallsOnSundayOnlyFrom1973)
{
    EXPECT_FALSE(FallsOnSunday(1972, 1, 2));  // a Sunday
    EXPECT_TRUE(FallsOnSunday(1973, 2, 11));
    EXPECT_FALSE(FallsOnSunday(1973, 2, 12));
}

}  // namespace

/*
 * Checks the current-law holiday test in two ways: day by day against a published list for
 * 1955..2026, and on chosen dates around rule changes, some of them outside those years. The last
 * test sets it beside the fixed rules, which answer differently on certain dates and have to go on
 * doing so.
 */
#include "calendar/CurrentLawHolidays.h"
#include "calendar/DateValue.h"
#include "calendar/FixedHolidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

namespace {

// The national holidays as the Cabinet Office publishes them, 1955..2026.
std::set<DaySerial> PublishedHolidays()
{
    // A file that cannot be opened yields no lines and so an empty set, which the count check in
    // the test turns into a failure.
    std::ifstream file(ZENDALY_TEST_DATA_DIR "/national-holidays-1955-2026.csv");
    std::set<DaySerial> days;
    std::string line;
    while (std::getline(file, line)) {
        // The length test comes first, so that line[0] and the substr() calls below stay within
        // the line.
        if (line.size() < 10 || line[0] == '#' || line.starts_with("date")) continue;
        // The date stands in fixed columns, year at 0, month at 5 and day at 8, and whatever
        // follows it is ignored.
        days.insert(EncodeDate(std::stoi(line.substr(0, 4)), std::stoi(line.substr(5, 2)), std::stoi(line.substr(8, 2))));
    }
    return days;
}

TEST(CurrentLawHolidays, MatchThePublishedListOnEveryDayFrom1955To2026)
{
    const std::set<DaySerial> published = PublishedHolidays();
    // Stops here if the list is incomplete, before the loop reports a misleading mismatch on some
    // single day.
    ASSERT_EQ(published.size(), 1050u);
    // Walking the calendar rather than the list also finds days wrongly called holidays. The range
    // is 72 years, 26298 days.
    for (DaySerial day = EncodeDate(1955, 1, 1); day <= EncodeDate(2026, 12, 31); ++day) {
        const CivilDate d = DecodeDate(day);
        ASSERT_EQ(IsCurrentLawHoliday(day), published.contains(day)) << d.year << '-' << d.month << '-' << d.day;
    }
}

// Many rows stand in pairs, one on each side of a change: 15 September is no holiday in 1965 and
// is one in 1966. A row for 2008 shows a substitute that moves on: 4 May is a Sunday, 5 May is a
// holiday itself, so 6 May is the day off.
TEST(CurrentLawHolidays, EveryRuleChangeAndOneOffDay)
{
    struct Row { int y, m, d; bool holiday; const char* why; };
    const Row rows[] = {
        {1948, 5, 3, false, "before the law took effect on 20 July 1948"},
        {1948, 9, 23, true, "autumnal equinox under the new law"},
        {1948, 11, 3, true, "Culture Day"},
        {1949, 1, 1, true, "New Year's Day"},
        {1959, 4, 10, true, "wedding of the Crown Prince"},
        {1965, 9, 15, false, "Respect for the Aged Day starts 1966"},
        {1966, 9, 15, true, "Respect for the Aged Day"},
        {1966, 10, 10, true, "Sports Day"},
        {1973, 2, 12, false, "substitutes only from 12 April 1973"},
        {1973, 4, 30, true, "first substitute holiday"},
        {1986, 5, 4, false, "a Sunday between two holidays, 1985 form"},
        {1987, 5, 4, true, "substitute for 3 May"},
        {1988, 5, 4, true, "between two holidays"},
        {1989, 2, 24, true, "state funeral of Emperor Showa"},
        {1989, 4, 29, true, "Greenery Day"},
        {1989, 12, 23, true, "Emperor's Birthday"},
        {1990, 11, 12, true, "enthronement ceremony"},
        {1993, 6, 9, true, "wedding of the Crown Prince"},
        {1996, 7, 20, true, "Marine Day"},
        {1999, 1, 15, true, "Coming of Age Day, fixed"},
        {2000, 1, 10, true, "Coming of Age Day, second Monday"},
        {2000, 1, 15, false, "no longer fixed"},
        {2003, 7, 21, true, "Marine Day, third Monday"},
        {2007, 4, 29, true, "Showa Day"},
        {2008, 5, 6, true, "substitute: the next day that is no holiday"},
        {2009, 9, 22, true, "between two holidays"},
        {2015, 8, 11, false, "Mountain Day starts 2016"},
        {2016, 8, 11, true, "Mountain Day"},
        {2018, 12, 24, true, "substitute for the Emperor's Birthday"},
        {2019, 4, 30, true, "between two holidays"},
        {2019, 5, 1, true, "enthronement"},
        {2019, 5, 2, true, "between two holidays"},
        {2019, 10, 22, true, "enthronement ceremony"},
        {2019, 12, 23, false, "no Emperor's Birthday in 2019"},
        {2020, 2, 23, true, "Emperor's Birthday"},
        {2020, 2, 24, true, "its substitute"},
        {2020, 7, 20, false, "Marine Day moved"},
        {2020, 7, 23, true, "Marine Day, moved"},
        {2020, 7, 24, true, "Sports Day, moved"},
        {2020, 8, 10, true, "Mountain Day, moved"},
        {2020, 8, 11, false, "Mountain Day moved"},
        {2020, 10, 12, false, "Sports Day moved"},
        {2021, 7, 19, false, "Marine Day moved"},
        {2021, 7, 22, true, "Marine Day, moved"},
        {2021, 7, 23, true, "Sports Day, moved"},
        {2021, 8, 8, true, "Mountain Day, moved"},
        {2021, 8, 9, true, "its substitute"},
        {2026, 9, 22, true, "between two holidays"},
        {2027, 2, 23, true, "future years follow today's law"},
        {2027, 12, 23, false, "future years follow today's law"},
        {2030, 5, 6, true, "substitute for 5 May"},
    };
    // EXPECT rather than ASSERT, so one run reports each row that fails, with its reason.
    for (const Row& r : rows)
        EXPECT_EQ(IsCurrentLawHoliday(EncodeDate(r.y, r.m, r.d)), r.holiday) << r.y << '-' << r.m << '-' << r.d << ": " << r.why;
}

TEST(CurrentLawHolidays, TheFixedRulesStayAsTheyAre)
{
    // The table above expects the opposite answer from the current law for this day and for 23
    // February 2020. Bringing the two rule sets into line would break this test.
    EXPECT_TRUE(IsHoliday(EncodeDate(2019, 12, 23)));
    EXPECT_FALSE(IsHoliday(EncodeDate(2020, 2, 23)));
    EXPECT_TRUE(IsHoliday(EncodeDate(1973, 2, 12)));
    EXPECT_FALSE(IsCurrentLawHoliday(EncodeDate(1973, 2, 12)));
}

}  // namespace

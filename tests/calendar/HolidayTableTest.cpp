/*
 * Checks the holiday tables against the rules they were made from, for both rule sets. The first
 * tests compare membership and listing over years 1..9999, and later ones rely on ForEach and
 * Contains as the reference for the branch-free look-ups and the weekday counts.
 */
#include "calendar/CurrentLawHolidays.h"
#include "calendar/FixedHolidays.h"
#include "calendar/HolidayTable.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Pairs a table with the function that lists the same holidays by rule, so one loop can test both
// sets; the name only labels failures.
struct RuleSet {
    const char* name;
    const HolidayTable& table;
    void (*holidaysOfYear)(int, std::vector<DaySerial>&);
};

const RuleSet RuleSets[] = {
    {"fixed rules", HolidayTable::Fixed(), FixedHolidaysOfYear},
    {"current law", HolidayTable::CurrentLaw(), CurrentLawHolidaysOfYear},
};

// The generated data holds exactly the days of the rules: year by year the
// same list, and no other day of years 1..9999.
TEST(HolidayTable, HoldsExactlyTheDaysOfTheRules)
{
    for (const RuleSet& set : RuleSets) {
        // One flag per day, with MinDaySerial at index 0, filled from the rules and not from the
        // table under test.
        std::vector<bool> isHoliday(std::size_t(MaxDaySerial - MinDaySerial + 1));
        for (int year = 1; year <= 9999; ++year) {
            std::vector<DaySerial> rules, table;
            set.holidaysOfYear(year, rules);
            set.table.ForEach(EncodeDate(year, 1, 1), EncodeDate(year, 12, 31), [&](DaySerial d) { table.push_back(d); });
            ASSERT_EQ(table, rules) << set.name << ' ' << year;
            for (DaySerial d : rules) isHoliday[std::size_t(d - MinDaySerial)] = true;
        }
        // Contains is checked apart from ForEach, on ordinary days as well as holidays.
        for (DaySerial d = MinDaySerial; d <= MaxDaySerial; ++d)
            ASSERT_EQ(set.table.Contains(d), isHoliday[std::size_t(d - MinDaySerial)]) << set.name << ' ' << d;
        EXPECT_FALSE(set.table.Contains(MinDaySerial - 1));
        EXPECT_FALSE(set.table.Contains(MaxDaySerial + 1));
    }
}

TEST(HolidayTable, FixedTableAgreesWithTheHolidayTestOnEveryDay)
{
    const HolidayTable& table = HolidayTable::Fixed();
    for (DaySerial d = MinDaySerial; d <= MaxDaySerial; ++d) ASSERT_EQ(table.Contains(d), IsHoliday(d)) << d;
}

TEST(HolidayTable, BranchFreeLookUpsAgreeOnEveryDay)
{
    for (const RuleSet& set : RuleSets)
        for (DaySerial d = MinDaySerial; d <= MaxDaySerial; ++d) {
            // The bit must be exactly 0 or 1, and the loop calls it only with days inside the
            // range.
            ASSERT_EQ(set.table.ValidDayBit(d), unsigned(set.table.Contains(d))) << set.name << ' ' << d;
            // The index counts from 0 for Sunday, one less than DayOfWeek.
            ASSERT_EQ(set.table.WeekdayIndex(d), unsigned(DayOfWeek(d) - 1)) << d;
        }
}

TEST(HolidayTable, CountsHolidaysByWeekdayInHalfOpenPeriods)
{
    const HolidayTable& table = HolidayTable::Fixed();
    const DaySerial newYear = EncodeDate(2009, 1, 1);  // a Thursday
    // The first bound is left out and the second counted, so a period that begins with 1 January
    // has to start from the day before.
    EXPECT_EQ(table.CountOnWeekdays(WeekdayBit(5), newYear - 1, newYear), 1);
    EXPECT_EQ(table.CountOnWeekdays(WeekdayBit(5), newYear, newYear + 10), 0);
    EXPECT_EQ(table.CountOnWeekdays(WeekdayBit(5), newYear, newYear), 0);
    // A period that ends before it starts counts as empty, not as negative.
    EXPECT_EQ(table.CountOnWeekdays(AllWeekdays, newYear, newYear - 5), 0);
    EXPECT_EQ(table.CountOnWeekdays(AllWeekdays, newYear - 1, EncodeDate(2009, 12, 31)), 17);
    // One fewer than above, since 3 May 2009 is a Sunday and no holiday of that year falls on a
    // Saturday.
    EXPECT_EQ(table.CountOnWeekdays(AllWeekdays & ~WeekdayBit(1) & ~WeekdayBit(7), newYear - 1, EncodeDate(2009, 12, 31)), 16);
}

// Counts of random periods and weekday sets against counting the holidays
// one by one: short periods anywhere, long ones across the whole range, and
// periods that start or end outside the years of the rules.
TEST(HolidayTable, CountsMatchCountingTheHolidaysOneByOne)
{
    // The fixed seed repeats the same periods on each run, so a failure can be reproduced.
    std::mt19937_64 random(448);
    std::uniform_int_distribution<DaySerial> anyDay(MinDaySerial - 1, MaxDaySerial);
    std::uniform_int_distribution<DaySerial> nearDay(EncodeDate(1940, 1, 1), EncodeDate(2100, 1, 1));
    std::uniform_int_distribution<int> anySet(0, 127), anyLength(0, 2000);
    for (const RuleSet& set : RuleSets) {
        for (int i = 0; i < 3000; ++i) {
            // Weekdays are numbered from 1, so the shift spreads 0..127 over bits 1..7 and leaves
            // bit 0 clear. The empty set can come up too.
            const std::uint8_t weekdays = std::uint8_t(anySet(random) << 1);
            DaySerial after = i % 2 ? nearDay(random) : anyDay(random);
            // Every 20th end is drawn anywhere and may lie before the start; then both counts must
            // be 0.
            DaySerial upTo = i % 20 ? std::min(after + anyLength(random), MaxDaySerial) : anyDay(random);
            if (i == 0) after = MinDaySerial - 1, upTo = MaxDaySerial;
            int counted = 0;
            // ForEach includes both ends, so the walk starts one day after the excluded bound.
            set.table.ForEach(after + 1, upTo, [&](DaySerial d) { counted += (weekdays & WeekdayBit(DayOfWeek(d))) != 0; });
            ASSERT_EQ(set.table.CountOnWeekdays(weekdays, after, upTo), counted) << set.name << ' ' << after << ".." << upTo;
        }
    }
}

}  // namespace

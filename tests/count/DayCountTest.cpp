/*
 * Checks CountRemainingDays, the number of days between two dates once excluded weekdays, holidays
 * and listed dates are taken out. A table of worked cases pins the boundaries: the earlier day is
 * left out, the later day is looked at, and the order of the two dates makes no difference. The
 * larger tests build settings from a weekday mask or a builder and compare the result with
 * ReferenceCount over short periods, random periods and both holiday rule sets. ResultText and the
 * weekday arithmetic have small tests of their own.
 */
#include "calendar/CurrentLawHolidays.h"
#include "calendar/HolidayTable.h"
#include "calendar/FixedHolidays.h"
#include "count/BreakdownText.h"
#include "count/DayCounter.h"
#include "support/ReferenceCount.h"
#include "support/SettingsBuilder.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Times of day as fractions of a day, about 18:24:09.6 and 18:24:12.2. Added to a date they move
// the instant but not the day, so the count must be the same as for bare dates.
constexpr double TimeOfPicker1 = 0.766777337965;
constexpr double TimeOfPicker2 = 0.76680790509;

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

struct NamedCase {
    std::string name;
    TDateTime first, second;
    ExclusionSettings settings;
    int expected;
};

TEST(DayCount, NamedCases)
{
    // Weekdays run from 1, Sunday, to 7, Saturday. From 2009-02-01 to 02-28 the days 2 to 28 are
    // looked at, 27 in all; four Saturdays and three Sundays go, which leaves 20. The holiday on
    // Wednesday the 11th brings that to 19, and listing the 11th as well changes nothing, because
    // a day is taken out once however many reasons it has.
    const NamedCase cases[] = {
        {"same day", D(2009, 2, 1) + TimeOfPicker1, D(2009, 2, 1) + TimeOfPicker2, MakeSettings({}, false), 0},
        {"Feb 2009, weekend", D(2009, 2, 1), D(2009, 2, 28), MakeSettings({1, 7}, false), 20},
        {"Feb 2009, weekend, swapped", D(2009, 2, 28), D(2009, 2, 1), MakeSettings({1, 7}, false), 20},
        {"2009, weekend", D(2009, 1, 1), D(2009, 12, 31), MakeSettings({1, 7}, false), 260},
        {"from Saturday, Saturday out, 14 days", D(2009, 2, 7), D(2009, 2, 21), MakeSettings({7}, false), 12},
        {"from Saturday, Saturday out, 15 days", D(2009, 2, 7), D(2009, 2, 22), MakeSettings({7}, false), 13},
        {"from Sunday, Sunday out, 14 days", D(2009, 2, 1), D(2009, 2, 15), MakeSettings({1}, false), 12},
        {"from Sunday, Sunday out, 15 days", D(2009, 2, 1), D(2009, 2, 16), MakeSettings({1}, false), 13},
        {"nothing excluded", D(2010, 5, 9), D(2009, 2, 1), MakeSettings({}, false), EncodeDate(2010, 5, 9) - EncodeDate(2009, 2, 1)},
        {"excluded date on the earlier day", D(2009, 2, 1), D(2009, 2, 10), MakeSettings({}, false, {D(2009, 2, 1)}), 9},
        {"excluded date on the later day", D(2009, 2, 1), D(2009, 2, 10), MakeSettings({}, false, {D(2009, 2, 10)}), 8},
        {"excluded dates outside", D(2009, 2, 1), D(2009, 2, 10),
         MakeSettings({}, false, {D(2009, 1, 31), D(2009, 2, 11)}), 9},
        {"excluded date on an excluded weekday", D(2009, 2, 1), D(2009, 2, 28),
         MakeSettings({1, 7}, false, {D(2009, 2, 7)}), 20},
        {"excluded date with a time of day", D(2009, 2, 1), D(2009, 2, 10),
         MakeSettings({}, false, {D(2009, 2, 5) + 0.3536138194}), 8},
        {"Feb 2009, weekend and holidays", D(2009, 2, 1), D(2009, 2, 28), MakeSettings({1, 7}, true), 19},
        {"holiday also listed", D(2009, 2, 1), D(2009, 2, 28), MakeSettings({1, 7}, true, {D(2009, 2, 11)}), 19},
        {"listed working day", D(2009, 2, 1), D(2009, 2, 28), MakeSettings({1, 7}, true, {D(2009, 2, 12)}), 18},
        {"holiday on an excluded Sunday", D(2024, 2, 10), D(2024, 2, 12), MakeSettings({1}, true), 0},
        {"holiday on the earlier day", D(2009, 2, 11), D(2009, 2, 13), MakeSettings({}, true), 2},
        {"holiday on the later day", D(2009, 2, 9), D(2009, 2, 11), MakeSettings({}, true), 1},
        {"holiday counts when holidays are not excluded", D(2009, 2, 9), D(2009, 2, 11),
         MakeSettings({}, false, {D(2009, 2, 11)}), 1},
        {"a day listed twice is taken out once", D(2009, 2, 1), D(2009, 2, 10),
         MakeSettings({}, false, {D(2009, 2, 5), D(2009, 2, 5) + 0.5}), 8},
        {"an unsorted list with a day twice, as a foreign file may hold", D(2009, 2, 1), D(2009, 2, 28),
         MakeSettings({}, false, {D(2009, 2, 10), D(2009, 2, 3), D(2009, 2, 10) + 0.5, D(2009, 3, 1)}), 25},
        {"full range, nothing excluded", MinDaySerial, MaxDaySerial, MakeSettings({}, false), MaxDaySerial - MinDaySerial},
    };
    for (const NamedCase& c : cases) {
        EXPECT_EQ(CountRemainingDays(c.first, c.second, c.settings), c.expected) << c.name;
    }
}

TEST(DayCount, ResultText)
{
    // The space before the bracket is a full-width one and part of the expected text. The number
    // of days gets no thousands separators.
    EXPECT_EQ(ResultText(20, 0), QStringLiteral("結果：あと20日　(計算時間：0ms)"));
    EXPECT_EQ(ResultText(1234567, 15), QStringLiteral("結果：あと1234567日　(計算時間：15ms)"));
}

TEST(DayCount, WeekdayArithmeticMatchesADayWalk)
{
    // Seven starts cover the weekdays, and lengths up to 30 cover whole weeks as well as every
    // remainder. The remainder decides whether a weekday occurs once more: after Thursday
    // 2009-01-01, 8 days hold two Fridays but one Saturday.
    for (DaySerial after = D(2009, 1, 1); after < D(2009, 1, 8); ++after)
        for (int length = 0; length <= 30; ++length)
            for (int w = 1; w <= 7; ++w) {
                int walked = 0;
                // The walk begins one day past the start and includes the end, like the count
                // itself, so length 0 gives 0.
                for (DaySerial d = after + 1; d <= after + length; ++d) walked += DayOfWeek(d) == w;
                ASSERT_EQ(CountWeekdayInPeriod(w, after, after + length), walked);
            }
}

// The reference asks the generated tables instead of the rules where it has
// to run many times; the tables are shown equal to the rules day by day
// elsewhere.
bool IndexedHoliday(DaySerial day) { return HolidayTable::Fixed().Contains(day); }
bool IndexedCurrentLawHoliday(DaySerial day) { return HolidayTable::CurrentLaw().Contains(day); }

ExclusionSettings SettingsFromMask(int weekdayMask, bool holidays)
{
    ExclusionSettings s;
    // Bit w - 1 of the mask stands for weekday w: 65, binary 1000001, excludes Sunday and
    // Saturday, and 127 excludes the whole week.
    for (int w = 1; w <= 7; ++w) s.SettingFlags.SetWeekdayExcluded(w, (weekdayMask >> (w - 1)) & 1);
    s.SettingFlags.SetHolidaysExcluded(holidays);
    return s;
}

// Every period of 0..30 days from each weekday, with every set of excluded
// weekdays, with and without holidays: both sides of the 14/15-day switch.
TEST(DayCount, EveryShortPeriodAroundTheSwitchMatchesTheReference)
{
    for (DaySerial start = D(2009, 4, 26); start < D(2009, 5, 3); ++start)
        for (int mask = 0; mask < 128; ++mask)
            for (bool holidays : {false, true}) {
                ExclusionSettings s = SettingsFromMask(mask, holidays);
                // Depending on start and length, a listed day lies inside the period, on one of
                // its ends or outside it. 5/1 is itself a start, and is then not looked at.
                for (DaySerial day : {D(2009, 5, 1), D(2009, 5, 6), D(2009, 5, 20)}) s.AppendDate(day);
                for (int length = 0; length <= 30; ++length) {
                    const TDateTime end = start + length + TimeOfPicker2;
                    ASSERT_EQ(CountRemainingDays(start + TimeOfPicker1, end, s),
                              ReferenceCount(start + TimeOfPicker1, end, s, IndexedHoliday))
                        << "start " << start << " length " << length << " mask " << mask << " holidays " << holidays;
                }
            }
}

struct RandomRange {
    const char* name;
    DaySerial lowest, highest;
    int periods;
};

// gtest finds this function through the argument's namespace and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const RandomRange& range, std::ostream* os) { *os << range.name; }

class DayCountRandom : public testing::TestWithParam<RandomRange> {};

TEST_P(DayCountRandom, MatchesTheReference)
{
    const RandomRange range = GetParam();
    // The fixed seed repeats the same draws on each run of the same build, so a failing period can
    // be reproduced from its index.
    std::mt19937_64 random(20091231);
    std::uniform_int_distribution<DaySerial> anyDay(range.lowest, range.highest);
    std::uniform_int_distribution<int> anyMask(0, 127), anyCount(0, MaxExcludedDates), coin(0, 1);
    std::uniform_real_distribution<double> anyTime(0.0, 0.999);

    for (int i = 0; i < range.periods; ++i) {
        ExclusionSettings s = SettingsFromMask(anyMask(random), coin(random));
        // The two dates are drawn independently, so either may be the later one.
        const TDateTime first = anyDay(random) + anyTime(random);
        const TDateTime second = anyDay(random) + anyTime(random);
        // Listed dates mostly near the period so that they matter, as a
        // sorted list without a day twice, like the dialogs keep it.
        std::uniform_int_distribution<DaySerial> nearDay(std::max(range.lowest, std::min(DayOf(first), DayOf(second)) - 30),
                                                         std::min(range.highest, std::max(DayOf(first), DayOf(second)) + 30));
        std::set<DaySerial> days;
        // About half of the periods get a list of up to MaxExcludedDates days, the others fewer
        // than 20. The loop below runs until the set holds that many different days, so the wanted
        // number must not exceed the days in the range.
        const int wanted = coin(random) ? anyCount(random) : anyCount(random) % 20;
        while (int(days.size()) < wanted) days.insert(coin(random) ? nearDay(random) : anyDay(random));
        // The set hands the days over in ascending order. The added time must not matter, since a
        // listed date takes out its whole day.
        for (DaySerial d : days) s.AppendDate(d + anyTime(random));

        ASSERT_EQ(CountRemainingDays(first, second, s), ReferenceCount(first, second, s, IndexedHoliday))
            << range.name << " period " << i << ": " << first << " .. " << second;
    }
}

// The index serves as the test's name because gtest allows only letters, digits and underscores
// there, which a name like 1900..2200 breaks.
INSTANTIATE_TEST_SUITE_P(Ranges, DayCountRandom,
                         testing::Values(RandomRange{"1900..2200", EncodeDate(1900, 1, 1), EncodeDate(2200, 12, 31), 3000},
                                         RandomRange{"1940..2030", EncodeDate(1940, 1, 1), EncodeDate(2030, 12, 31), 2000},
                                         RandomRange{"full range", MinDaySerial, MaxDaySerial, 200}),
                         [](const auto& info) { return std::to_string(info.index); });

// A few periods with the holiday test itself asked about every day.
TEST(DayCount, MatchesTheReferenceWithTheHolidayTestItself)
{
    const ExclusionSettings s = MakeSettings({1, 4, 7}, true, {D(1999, 3, 22), D(2009, 2, 12), D(2009, 9, 22), D(2050, 1, 4)});
    const std::pair<DaySerial, DaySerial> periods[] = {
        {D(1947, 6, 1), D(2060, 3, 31)}, {D(2009, 9, 30), D(2009, 1, 1)}, {D(1999, 3, 20), D(1999, 3, 23)}};
    for (auto [first, second] : periods) EXPECT_EQ(CountRemainingDays(first, second, s), ReferenceCount(first, second, s));
}

// With [7, 2] as well the holidays of the current law count instead.
TEST(DayCount, CurrentLawHolidaysWhenBothCellsAreSet)
{
    ExclusionSettings s = MakeSettings({1, 7}, true);
    const TDateTime from = D(2019, 12, 1), to = D(2020, 2, 29);
    EXPECT_EQ(CountRemainingDays(from, to, s), ReferenceCount(from, to, s));
    s.SettingFlags.SetUsesCurrentLaw(true);
    const int currentLaw = CountRemainingDays(from, to, s);
    EXPECT_EQ(currentLaw, ReferenceCount(from, to, s, [](DaySerial d) { return IsCurrentLawHoliday(d); }));
    // Both days named below are Mondays, so neither is out as a weekday. One day is gained and one
    // lost, and the totals agree although the rule sets differ; the two reference checks above are
    // what tell them apart.
    s.SettingFlags.SetUsesCurrentLaw(false);
    // 2019-12-23 counts again, 2020-02-24 (a substitute) no longer does.
    EXPECT_EQ(CountRemainingDays(from, to, s), currentLaw);
    s.SettingFlags.SetHolidaysExcluded(false);
    s.SettingFlags.SetUsesCurrentLaw(true);
    EXPECT_EQ(CountRemainingDays(from, to, s), ReferenceCount(from, to, s)) << "[7, 2] alone excludes nothing";

    std::mt19937_64 random(2020);
    std::uniform_int_distribution<DaySerial> anyDay(EncodeDate(1940, 1, 1), EncodeDate(2100, 12, 31));
    std::uniform_int_distribution<int> anyMask(0, 127);
    for (int i = 0; i < 300; ++i) {
        ExclusionSettings r = SettingsFromMask(anyMask(random), true);
        r.SettingFlags.SetUsesCurrentLaw(true);
        for (TDateTime date : DaysFrom(EncodeDate(2019, 4, 1), 50, 4)) r.AppendDate(date);
        const TDateTime a = anyDay(random), b = anyDay(random);
        ASSERT_EQ(CountRemainingDays(a, b, r), ReferenceCount(a, b, r, IndexedCurrentLawHoliday));
    }
}

}  // namespace

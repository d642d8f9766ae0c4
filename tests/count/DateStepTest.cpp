#include "count/DayCounter.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

namespace {

DaySerial D(int y, int m, int d) { return EncodeDate(y, m, d); }

// The straightforward way: step one day at a time and count the counted ones.
DaySerial WalkTo(DaySerial from, int n, const ExclusionSettings& s)
{
    const auto counted = [&](DaySerial day) { return CountRemainingDays(day - 1, day, s) == 1; };
    DaySerial day = from;
    for (int left = std::abs(n); left > 0;) {
        day += n > 0 ? 1 : -1;
        if (counted(day)) --left;
    }
    return day;
}

TEST(DateStep, AgreesWithAWalkOnRandomCases)
{
    std::mt19937 random(14);
    std::uniform_int_distribution<DaySerial> anyDay(D(1940, 1, 1), D(2100, 12, 31));
    std::uniform_int_distribution<int> anyMask(0, 126), coin(0, 1), anyN(-80, 80), near(-200, 200);
    for (int i = 0; i < 3000; ++i) {
        const DaySerial from = anyDay(random);
        ExclusionSettings s = MakeSettings({}, coin(random), {}, coin(random));
        const int mask = i < 127 ? i : anyMask(random);  // every weekday set at least once
        for (int w = 1; w <= 7; ++w) s.SettingFlags.SetWeekdayExcluded(w, (mask >> (w - 1)) & 1);
        for (int k = 0; k < 30; ++k) s.AppendDate(from + near(random));
        const int n = anyN(random);
        const DateStep step = CountedDayFrom(from + 0.77, n, s);
        ASSERT_EQ(step.status, DateStepStatus::Found) << i;
        EXPECT_EQ(step.day, WalkTo(from, n, s)) << "case " << i << ", n " << n;
        if (n > 0) {
            EXPECT_EQ(CountRemainingDays(from, step.day, s), n) << i;
        }
    }
}

TEST(DateStep, EdgesOfTheCalendarAndSettingsWithoutACountedDay)
{
    const ExclusionSettings weekends = MakeSettings({1, 7}, true, {}, true);
    ExclusionSettings everyWeekday = MakeSettings({1, 2, 3, 4, 5, 6, 7});
    const ExclusionSettings nothing = MakeSettings({});
    const ExclusionSettings fixedRules = MakeSettings({1, 7}, true);
    const ExclusionSettings listed = MakeSettings({1, 7}, true, {D(2026, 2, 3) + 0.35}, true);
    struct Row {
        std::string name;
        DaySerial from;
        int n;
        const ExclusionSettings* settings;
        DateStepStatus status;
        DaySerial day;
    };
    const Row rows[] = {
        {"zero is the day itself", D(2009, 2, 1), 0, &weekends, DateStepStatus::Found, D(2009, 2, 1)},
        {"the next working day after a Friday", D(2026, 1, 9), 1, &weekends, DateStepStatus::Found, D(2026, 1, 13)},
        {"the working day before a holiday Monday", D(2026, 1, 12), -1, &weekends, DateStepStatus::Found, D(2026, 1, 9)},
        {"the last day of the calendar", D(9999, 12, 30), 1, &weekends, DateStepStatus::Found, D(9999, 12, 31)},
        {"past the last day", D(9999, 12, 31), 1, &weekends, DateStepStatus::OutOfRange, 0},
        {"two million working days on", D(2000, 1, 1), 2'000'000, &weekends, DateStepStatus::OutOfRange, 0},
        {"the first day of the calendar", D(1, 1, 2), -1, &weekends, DateStepStatus::Found, D(1, 1, 1)},
        {"before the first day", D(1, 1, 1), -1, &weekends, DateStepStatus::OutOfRange, 0},
        {"a million days on", D(1, 1, 1), 1'000'000, &nothing, DateStepStatus::Found, D(1, 1, 1) + 1'000'000},
        {"as far as an int goes", D(2026, 1, 5), INT_MAX, &weekends, DateStepStatus::OutOfRange, 0},
        {"as far back as an int goes", D(2026, 1, 5), INT_MIN, &weekends, DateStepStatus::OutOfRange, 0},
        {"over National Foundation Day", D(2026, 2, 10), 2, &weekends, DateStepStatus::Found, D(2026, 2, 13)},
        {"the fixed rules count 2026-02-23", D(2026, 2, 20), 1, &fixedRules, DateStepStatus::Found, D(2026, 2, 23)},
        {"over a listed date", D(2026, 2, 2), 1, &listed, DateStepStatus::Found, D(2026, 2, 4)},
        {"no counted day at all", D(2009, 2, 1), 5, &everyWeekday, DateStepStatus::NoCountedDay, 0},
        {"no counted day, backwards", D(2009, 2, 1), -5, &everyWeekday, DateStepStatus::NoCountedDay, 0},
    };
    for (const Row& r : rows) {
        const DateStep step = CountedDayFrom(r.from, r.n, *r.settings);
        EXPECT_EQ(step.status, r.status) << r.name;
        if (r.status == DateStepStatus::Found) {
            EXPECT_EQ(step.day, r.day) << r.name;
        }
    }
}

// Near both ends of the calendar, where the walk runs out of days.
TEST(DateStep, AgreesWithAWalkAtTheEndsOfTheCalendar)
{
    const ExclusionSettings s = MakeSettings({1, 7}, true, {MinDaySerial + 3.0, MaxDaySerial - 3.0});
    for (DaySerial from : {MinDaySerial, MinDaySerial + 5, MaxDaySerial - 5, MaxDaySerial})
        for (int n = -12; n <= 12; ++n) {
            const DateStep step = CountedDayFrom(from, n, s);
            int reachable = 0;
            for (DaySerial day = from + (n > 0 ? 1 : -1);
                 reachable < std::abs(n) && day >= MinDaySerial && day <= MaxDaySerial; day += n > 0 ? 1 : -1)
                reachable += CountRemainingDays(day - 1, day, s);
            if (n != 0 && reachable < std::abs(n)) {
                EXPECT_EQ(step.status, DateStepStatus::OutOfRange) << from << ' ' << n;
            } else {
                ASSERT_EQ(step.status, DateStepStatus::Found) << from << ' ' << n;
                EXPECT_EQ(step.day, WalkTo(from, n, s)) << from << ' ' << n;
            }
        }
}

}  // namespace

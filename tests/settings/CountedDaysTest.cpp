/*
 * Checks the search for the nth counted day before or after a given day, where weekdays, holidays
 * and listed dates may be taken out. A table pins named cases, and Walk, a plain day-by-day
 * search, serves as the reference for random cases and for both ends of the date range. For
 * forward searches the result is also fed back into CountRemainingDays, which has to return n
 * again, so the two functions are held to the same idea of a counted day.
 */
#include "settings/CountedDays.h"
#include "settings/DayCount.h"
#include "support/SettingsBuilder.h"

#include "calendar/HolidayTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>

namespace {

// The straightforward way: step day by day and count the days the count
// would not take out.
CountedDayResult Walk(DaySerial from, int n, const ExclusionSettings& s)
{
    // No holiday table is in force when holidays are not excluded; the pointer is then null and
    // the test below skips the lookup.
    const HolidayTable* holidays = HolidaysInForce(s.SettingFlags);
    std::set<DaySerial> listed;
    // Listed dates may carry a time of day, so they are reduced to whole days first. The set also
    // merges duplicates.
    for (TDateTime date : s.Dates()) listed.insert(DayOf(date));
    const auto counted = [&](DaySerial d) {
        return !s.SettingFlags.IsWeekdayExcluded(DayOfWeek(d)) && !(holidays && holidays->Contains(d)) && !listed.contains(d);
    };
    const int step = n > 0 ? 1 : -1;
    DaySerial day = from;
    for (int left = n > 0 ? n : -n; left > 0;) {
        // The step comes before the test, so the starting day itself is never counted. From
        // Saturday 2026/02/07 with n = 1, Sunday is passed over and Monday 02/09 is the result.
        day += step;
        if (day < MinDaySerial || day > MaxDaySerial) return {CountedDayStatus::OutOfRange};
        if (counted(day)) --left;
    }
    return {CountedDayStatus::Found, day};
}

void ExpectSame(const CountedDayResult& got, const CountedDayResult& walked, const std::string& what)
{
    // An ASSERT here leaves only this helper, not the test that called it. The day is compared
    // only for Found, as it has no meaning otherwise.
    ASSERT_EQ(got.status, walked.status) << what;
    if (got.status == CountedDayStatus::Found) {
        ASSERT_EQ(got.day, walked.day) << what;
    }
}

TEST(CountedDays, NamedCases)
{
    const DaySerial feb2 = EncodeDate(2026, 2, 2);  // a Monday
    const ExclusionSettings weekend = MakeSettings({1, 7}, true, {}, true);
    // n is a long long so that the extreme rows fit. LLONG_MIN + 1 is the lowest value that can
    // still be negated without overflow.
    struct Row { const char* name; DaySerial from; long long n; ExclusionSettings s; CountedDayStatus status; DaySerial day; };
    // Zero returns the starting day even if it is a Saturday that is out, but with every weekday
    // out there is no counted day, zero or not. The listed date is noon on 02/03 and still takes
    // out that whole day, so one day on from 02/02 is 02/04.
    const Row rows[] = {
        {"zero is the day itself", feb2 + 5, 0, weekend, CountedDayStatus::Found, feb2 + 5},
        {"four working days on", feb2, 4, weekend, CountedDayStatus::Found, feb2 + 4},
        {"over a weekend", feb2, 5, weekend, CountedDayStatus::Found, feb2 + 7},
        {"from a Saturday", feb2 + 5, 1, weekend, CountedDayStatus::Found, feb2 + 7},
        {"back over a weekend", feb2, -1, weekend, CountedDayStatus::Found, feb2 - 3},
        {"over National Foundation Day", feb2 + 8, 2, weekend, CountedDayStatus::Found, feb2 + 11},
        {"back over New Year's Day", EncodeDate(2026, 1, 2), -1, weekend, CountedDayStatus::Found, EncodeDate(2025, 12, 31)},
        {"over Coming of Age Day", EncodeDate(2026, 1, 9), 1, weekend, CountedDayStatus::Found, EncodeDate(2026, 1, 13)},
        {"fixed rules: 2026-02-23 counts", EncodeDate(2026, 2, 20), 1, MakeSettings({1, 7}, true), CountedDayStatus::Found, EncodeDate(2026, 2, 23)},
        {"a listed date", feb2, 1, MakeSettings({1, 7}, true, {feb2 + 1.5}, true), CountedDayStatus::Found, feb2 + 2},
        {"the last day", MaxDaySerial - 1, 1, MakeSettings({}), CountedDayStatus::Found, MaxDaySerial},
        {"past the last day", MaxDaySerial, 1, MakeSettings({}), CountedDayStatus::OutOfRange, 0},
        {"before the first day", MinDaySerial + 1, -2, MakeSettings({}), CountedDayStatus::OutOfRange, 0},
        {"a million days on", MinDaySerial, 1000000, MakeSettings({}), CountedDayStatus::Found, MinDaySerial + 1000000},
        {"far too far", feb2, LLONG_MAX, weekend, CountedDayStatus::OutOfRange, 0},
        {"far too far back", feb2, LLONG_MIN + 1, weekend, CountedDayStatus::OutOfRange, 0},
        {"every weekday out", feb2, 1, MakeSettings({1, 2, 3, 4, 5, 6, 7}), CountedDayStatus::NoCountedDay, 0},
        {"every weekday out, zero days", feb2, 0, MakeSettings({1, 2, 3, 4, 5, 6, 7}), CountedDayStatus::NoCountedDay, 0},
    };
    for (const Row& r : rows) {
        const CountedDayResult result = CountedDayFrom(r.from, r.n, r.s);
        EXPECT_EQ(result.status, r.status) << r.name;
        if (r.status == CountedDayStatus::Found) {
            EXPECT_EQ(result.day, r.day) << r.name;
        }
    }
}

// Thousands of random cases against the walk: both signs, every set of
// weekdays, holidays by either rule set or none, listed dates near the day;
// and for n > 0 the count from the day to the result is n.
TEST(CountedDays, MatchesAWalk)
{
    // The fixed seed repeats the same cases on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(14);
    std::uniform_int_distribution<DaySerial> anyDay(EncodeDate(1940, 1, 1), EncodeDate(2100, 12, 31));
    std::uniform_int_distribution<int> anyN(-400, 400), anyRules(0, 2), anyCount(0, 40), nearOffset(-200, 200);
    // Mask 127 would take out all seven weekdays. The walk would then run off the range and report
    // OutOfRange where the function reports NoCountedDay, so that case is left to the table.
    for (int mask = 0; mask < 127; ++mask)
        for (int i = 0; i < 40; ++i) {
            ExclusionSettings s = MakeSettings({}, anyRules(random) > 0, {}, anyRules(random) == 2);
            // Bit w - 1 stands for weekday w: mask 65 has bits 0 and 6 set and takes out Sunday
            // and Saturday.
            for (int w = 1; w <= 7; ++w) s.SettingFlags.SetWeekdayExcluded(w, (mask >> (w - 1)) & 1);
            const DaySerial from = anyDay(random);
            for (int k = anyCount(random); k > 0; --k) s.AppendDate(from + nearOffset(random));
            const int n = anyN(random);
            const CountedDayResult result = CountedDayFrom(from, n, s);
            ExpectSame(result, Walk(from, n, s), "mask " + std::to_string(mask) + " n " + std::to_string(n));
            if (n > 0) {
                ASSERT_EQ(CountRemainingDays(from, result.day, s), n);
            }
        }
}

// Near both ends of the range, where the result may fall outside it.
TEST(CountedDays, MatchesAWalkAtTheEndsOfTheRange)
{
    const ExclusionSettings s = MakeSettings({1, 7}, true, {MinDaySerial + 3.0, MaxDaySerial - 3.0});
    // Starting five days inside an end gives both outcomes. From 9999/12/26, a Sunday, with 12/28
    // listed, the counted days are the 27th, 29th, 30th and 31st: n = 4 still finds the last day,
    // and n = 5 is out of range.
    for (DaySerial from : {MinDaySerial, MinDaySerial + 5, MaxDaySerial - 5, MaxDaySerial})
        for (int n = -12; n <= 12; ++n)
            ExpectSame(CountedDayFrom(from, n, s), n == 0 ? CountedDayResult{CountedDayStatus::Found, from} : Walk(from, n, s),
                       "from " + std::to_string(from) + " n " + std::to_string(n));
}

}  // namespace

/*
 * Checks the step from a start date to the n-th counted day after or before it, where a counted
 * day is one the exclusion settings leave in. Expected days come from slower means: a walk that
 * asks CountRemainingDays about one day at a time, or a sorted list of counted days gathered
 * through DayCounter::Totals. The first tests pass date and settings to CountedDayFrom, the later
 * ones build a DayCounter and call StepFrom on it. Where a step is too long for either, the result
 * is checked by the count between start and day found. The random tests use fixed seeds, so a
 * failing case number comes up again.
 */
#include "count/DayCounter.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

DaySerial D(int y, int m, int d) { return EncodeDate(y, m, d); }

// The straightforward way: step one day at a time and count the counted ones.
DaySerial WalkTo(DaySerial from, int n, const ExclusionSettings& s)
{
    // A period leaves out its earlier day and takes in its later one, so day - 1 to day holds that
    // single day and the count is 1 or 0.
    const auto counted = [&](DaySerial day) { return CountRemainingDays(day - 1, day, s) == 1; };
    DaySerial day = from;
    // Nothing here stops at the ends of the calendar or when no weekday counts, so callers must
    // pass a case that has |n| counted days that way. With n = 0 the start comes back even if it
    // is excluded itself.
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
    // Masks stop at 126 because 127 would exclude all seven weekdays and WalkTo would not end.
    std::uniform_int_distribution<int> anyMask(0, 126), coin(0, 1), anyN(-80, 80), near(-200, 200);
    for (int i = 0; i < 3000; ++i) {
        const DaySerial from = anyDay(random);
        ExclusionSettings s = MakeSettings({}, coin(random), {}, coin(random));
        const int mask = i < 127 ? i : anyMask(random);  // every weekday set at least once
        // Bit w - 1 stands for weekday w, with Sunday as 1: mask 65 has bits 0 and 6 set and takes
        // out Sundays and Saturdays.
        for (int w = 1; w <= 7; ++w) s.SettingFlags.SetWeekdayExcluded(w, (mask >> (w - 1)) & 1);
        for (int k = 0; k < 30; ++k) s.AppendDate(from + near(random));
        const int n = anyN(random);
        // The time of day must not matter: the walk it is compared with starts from the whole day.
        const DateStep step = CountedDayFrom(from + 0.77, n, s);
        ASSERT_EQ(step.status, DateStepStatus::Found) << i;
        EXPECT_EQ(step.day, WalkTo(from, n, s)) << "case " << i << ", n " << n;
        // Forward only: the period from the start to the day found leaves out the start and takes
        // in the end, just as the step does. Backwards the same period would take in the start and
        // leave out the day found.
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
    // The two million row depends on the holidays: 2000 to 9999 is 20 cycles of 20871 weeks, which
    // gives 2,087,100 days from Monday to Friday, and only the holidays among them bring the
    // number below 2,000,000. The INT_MIN row has an n whose absolute value does not fit in an
    // int.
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
        // The 0 in the rows with another status is a filler and is not compared.
        if (r.status == DateStepStatus::Found) {
            EXPECT_EQ(step.day, r.day) << r.name;
        }
    }
}

// Near both ends of the calendar, where the walk runs out of days.
TEST(DateStep, AgreesWithAWalkAtTheEndsOfTheCalendar)
{
    // The listed days lie three days inside each end, within reach of the steps of up to 12 below.
    const ExclusionSettings s = MakeSettings({1, 7}, true, {MinDaySerial + 3.0, MaxDaySerial - 3.0});
    for (DaySerial from : {MinDaySerial, MinDaySerial + 5, MaxDaySerial - 5, MaxDaySerial})
        for (int n = -12; n <= 12; ++n) {
            const DateStep step = CountedDayFrom(from, n, s);
            // Counts the counted days up to the end of the calendar, stopping at |n|. This decides
            // which status is due, and lets WalkTo run only where it can finish inside the
            // calendar.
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

// The counted days of first..last, each asked of the totals of its own day.
std::vector<DaySerial> CountedDays(const DayCounter& counter, DaySerial first, DaySerial last)
{
    std::vector<DaySerial> days;
    // Both ends are included and the days are pushed in ascending order, which the binary searches
    // in ExpectStepsAsCounted rely on.
    for (DaySerial day = first; day <= last; ++day)
        if (counter.Totals(day - 1, day).Count() == 1) days.push_back(day);
    return days;
}

// Steps from every start of `starts` by every n of -reach..reach against the
// counted days around them, out of range where these run past the calendar.
void ExpectStepsAsCounted(const ExclusionSettings& s, DaySerial firstStart, DaySerial lastStart, int reach,
                          const std::string& name)
{
    const DayCounter counter(s);
    // Enough days either side for `reach` counted days, however few weekdays count.
    const long long margin = 8LL * reach + 400;
    // For a reach of 150 the margin is 1600 days; with one counted weekday a week 1050 are needed,
    // and the rest makes up for holidays and listed days. The span is cut at the calendar's ends,
    // where running out of days is a proper result.
    const DaySerial first = DaySerial(std::max<long long>(MinDaySerial, firstStart - margin));
    const DaySerial last = DaySerial(std::min<long long>(MaxDaySerial, lastStart + margin));
    const std::vector<DaySerial> counted = CountedDays(counter, first, last);
    for (DaySerial from = firstStart; from <= lastStart; ++from) {
        // The number of counted days up to and including the start, which is also the index of the
        // first one after it. The next line leaves the start out, so the two differ by one exactly
        // when the start is counted.
        const long long after = std::upper_bound(counted.begin(), counted.end(), from) - counted.begin();
        const long long atOrAfter = std::lower_bound(counted.begin(), counted.end(), from) - counted.begin();
        for (int n = -reach; n <= reach; ++n) {
            // A step of zero gives the start itself, counted or not, which the index below does
            // not express.
            if (n == 0) continue;
            // With counted days 10, 11 and 14 and a start of 11, after is 2 and atOrAfter is 1: n
            // = 1 gives index 2, day 14, and n = -1 gives index 0, day 10. For n = 2 the index is
            // 3, outside the list.
            const long long index = n > 0 ? after + n - 1 : atOrAfter + n;
            const bool inside = index >= 0 && index < (long long)counted.size();
            // An index outside the list may mean OutOfRange only if the list reaches the
            // calendar's end on that side; otherwise the margin was too small and the expectation
            // itself would be wrong.
            ASSERT_TRUE(inside || (n > 0 ? last == MaxDaySerial : first == MinDaySerial)) << "too short a span";
            const DateStep step = counter.StepFrom(from, n);
            if (!inside) {
                EXPECT_EQ(step.status, DateStepStatus::OutOfRange) << name << ", from " << from << ", n " << n;
                continue;
            }
            ASSERT_EQ(step.status, DateStepStatus::Found) << name << ", from " << from << ", n " << n;
            ASSERT_EQ(step.day, counted[std::size_t(index)]) << name << ", from " << from << ", n " << n;
        }
    }
}

// The day bitmap is read 64 days at a time: starts on every day of a few
// words, and listed days on the first and the last day of words.
TEST(DateStep, AgreesWithTheCountedDaysAcrossWordEdges)
{
    const DaySerial origin = HolidayTable::CurrentLaw().FirstDay();
    // The integer division rounds down to a whole number of 64-day words counted from the table's
    // first day.
    const DaySerial word = origin + (D(2026, 5, 1) - origin) / 64 * 64;  // the first day of a word
    std::vector<TDateTime> edges;
    // Each k lists the last day of one word and the first day of the next, with differing times of
    // day.
    for (int k = -3; k <= 5; ++k) edges.insert(edges.end(), {word + 64.0 * k - 1 + 0.5, word + 64.0 * k + 0.25});
    struct Row {
        std::string name;
        ExclusionSettings settings;
    };
    const Row rows[] = {
        {"weekends, holidays, listed edges", MakeSettings({1, 7}, true, edges, true)},
        {"only listed edges", MakeSettings({}, false, edges)},
        {"Wednesdays only, fixed rules", MakeSettings({1, 2, 3, 5, 6, 7}, true, edges)},
        {"Mondays out, fixed rules, no list", MakeSettings({2}, true)},
    };
    // The starts run from the last two days of one word through two whole words and three days
    // into the next.
    for (const Row& r : rows) ExpectStepsAsCounted(r.settings, word - 2, word + 130, 150, r.name);
}

// The first word of the table begins on the Sunday before 0001-01-01 and the
// last one ends after 9999-12-31.
TEST(DateStep, AgreesWithTheCountedDaysAtTheTablesEdges)
{
    // The first word starts one day before MinDaySerial, so MinDaySerial + 62 is its last day and
    // + 63 the first day of the second word.
    const std::vector<TDateTime> edges{MinDaySerial + 0.0, MinDaySerial + 62.0, MinDaySerial + 63.0, MaxDaySerial - 64.0,
                                       MaxDaySerial - 1.0, MaxDaySerial + 0.0};
    struct Row {
        std::string name;
        ExclusionSettings settings;
    };
    const Row rows[] = {
        {"weekends, holidays, listed edges", MakeSettings({1, 7}, true, edges, true)},
        {"nothing excluded", MakeSettings({})},
        {"Saturdays only, listed edges", MakeSettings({1, 2, 3, 4, 5, 6}, true, edges)},
    };
    for (const Row& r : rows) {
        // At most 70 days lie before any of these starts, so most backward steps up to 400 must
        // come out as OutOfRange.
        ExpectStepsAsCounted(r.settings, MinDaySerial, MinDaySerial + 70, 400, r.name + ", year 1");
        ExpectStepsAsCounted(r.settings, MaxDaySerial - 70, MaxDaySerial, 400, r.name + ", year 9999");
    }
}

// Short steps walk, long ones jump and walk the rest; the crossing lies
// elsewhere for every number of counted weekdays. A thousand listed days
// crowded after the start put the jump off its share.
TEST(DateStep, AgreesWithTheCountedDaysFromTheWalkToTheJump)
{
    const std::vector<TDateTime> crowd = DaysFrom(D(2026, 3, 2), 1000);
    const std::vector<TDateTime> spread = DaysFrom(D(2020, 1, 1), 1000, 9);
    struct Row {
        std::string name;
        ExclusionSettings settings;
    };
    const Row rows[] = {
        {"nothing excluded", MakeSettings({})},
        {"weekends and holidays", MakeSettings({1, 7}, true, {}, true)},
        {"Sundays only, holidays", MakeSettings({2, 3, 4, 5, 6, 7}, true, {}, true)},
        {"weekends, holidays, a thousand days crowded", MakeSettings({1, 7}, true, crowd, true)},
        {"Mondays only, a thousand days spread", MakeSettings({1, 3, 4, 5, 6, 7}, false, spread)},
    };
    // One start is enough here, since every n up to 4000 either way is tried and the change from
    // walking to jumping is met wherever it lies.
    for (const Row& r : rows) ExpectStepsAsCounted(r.settings, D(2026, 1, 5), D(2026, 1, 5), 4000, r.name);
}

// However far: the day found is counted and the count up to it is |n|; or
// the calendar has fewer counted days that way.
TEST(DateStep, FarStepsLandOnTheDayWithThatCount)
{
    std::mt19937 random(25);
    std::uniform_int_distribution<DaySerial> anyDay(MinDaySerial, MaxDaySerial);
    std::uniform_int_distribution<int> anyMask(0, 126), coin(0, 1), anyN(-3'000'000, 3'000'000), listedCount(0, 1000);
    for (int i = 0; i < 400; ++i) {
        const DaySerial from = anyDay(random);
        ExclusionSettings s = MakeSettings({}, coin(random), {}, coin(random));
        const int mask = anyMask(random);
        for (int w = 1; w <= 7; ++w) s.SettingFlags.SetWeekdayExcluded(w, (mask >> (w - 1)) & 1);
        // Listed days either anywhere or crowded near the start.
        const bool crowded = coin(random);
        std::uniform_int_distribution<DaySerial> near(std::max(MinDaySerial, from - 3000), std::min(MaxDaySerial, from + 3000));
        for (int k = listedCount(random); k > 0; --k) s.AppendDate(crowded ? near(random) : anyDay(random));
        const int n = anyN(random) / (1 << (i % 12));  // from a few days to millions
        // The division can round a small n to zero, and a zero step may land on a day that is not
        // counted, which the checks below would reject.
        if (n == 0) continue;
        const DayCounter counter(s);
        const DateStep step = counter.StepFrom(from, n);
        // The start is left out both ways: forward the period begins after it, backwards it ends
        // on from - 1 and begins at MinDaySerial.
        const int available = n > 0 ? counter.Totals(from, MaxDaySerial).Count() : counter.Totals(MinDaySerial - 1, from - 1).Count();
        if (available < std::abs(n)) {
            EXPECT_EQ(step.status, DateStepStatus::OutOfRange) << "case " << i;
            continue;
        }
        ASSERT_EQ(step.status, DateStepStatus::Found) << "case " << i;
        // Both checks are needed: the excluded days that follow the right day forward give the
        // same count, and only the right one is counted itself.
        EXPECT_EQ(counter.Totals(step.day - 1, step.day).Count(), 1) << "case " << i;
        const int between = n > 0 ? counter.Totals(from, step.day).Count() : counter.Totals(step.day - 1, from - 1).Count();
        EXPECT_EQ(between, std::abs(n)) << "case " << i << ", n " << n;
    }
}

}  // namespace

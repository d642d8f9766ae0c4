#include "settings/RecurringClosure.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DaySerial D(int y, int m, int d) { return EncodeDate(y, m, d); }

std::vector<DaySerial> Span(DaySerial first, DaySerial last)
{
    std::vector<DaySerial> days;
    for (DaySerial day = first; day <= last; ++day) days.push_back(day);
    return days;
}

std::vector<DaySerial> Join(std::vector<DaySerial> a, const std::vector<DaySerial>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RecurringClosure, DaysOfTheYears)
{
    struct Row {
        std::string name;
        RecurringClosure closure;
        int firstYear, lastYear;
        std::vector<DaySerial> days;
    };
    const Row rows[] = {
        {"new year over one year: both ends of it", {12, 29, 1, 3}, 2026, 2026,
         Join(Span(D(2026, 1, 1), D(2026, 1, 3)), Span(D(2026, 12, 29), D(2026, 12, 31)))},
        {"new year over two years", {12, 31, 1, 3}, 2025, 2026,
         Join(Join(Span(D(2025, 1, 1), D(2025, 1, 3)), {D(2025, 12, 31)}),
              Join(Span(D(2026, 1, 1), D(2026, 1, 3)), {D(2026, 12, 31)}))},
        {"obon", {8, 13, 8, 16}, 2009, 2010, Join(Span(D(2009, 8, 13), D(2009, 8, 16)), Span(D(2010, 8, 13), D(2010, 8, 16)))},
        {"one day", {5, 1, 5, 1}, 2009, 2009, {D(2009, 5, 1)}},
        {"over the end of February, common year", {2, 28, 3, 1}, 2023, 2023, {D(2023, 2, 28), D(2023, 3, 1)}},
        {"over the end of February, leap year", {2, 28, 3, 1}, 2024, 2024, Span(D(2024, 2, 28), D(2024, 3, 1))},
        {"29 February alone in a common year", {2, 29, 2, 29}, 2023, 2023, {}},
        {"years given backwards", {8, 13, 8, 16}, 2010, 2009, {}},
        {"the last year of the calendar", {12, 31, 1, 1}, 9999, 9999, {D(9999, 1, 1), D(9999, 12, 31)}},
    };
    for (const Row& r : rows) EXPECT_EQ(ClosureDays(r.closure, r.firstYear, r.lastYear), r.days) << r.name;
}

TEST(RecurringClosure, AddingSkipsListedDaysAndKeepsTheListAscending)
{
    const TDateTime listedWithTime = D(2026, 12, 30) + 0.3536138194;
    ExclusionSettings s = MakeSettings({}, false, {TDateTime(D(2026, 5, 1)), listedWithTime});
    const ClosureOutcome outcome = AddClosureDays(s, ClosureDays({12, 29, 1, 3}, 2026, 2026));
    EXPECT_TRUE(outcome.fits);
    EXPECT_EQ(outcome.added, 5);
    EXPECT_EQ(outcome.skipped, 1);
    const std::vector<TDateTime> expected{TDateTime(D(2026, 1, 1)), TDateTime(D(2026, 1, 2)), TDateTime(D(2026, 1, 3)),
                                          TDateTime(D(2026, 5, 1)), TDateTime(D(2026, 12, 29)), listedWithTime,
                                          TDateTime(D(2026, 12, 31))};
    EXPECT_EQ(std::vector<TDateTime>(s.Dates().begin(), s.Dates().end()), expected);
}

TEST(RecurringClosure, DaysThatWouldNotFitChangeNothing)
{
    const std::vector<TDateTime> listed = DaysFrom(D(2000, 1, 1), MaxExcludedDates - 4);
    struct Row { std::string name; std::vector<DaySerial> days; bool fits; int count; };
    const Row rows[] = {
        {"four new days fill the list", Span(D(2009, 8, 13), D(2009, 8, 16)), true, MaxExcludedDates},
        {"five new days are one too many", Span(D(2009, 8, 13), D(2009, 8, 17)), false, MaxExcludedDates - 4},
        {"listed days do not count against the room", Join(Span(D(2000, 1, 1), D(2000, 1, 9)), Span(D(2009, 8, 13), D(2009, 8, 16))),
         true, MaxExcludedDates},
    };
    for (const Row& r : rows) {
        ExclusionSettings s = MakeSettings({}, false, listed);
        const ClosureOutcome outcome = AddClosureDays(s, r.days);
        EXPECT_EQ(outcome.fits, r.fits) << r.name;
        EXPECT_EQ(outcome.roomLeft, 4) << r.name;
        EXPECT_EQ(s.ExcludedCount, r.count) << r.name;
        EXPECT_TRUE(std::is_sorted(s.Dates().begin(), s.Dates().end())) << r.name;
    }
}

}  // namespace

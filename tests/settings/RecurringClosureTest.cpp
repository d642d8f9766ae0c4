/*
 * Checks how closures that come back every year or month become days, and how such days enter the
 * list of excluded dates. Rule text is parsed into a closure, the closure is expanded over whole
 * years or between two days, and AddClosureDays merges days into the settings. Expansions are
 * mostly compared as whole vectors, so order and repeated days count. Weekdays run from 1 for
 * Sunday to 7 for Saturday.
 */
#include "settings/RecurringClosure.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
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

// Appends without sorting, so the earlier part has to come first for the result to be ascending.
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
    // A closure is given as from month, from day, to month, to day. When the end comes before the
    // start in the year, it runs over the new year, and a single year gets its own two pieces:
    // 12-29 to 1-3 in 2026 gives 1 to 3 January and 29 to 31 December 2026, nothing of 2027. A day
    // the year lacks is left out, so 29 February alone gives nothing in 2023.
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
    // The closure gives six days in 2026. 30 December is listed already, though with a time, so it
    // is skipped and five are added; the listed entry must keep its time, which the full values
    // compared below would show.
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
    // Leaves room for exactly four more dates. The listed days run on from 2000-01-01, so the nine
    // January days of the last row are already there and only its four August days need room.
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
        // The room is that before the call: it is 4 even where the new days then fill the list.
        EXPECT_EQ(outcome.roomLeft, 4) << r.name;
        // Adding is all or nothing: of five new days with room for four, none goes in.
        EXPECT_EQ(s.ExcludedCount, r.count) << r.name;
        EXPECT_TRUE(std::is_sorted(s.Dates().begin(), s.Dates().end())) << r.name;
    }
}

}  // namespace

namespace {

std::vector<DaySerial> Days(std::initializer_list<std::array<int, 3>> dates)
{
    std::vector<DaySerial> days;
    for (const auto& d : dates) days.push_back(EncodeDate(d[0], d[1], d[2]));
    return days;
}

TEST(MonthlyClosure, RuleGivesExactlyTheDaysOfTheMonths)
{
    struct Row {
        std::string name;
        // Comma-separated items, each an occurrence, 1 to 5 or last, followed by a weekday as a
        // short name, a Japanese character or a number. So 12 is occurrence 1 of weekday 2, the
        // first Monday.
        QString rule;
        int firstYear, lastYear;
        std::vector<DaySerial> days;
    };
    // 2026-05: Fridays 1, 8, 15, 22, 29; Saturdays 2, 9, 16, 23, 30; Sundays 3..31 (five).
    // 2026-02: Saturdays 7, 14, 21, 28 (no fifth); Sundays 1..22.
    const Row rows[] = {
        {"2nd and 4th Saturday, a year", QStringLiteral("2sat,4sat"), 2026, 2026,
         Days({{2026, 1, 10}, {2026, 1, 24}, {2026, 2, 14}, {2026, 2, 28}, {2026, 3, 14}, {2026, 3, 28},
               {2026, 4, 11}, {2026, 4, 25}, {2026, 5, 9}, {2026, 5, 23}, {2026, 6, 13}, {2026, 6, 27},
               {2026, 7, 11}, {2026, 7, 25}, {2026, 8, 8}, {2026, 8, 22}, {2026, 9, 12}, {2026, 9, 26},
               {2026, 10, 10}, {2026, 10, 24}, {2026, 11, 14}, {2026, 11, 28}, {2026, 12, 12}, {2026, 12, 26}})},
        {"last Friday is the fifth where there is one", QStringLiteral("lastfri"), 2026, 2026,
         Days({{2026, 1, 30}, {2026, 2, 27}, {2026, 3, 27}, {2026, 4, 24}, {2026, 5, 29}, {2026, 6, 26},
               {2026, 7, 31}, {2026, 8, 28}, {2026, 9, 25}, {2026, 10, 30}, {2026, 11, 27}, {2026, 12, 25}})},
        {"last and fifth together give the day once", QStringLiteral("5fri,LASTfri"), 2026, 2026,
         Days({{2026, 1, 30}, {2026, 2, 27}, {2026, 3, 27}, {2026, 4, 24}, {2026, 5, 29}, {2026, 6, 26},
               {2026, 7, 31}, {2026, 8, 28}, {2026, 9, 25}, {2026, 10, 30}, {2026, 11, 27}, {2026, 12, 25}})},
        {"fifth Saturday: only the months that have one", QStringLiteral("5土"), 2026, 2026,
         Days({{2026, 1, 31}, {2026, 5, 30}, {2026, 8, 29}, {2026, 10, 31}})},
        {"weekday as a number, first Monday over two years", QStringLiteral("12"), 2025, 2026,
         Days({{2025, 1, 6}, {2025, 2, 3}, {2025, 3, 3}, {2025, 4, 7}, {2025, 5, 5}, {2025, 6, 2}, {2025, 7, 7},
               {2025, 8, 4}, {2025, 9, 1}, {2025, 10, 6}, {2025, 11, 3}, {2025, 12, 1}, {2026, 1, 5}, {2026, 2, 2},
               {2026, 3, 2}, {2026, 4, 6}, {2026, 5, 4}, {2026, 6, 1}, {2026, 7, 6}, {2026, 8, 3}, {2026, 9, 7},
               {2026, 10, 5}, {2026, 11, 2}, {2026, 12, 7}})},
        {"last Sunday of a leap February is the 29th", QStringLiteral("lastsun"), 2032, 2032,
         Days({{2032, 1, 25}, {2032, 2, 29}, {2032, 3, 28}, {2032, 4, 25}, {2032, 5, 30}, {2032, 6, 27},
               {2032, 7, 25}, {2032, 8, 29}, {2032, 9, 26}, {2032, 10, 31}, {2032, 11, 28}, {2032, 12, 26}})},
        {"years given backwards", QStringLiteral("2sat"), 2027, 2026, {}},
    };
    for (const Row& r : rows) {
        const auto closure = ParseMonthlyRule(r.rule);
        ASSERT_TRUE(closure) << r.name;
        EXPECT_EQ(MonthlyClosureDays(*closure, r.firstYear, r.lastYear), r.days) << r.name;
    }
}

TEST(MonthlyClosure, FifthInAMonthWithoutOneAddsNothing)
{
    // February 2026 has four of every weekday.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        MonthlyClosure closure;
        closure.Add(5, weekday);
        EXPECT_TRUE(MonthlyClosureDaysBetween(closure, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)).empty()) << weekday;
        MonthlyClosure last;
        // 28 days are four whole weeks, so the last of a weekday is its fourth and falls on a day
        // from 22 to 28.
        last.Add(MonthlyClosure::Last, weekday);
        const auto days = MonthlyClosureDaysBetween(last, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28));
        ASSERT_EQ(days.size(), 1u) << weekday;
        EXPECT_GE(DecodeDate(days[0]).day, 22) << weekday;
        EXPECT_EQ(DayOfWeek(days[0]), weekday);
    }
}

TEST(MonthlyClosure, MalformedRulesAreRefused)
{
    // An occurrence outside 1 to 5, a weekday number above 7, a missing half, a full English name,
    // an inner space or another separator refuses the rule. One bad item refuses all of it: a
    // valid 2sat does not save a rule that ends in a comma.
    for (const char* rule : {"", "sat", "0sat", "6sat", "2", "2saturday", "2sat,", "last", "lastx", "2 sat", "2sat;4sat", "28"})
        EXPECT_FALSE(ParseMonthlyRule(QString::fromUtf8(rule))) << rule;
}

TEST(MonthlyClosure, WeekdaysAsTheCommandLineTakesThem)
{
    // Letter case and spaces around the text are ignored, but a name has to be the short form:
    // three letters or one Japanese character. No value means the text is refused.
    const std::pair<const char*, std::optional<int>> rows[] = {
        {"1", 1}, {"7", 7}, {"sun", 1}, {"SAT", 7}, {"Wed", 4}, {"日", 1}, {"土", 7}, {" mon ", 2},
        {"0", std::nullopt}, {"8", std::nullopt}, {"sunday", std::nullopt}, {"", std::nullopt}, {"日曜", std::nullopt},
    };
    for (const auto& [text, weekday] : rows) EXPECT_EQ(WeekdayFromText(QString::fromUtf8(text)), weekday) << text;
}

TEST(YearlyRule, ParsesSpansAndRefusesDaysNoYearHas)
{
    struct Row { const char* rule; std::optional<std::array<int, 4>> span; };
    // 29 February is accepted because leap years have it, while 30 February is refused because no
    // year does. Leading zeros may be left out.
    const Row rows[] = {
        {"12-29..01-03", std::array{12, 29, 1, 3}}, {"08-13..08-16", std::array{8, 13, 8, 16}},
        {"2-29..3-1", std::array{2, 29, 3, 1}}, {"02-30..03-01", std::nullopt}, {"13-01..01-03", std::nullopt},
        {"12-29-01-03", std::nullopt}, {"12-29..", std::nullopt},
    };
    for (const Row& r : rows) {
        const auto closure = ParseYearlyRule(QString::fromLatin1(r.rule));
        // Ends the test on a mismatch, so that a parsed closure below has an expected span to
        // read.
        ASSERT_EQ(closure.has_value(), r.span.has_value()) << r.rule;
        if (closure) {
            EXPECT_EQ((std::array{closure->fromMonth, closure->fromDay, closure->toMonth, closure->toDay}), *r.span) << r.rule;
        }
    }
    // Between two days with one new year in between, the closure comes out in one piece; 1 to 3
    // January 2026 lie before the range and are left out.
    EXPECT_EQ(ClosureDaysBetween({12, 29, 1, 3}, EncodeDate(2026, 4, 1), EncodeDate(2027, 3, 31)),
              Days({{2026, 12, 29}, {2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1}, {2027, 1, 2}, {2027, 1, 3}}));
}

}  // namespace

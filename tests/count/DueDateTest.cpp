/*
 * Checks how a due date is found: a start date is stepped by N units, and the day reached is
 * rolled off the days that settings and closed-day presets take out. The calendar step and the end
 * of a period, which differ at a month's end, are first tested alone. The due date tests go
 * through Find, which joins a preset's days to the settings and builds a DayCounter, or hand over
 * a counter directly. Failures come back as an empty optional or a status. The last test lists the
 * days the presets close.
 */
#include "count/DueDate.h"
#include "count/PeriodEnd.h"
#include "settings/ClosedDaysPreset.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

DaySerial D(int y, int m, int d) { return EncodeDate(y, m, d); }

// Turns a day into yyyy-mm-dd so that a failed comparison shows dates instead of serial numbers.
// Ten characters and the terminator fit the buffer for years up to 9999.
std::string Iso(DaySerial day)
{
    const CivilDate date = DecodeDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

struct CalendarCase {
    const char* name;
    DaySerial from;
    long long n;
    CalendarUnit unit;
    // Empty where the step leaves the calendar, which runs from year 1 to 9999-12-31.
    std::optional<DaySerial> expected;
};

TEST(CalendarStep, LandsOnTheSameDayOrTheMonthsLastDay)
{
    // The month is settled before the day is fitted into it: 2026-03-31 less 25 months reaches
    // February 2024, which has no 31st, so the 29th is taken. Year steps are fitted the same way,
    // 2/29 plus 76 years giving 2100-02-28 because 2100 is no leap year. The last N is beyond 32
    // bits and must come back empty rather than wrap round to a plausible date.
    const CalendarCase cases[] = {
        {"1/31 + 1 month, common year", D(2026, 1, 31), 1, CalendarUnit::Months, D(2026, 2, 28)},
        {"1/31 + 1 month, leap year", D(2024, 1, 31), 1, CalendarUnit::Months, D(2024, 2, 29)},
        {"3/31 - 1 month", D(2026, 3, 31), -1, CalendarUnit::Months, D(2026, 2, 28)},
        {"3/31 - 1 month, leap year", D(2028, 3, 31), -1, CalendarUnit::Months, D(2028, 2, 29)},
        {"5/31 + 1 month", D(2026, 5, 31), 1, CalendarUnit::Months, D(2026, 6, 30)},
        {"negative months over the new year", D(2026, 1, 15), -2, CalendarUnit::Months, D(2025, 11, 15)},
        {"many negative months", D(2026, 3, 31), -25, CalendarUnit::Months, D(2024, 2, 29)},
        {"months, N = 0", D(2026, 1, 31), 0, CalendarUnit::Months, D(2026, 1, 31)},
        {"2/29 + 1 year", D(2024, 2, 29), 1, CalendarUnit::Years, D(2025, 2, 28)},
        {"2/29 + 4 years", D(2024, 2, 29), 4, CalendarUnit::Years, D(2028, 2, 29)},
        {"2/29 - 100 years (1924 leap)", D(2024, 2, 29), -100, CalendarUnit::Years, D(1924, 2, 29)},
        {"2/29 + 76 years (2100 common)", D(2024, 2, 29), 76, CalendarUnit::Years, D(2100, 2, 28)},
        {"weeks", D(2026, 12, 15), 3, CalendarUnit::Weeks, D(2027, 1, 5)},
        {"negative days", D(2026, 3, 1), -1, CalendarUnit::Days, D(2026, 2, 28)},
        {"the calendar's last month", D(9999, 11, 30), 1, CalendarUnit::Months, D(9999, 12, 30)},
        {"past the calendar's end", D(9999, 12, 1), 1, CalendarUnit::Months, std::nullopt},
        {"before the calendar's start", D(1, 1, 15), -1, CalendarUnit::Months, std::nullopt},
        {"days past the end", D(9999, 12, 31), 1, CalendarUnit::Days, std::nullopt},
        {"years beyond any calendar", D(2026, 1, 1), 3'000'000'000LL, CalendarUnit::Years, std::nullopt},
    };
    for (const CalendarCase& c : cases) {
        const auto got = AddCalendarUnits(c.from, c.n, c.unit);
        // ASSERT leaves the test when one side is empty and the other is not, so both optionals
        // hold a value where they are dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(Iso(*got), Iso(*c.expected)) << c.name;
        }
    }
    EXPECT_EQ(Iso(LastDayOfMonth(D(2028, 2, 3))), "2028-02-29");
    EXPECT_EQ(Iso(LastDayOfMonth(D(2100, 2, 3))), "2100-02-28");
    EXPECT_EQ(Iso(LastDayOfMonth(D(2026, 12, 31))), "2026-12-31");
}

struct DueCase {
    const char* name;
    DaySerial from;
    int n;
    // Written in the tables as unit, move to the month's end, roll and, where present, the
    // period's end instead of a plain step.
    DueDateRule rule;
    ClosedDaysPreset preset;
    DaySerial expected;
    // The day the step lands on before the roll; it equals expected when nothing is rolled.
    DaySerial reached;
};

constexpr auto Counted = StepUnit::CountedDays;
constexpr auto Months = StepUnit::Months;
constexpr auto Days = StepUnit::Days;
constexpr auto None = RollRule::None;
constexpr auto Following = RollRule::Following;
constexpr auto Preceding = RollRule::Preceding;
constexpr auto Modified = RollRule::ModifiedFollowing;
constexpr auto Admin = ClosedDaysPreset::Administrative;
constexpr auto Banks = ClosedDaysPreset::Banks;

// The settings of the window: a preset's year-end days join the list for the span looked at.
DueDate Find(const DueCase& c, const ExclusionSettings& base)
{
    // Declared outside the lambda because the lambda returns a pointer into it, which has to
    // outlive the call. A further call replaces the counter, so a pointer from an earlier call
    // must not be used once a new one has been asked for.
    std::optional<DayCounter> counter;
    return FindDueDate(c.from, c.n, c.rule, [&](DaySerial first, DaySerial last) -> const DayCounter* {
        // When the preset's days do not fit into the list, no settings come back, and the null
        // pointer tells FindDueDate so.
        const auto settings = WithClosedDays(base, c.preset, first, last);
        return settings ? &counter.emplace(*settings) : nullptr;
    });
}

TEST(DueDate, RollsOffTheDaysTheSettingsAndPresetsTakeOut)
{
    // One month from 1/31 reaches Sunday 2027-02-28. Preceding passes Saturday and stops on Friday
    // 2/26, following stops on Monday 3/1, and modified following returns to 2/26 because 3/1 lies
    // in another month. At the year's end the closed days run together: with banks, 12/31 rolls on
    // to Monday 1/4 and 1/2 rolls back to 12/30. With counted days the step itself skips closed
    // days, so one day from 12/30 is already 1/4 and nothing is left to roll.
    const DueCase cases[] = {
        // 月末締め翌月末払い: 2027-02-28 is a Sunday.
        {"month end, preceding", D(2027, 1, 31), 1, {Months, true, Preceding}, Banks, D(2027, 2, 26), D(2027, 2, 28)},
        {"month end, following", D(2027, 1, 31), 1, {Months, true, Following}, Banks, D(2027, 3, 1), D(2027, 2, 28)},
        {"month end, modified following", D(2027, 1, 20), 1, {Months, true, Modified}, Banks, D(2027, 2, 26), D(2027, 2, 28)},
        {"month end, no roll", D(2027, 1, 31), 1, {Months, true, None}, Banks, D(2027, 2, 28), D(2027, 2, 28)},
        // 20日締め翌月10日払い: 2027-01-10 is a Sunday, 01-11 成人の日.
        {"10th on a Sunday before a holiday", D(2026, 12, 10), 1, {Months, false, Following}, Banks, D(2027, 1, 12), D(2027, 1, 10)},
        {"modified following within the month", D(2026, 12, 10), 1, {Months, false, Modified}, Banks, D(2027, 1, 12), D(2027, 1, 10)},
        // 期限: one month from 1/31 ends on 2/28, a Saturday in 2026.
        {"one month from 1/31, administrative", D(2026, 1, 31), 1, {Months, false, Following}, Admin, D(2026, 3, 2), D(2026, 2, 28)},
        {"a counted day stays", D(2026, 1, 27), 1, {Months, false, Following}, Admin, D(2026, 2, 27), D(2026, 2, 27)},
        // The year's end: banks close 12/31..1/3, the administration 12/29..1/3.
        {"12/29, banks open", D(2026, 12, 29), 0, {Days, false, Following}, Banks, D(2026, 12, 29), D(2026, 12, 29)},
        {"12/29, administration closed", D(2026, 12, 29), 0, {Days, false, Following}, Admin, D(2027, 1, 4), D(2026, 12, 29)},
        {"12/31 following, banks", D(2026, 12, 1), 30, {Days, false, Following}, Banks, D(2027, 1, 4), D(2026, 12, 31)},
        {"1/2 preceding, banks", D(2027, 1, 2), 0, {Days, false, Preceding}, Banks, D(2026, 12, 30), D(2027, 1, 2)},
        {"1/2 preceding, administrative", D(2027, 1, 2), 0, {Days, false, Preceding}, Admin, D(2026, 12, 28), D(2027, 1, 2)},
        {"12/31 modified following goes back", D(2026, 11, 30), 1, {Months, true, Modified}, Banks, D(2026, 12, 30), D(2026, 12, 31)},
        {"1/1 modified following stays in January", D(2026, 12, 1), 1, {Months, false, Modified}, Admin, D(2027, 1, 4), D(2027, 1, 1)},
        // Counted days: the roll moves the start date only with N = 0.
        {"counted, N = 0 rolled", D(2027, 1, 10), 0, {Counted, false, Following}, Banks, D(2027, 1, 12), D(2027, 1, 10)},
        {"counted, N = 0 kept", D(2027, 1, 10), 0, {Counted, false, None}, Banks, D(2027, 1, 10), D(2027, 1, 10)},
        {"counted over the year's end", D(2026, 12, 30), 1, {Counted, false, Following}, Banks, D(2027, 1, 4), D(2027, 1, 4)},
        {"counted back over the year's end", D(2027, 1, 4), -1, {Counted, false, None}, Admin, D(2026, 12, 28), D(2026, 12, 28)},
    };
    const ExclusionSettings base = MakeSettings({}, false, {}, true);
    for (const DueCase& c : cases) {
        const DueDate due = Find(c, base);
        ASSERT_EQ(due.status, DueDateStatus::Found) << c.name;
        EXPECT_EQ(Iso(due.day), Iso(c.expected)) << c.name;
        EXPECT_EQ(Iso(due.reached), Iso(c.reached)) << c.name;
        EXPECT_EQ(due.Moved(), c.expected != c.reached) << c.name;
        // movedBy names the direction really taken, so modified following is reported as following
        // or preceding. A day that did not move has no direction to compare.
        if (due.Moved()) {
            EXPECT_EQ(due.movedBy, c.expected > c.reached ? RollRule::Following : RollRule::Preceding) << c.name;
        }
    }
}

TEST(DueDate, OwnSettingsAddToThePreset)
{
    // Mondays excluded (03-01) and a listed 2027-03-02 push the following day on.
    const ExclusionSettings base = MakeSettings({2}, false, {TDateTime(D(2027, 3, 2))}, true);
    // The preset closes Sunday 2/28 and the settings the two days after it, so Wednesday 3/3 is
    // the first day open to both.
    const DueCase c{"", D(2027, 1, 31), 1, {Months, true, Following}, Banks, D(2027, 3, 3), D(2027, 2, 28)};
    const DueDate due = Find(c, base);
    EXPECT_EQ(Iso(due.day), "2027-03-03");
    // Without a preset the settings alone judge: 02-28 is a Sunday, but Sundays count.
    const DueDateRule rule{Months, true, Following};
    EXPECT_EQ(Iso(FindDueDate(D(2027, 1, 31), 1, rule, DayCounter(base)).day), "2027-02-28");
}

TEST(DueDate, FailuresAreValues)
{
    const ExclusionSettings everyDay = MakeSettings({1, 2, 3, 4, 5, 6, 7});
    // With all seven weekdays out, a roll has no day to stop on, and the status says so. Without a
    // roll no counted day is needed, and the same start date is found.
    const DayCounter closed(everyDay);
    EXPECT_EQ(FindDueDate(D(2026, 1, 1), 1, {Months, false, Following}, closed).status, DueDateStatus::NoCountedDay);
    EXPECT_EQ(FindDueDate(D(2026, 1, 1), 1, {Months, false, None}, closed).status, DueDateStatus::Found);
    // 9999-12-31 is a Friday; 10000-01-01 does not exist.
    const DayCounter fridays(MakeSettings({6}));
    EXPECT_EQ(FindDueDate(D(9999, 12, 31), 0, {Days, false, Following}, fridays).status, DueDateStatus::OutOfRange);
    EXPECT_EQ(Iso(FindDueDate(D(9999, 12, 31), 0, {Days, false, Modified}, fridays).day), "9999-12-30");
    const DayCounter weekends(MakeSettings({1, 7}));
    // Year 1 begins on a Monday, so with Mondays out preceding has no day to go back to.
    EXPECT_EQ(FindDueDate(D(1, 1, 1), 0, {Days, false, Preceding}, DayCounter(MakeSettings({2}))).status,
              DueDateStatus::OutOfRange);
    EXPECT_EQ(FindDueDate(D(9999, 12, 1), 1, {Months, false, None}, weekends).status, DueDateStatus::OutOfRange);
    // A list already full has no room for the preset's year end.
    ExclusionSettings full = MakeSettings({}, false, {}, true);
    // Fills the list to its limit. The preset then fails over a year's end, where it has days to
    // add, but succeeds for June, where it has none.
    for (int i = 0; i < MaxExcludedDates; ++i) full.AppendDate(D(2000, 1, 1) + i);
    EXPECT_FALSE(WithClosedDays(full, Banks, D(2026, 12, 1), D(2027, 1, 31)));
    EXPECT_TRUE(WithClosedDays(full, Banks, D(2026, 6, 1), D(2026, 6, 30)));
    const DueCase c{"", D(2026, 12, 31), 0, {Days, false, Following}, Banks, 0, 0};
    EXPECT_EQ(Find(c, full).status, DueDateStatus::NoSettings);
}

struct PeriodCase {
    const char* name;
    // The period itself starts on the day after this one.
    DaySerial event;
    long long n;
    CalendarUnit unit;
    std::optional<DaySerial> end;
};

TEST(PeriodEnd, EndsTheDayBeforeTheMatchingDayOrAtTheMonthsEnd)
{
    // The period ends the day before the day that matches its start, N units on. Event 2027-01-29
    // starts it on 1/30, the match is 4/30 and the end 4/29. Event 2/28 starts it on 3/1, so one
    // month ends on 3/31, where a plain step would give 3/28. Without a matching day the month's
    // last day ends it: event 1/30 starts it on 1/31, and February ends it on 2/28.
    constexpr auto M = CalendarUnit::Months;
    constexpr auto Y = CalendarUnit::Years;
    // At the calendar's end the matching day may not exist although the period's end does: event
    // 9999-11-30 starts the period on 12/1, and it ends on 12/31, one day before a date outside
    // the calendar. That must still give a day. An event on 12/31 gives none, because its period
    // would start outside.
    const PeriodCase cases[] = {
        {"from a month's last day: the month's end", D(2027, 2, 28), 1, M, D(2027, 3, 31)},
        {"from 4/30, three months", D(2027, 4, 30), 3, M, D(2027, 7, 31)},
        {"from 3/31, one month", D(2027, 3, 31), 1, M, D(2027, 4, 30)},
        {"the day before the matching day", D(2027, 1, 29), 3, M, D(2027, 4, 29)},
        {"mid-month", D(2027, 5, 15), 1, M, D(2027, 6, 15)},
        {"starts 1/31, February has no 31st", D(2027, 1, 30), 1, M, D(2027, 2, 28)},
        {"starts 1/31, leap February", D(2028, 1, 30), 1, M, D(2028, 2, 29)},
        {"starts 1/29, common February has none", D(2027, 1, 28), 1, M, D(2027, 2, 28)},
        {"starts 1/29, leap February has it", D(2028, 1, 28), 1, M, D(2028, 2, 28)},
        {"starts 1/28", D(2027, 1, 27), 1, M, D(2027, 2, 27)},
        {"starts 5/31, June has no 31st", D(2027, 5, 30), 1, M, D(2027, 6, 30)},
        {"over the year's end", D(2027, 11, 15), 3, M, D(2028, 2, 15)},
        {"a year from 2/28 ends on a leap day", D(2027, 2, 28), 1, Y, D(2028, 2, 29)},
        {"a year from a leap day", D(2028, 2, 29), 1, Y, D(2029, 2, 28)},
        {"starts on a leap day, common year", D(2028, 2, 28), 1, Y, D(2029, 2, 28)},
        {"starts on a leap day, leap year", D(2028, 2, 28), 4, Y, D(2032, 2, 28)},
        {"to 2100, a common year", D(2099, 2, 28), 1, Y, D(2100, 2, 28)},
        {"a year from 12/31", D(2027, 12, 31), 1, Y, D(2028, 12, 31)},
        {"twelve months are a year", D(2027, 1, 29), 12, M, D(2028, 1, 29)},
        {"days", D(2027, 1, 10), 10, CalendarUnit::Days, D(2027, 1, 20)},
        {"weeks", D(2027, 1, 10), 2, CalendarUnit::Weeks, D(2027, 1, 24)},
        {"N = 0 ends on the event day", D(2027, 1, 31), 0, M, D(2027, 1, 31)},
        {"ends on the calendar's last day", D(9999, 11, 30), 1, M, D(9999, 12, 31)},
        {"a year ends on the calendar's last day", D(9998, 12, 31), 1, Y, D(9999, 12, 31)},
        {"starts past the calendar", D(9999, 12, 31), 1, M, std::nullopt},
        {"ends past the calendar", D(9999, 12, 15), 1, M, std::nullopt},
    };
    for (const PeriodCase& c : cases) {
        const auto got = PeriodEnd(c.event, c.n, c.unit);
        ASSERT_EQ(got.has_value(), c.end.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(Iso(*got), Iso(*c.end)) << c.name;
        }
    }
}

TEST(DueDate, PeriodEndsAreExtendedOffClosedDays)
{
    // The last true asks for the period's end. Event 4/30 with three months then reaches Saturday
    // 7/31 and rolls to Monday 8/2; a plain step would reach Friday 7/30 and stay there.
    const DueDateRule following{Months, false, Following, true};
    const DueCase cases[] = {
        // 2027-07-31 is a Saturday.
        {"month end on a Saturday, following", D(2027, 4, 30), 3, following, Admin, D(2027, 8, 2), D(2027, 7, 31)},
        {"month end on a Saturday, preceding", D(2027, 4, 30), 3, {Months, false, Preceding, true}, Admin, D(2027, 7, 30), D(2027, 7, 31)},
        {"month end on a Saturday, modified", D(2027, 4, 30), 3, {Months, false, Modified, true}, Admin, D(2027, 7, 30), D(2027, 7, 31)},
        {"month end on a Saturday, kept", D(2027, 4, 30), 3, {Months, false, None, true}, Admin, D(2027, 7, 31), D(2027, 7, 31)},
        // 2027-04-29 is 昭和の日.
        {"the day before, a holiday", D(2027, 1, 29), 3, following, Admin, D(2027, 4, 30), D(2027, 4, 29)},
        // 2026-12-29 is a Tuesday: closed for the administration, open for banks.
        {"into the year's end, administrative", D(2026, 11, 29), 1, following, Admin, D(2027, 1, 4), D(2026, 12, 29)},
        {"into the year's end, banks", D(2026, 11, 29), 1, following, Banks, D(2026, 12, 29), D(2026, 12, 29)},
        {"year's end, preceding", D(2026, 11, 29), 1, {Months, false, Preceding, true}, Admin, D(2026, 12, 28), D(2026, 12, 29)},
        {"a year into 1/2", D(2026, 1, 2), 1, {StepUnit::Years, false, Following, true}, Admin, D(2027, 1, 4), D(2027, 1, 2)},
        {"days into 12/31", D(2026, 12, 1), 30, {Days, false, Following, true}, Banks, D(2027, 1, 4), D(2026, 12, 31)},
    };
    const ExclusionSettings base = MakeSettings({}, false, {}, true);
    for (const DueCase& c : cases) {
        const DueDate due = Find(c, base);
        ASSERT_EQ(due.status, DueDateStatus::Found) << c.name;
        EXPECT_EQ(Iso(due.day), Iso(c.expected)) << c.name;
        EXPECT_EQ(Iso(due.reached), Iso(c.reached)) << c.name;
    }
    // A period counted back is refused, whatever the unit; N = 0 is the event day.
    const DayCounter counter(base);
    // No roll is asked for, so the refusal comes from the negative N alone.
    for (const StepUnit unit : {Days, StepUnit::Weeks, Months, StepUnit::Years})
        EXPECT_EQ(FindDueDate(D(2027, 1, 31), -1, {unit, false, None, true}, counter).status, DueDateStatus::BackwardPeriod);
    EXPECT_EQ(Iso(FindDueDate(D(2027, 1, 31), 0, {Months, false, None, true}, counter).day), "2027-01-31");
    EXPECT_EQ(FindDueDate(D(9999, 12, 15), 1, following, counter).status, DueDateStatus::OutOfRange);
}

TEST(ClosedDaysPresets, AreTheLawsSets)
{
    const ClosedDaysRow* admin = FindClosedDaysPreset(Admin);
    const ClosedDaysRow* banks = FindClosedDaysPreset(Banks);
    ASSERT_TRUE(admin && banks);
    EXPECT_EQ(ClosedDaysPresetFromKey(QStringLiteral("administrative")), Admin);
    EXPECT_EQ(ClosedDaysPresetFromKey(QStringLiteral("banks")), Banks);
    EXPECT_FALSE(ClosedDaysPresetFromKey(QStringLiteral("bank")));
    EXPECT_EQ(FindClosedDaysPreset(ClosedDaysPreset::None), nullptr);
    // 12/29..1/3 and 12/31..1/3 over a year's end, with weekends and holidays.
    const auto closedDays = [](ClosedDaysPreset preset) {
        const auto settings = WithClosedDays(MakeSettings({}, false, {}, true), preset, D(2026, 12, 20), D(2027, 1, 15));
        std::string days;
        DayCounter counter(*settings);
        // Each closed day adds its month, its day and a space, the year being cut off by
        // substr(5); the expected texts therefore end in a space.
        for (DaySerial day = D(2026, 12, 20); day <= D(2027, 1, 15); ++day)
            if (IsTakenOut(counter, day)) days += Iso(day).substr(5) + ' ';
        return days;
    };
    // The two lists differ by 12-29 and 12-30 alone. Weekends and the holiday on 1/11 are closed
    // in both, although the base settings exclude neither.
    EXPECT_EQ(closedDays(Admin), "12-20 12-26 12-27 12-29 12-30 12-31 01-01 01-02 01-03 01-09 01-10 01-11 ");
    EXPECT_EQ(closedDays(Banks), "12-20 12-26 12-27 12-31 01-01 01-02 01-03 01-09 01-10 01-11 ");
}

}  // namespace

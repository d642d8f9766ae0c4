/*
 * Checks that the totals of a year and of its months agree with CountRemainingDays, and that a
 * removed day is put down to one reason. Cases builds settings for years with different start
 * months under both holiday rule sets, and the first test compares TotalsOfYear with the count for
 * them. The second classifies one month day by day, tallies the verdicts and compares them with
 * TotalsOf. The last covers empty, backward and one-day ranges.
 */
#include "count/DayCounter.h"
#include "count/DayMarks.h"
#include "count/PeriodTotals.h"
#include "settings/RecurringClosure.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string name;
    int year, startMonth;
    ExclusionSettings settings;
};

// Weekends, both rule sets, listed days on counted days, on weekends and on
// holidays, and closures of both kinds.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    const auto closures = [](ExclusionSettings s, int first, int last) {
        AddClosureDays(s, ClosureDays({12, 29, 1, 3}, first, last));
        AddClosureDays(s, ClosureDays({8, 13, 8, 16}, first, last));
        AddClosureDays(s, MonthlyClosureDays(*ParseMonthlyRule(QStringLiteral("2wed,lastfri")), first, last));
        return s;
    };
    for (const bool currentLaw : {false, true}) {
        const std::string law = currentLaw ? "current law" : "fixed rules";
        for (const auto& [year, start] : {std::pair{2019, 1}, {2020, 4}, {2027, 4}, {2009, 1}, {2024, 10}}) {
            const std::string when = std::to_string(year) + (start == 1 ? " calendar year" : " from month " + std::to_string(start));
            cases.push_back({when + ", weekends and holidays, " + law, year, start, MakeSettings({1, 7}, true, {}, currentLaw)});
            // Closures are added for two years because a year that starts in April or October ends
            // in the next one.
            cases.push_back({when + ", with closures, " + law, year, start, closures(MakeSettings({1, 7}, true, {}, currentLaw), year, year + 1)});
            cases.push_back({when + ", holidays only with closures, " + law, year, start,
                             closures(MakeSettings({}, true, {}, currentLaw), year, year + 1)});
            // Weekday 4 is Wednesday, so a closure that falls on one is out for two reasons and
            // must still be subtracted once.
            cases.push_back({when + ", closures without holidays, " + law, year, start,
                             closures(MakeSettings({4}, false, {}, currentLaw), year, year + 1)});
        }
    }
    return cases;
}

TEST(PeriodTotals, EveryMonthAndTheYearEqualTheCount)
{
    for (const Case& c : Cases()) {
        const YearTotals totals = TotalsOfYear(c.settings, c.year, c.startMonth);
        const DaySerial yearStart = EncodeDate(c.year, c.startMonth, 1);
        DaySerial monthStart = yearStart;
        for (int i = 0; i < 12; ++i) {
            // Carries the month over the new year: start month 10 and i = 3 give (9 + 3) / 12 = 1
            // year more and month 12 % 12 + 1 = 1, January.
            const int y = c.year + (c.startMonth - 1 + i) / 12, m = (c.startMonth - 1 + i) % 12 + 1;
            ASSERT_EQ(EncodeDate(y, m, 1), monthStart) << c.name;
            const DaySerial next = m == 12 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, m + 1, 1);
            const PeriodTotals& month = totals.months[std::size_t(i)];
            EXPECT_EQ(month.days, next - monthStart) << c.name << " month " << i;
            // The count leaves out its earlier day and includes the later one, so a month is asked
            // for from the day before its first day to its last.
            EXPECT_EQ(month.counted, CountRemainingDays(monthStart - 1, next - 1, c.settings)) << c.name << " month " << i;
            EXPECT_EQ(month.days, month.counted + month.Removed()) << c.name;
            monthStart = next;
        }
        // After the loop monthStart is the first day past the twelve months.
        EXPECT_EQ(totals.total.counted, CountRemainingDays(yearStart - 1, monthStart - 1, c.settings)) << c.name;
        EXPECT_EQ(totals.total.days, monthStart - yearStart) << c.name;
    }
}

TEST(PeriodTotals, ReasonsFollowTheCountsOrderDayByDay)
{
    // A listed Saturday is a weekday's, a listed holiday a holiday's, a
    // listed Wednesday the list's; a holiday on an excluded weekday is the weekday's.
    const ExclusionSettings s = MakeSettings({1, 7}, true,
                                             {TDateTime(EncodeDate(2026, 5, 2)), TDateTime(EncodeDate(2026, 5, 4)),
                                              TDateTime(EncodeDate(2026, 5, 13))},
                                             true);
    const DaySerial first = EncodeDate(2026, 5, 1), last = EncodeDate(2026, 5, 31);
    const std::vector<DayClass> days = ClassifyDays(s, first, last);
    // Index i holds May i + 1, which the indexed checks below rely on.
    ASSERT_EQ(days.size(), 31u);
    PeriodTotals tally;
    for (const DayClass& d : days) {
        // The marks tell what a day is, the verdict why it is out: 5/2 is marked as listed
        // although its verdict is Weekday.
        const DayMarks marks = DayCounter(s).MarksOf(d.day);
        EXPECT_EQ(d.listed, marks.listed);
        EXPECT_EQ(d.holidayName, marks.holidayName);
        const bool counted = CountRemainingDays(d.day - 1, d.day, s) == 1;
        EXPECT_EQ(d.verdict == DayVerdict::Counted, counted) << DecodeDate(d.day).day;
        ++tally.days;
        switch (d.verdict) {
        case DayVerdict::Counted: ++tally.counted; break;
        case DayVerdict::Weekday: ++tally.weekday; break;
        case DayVerdict::Holiday: ++tally.holiday; break;
        case DayVerdict::Listed: ++tally.listed; break;
        }
    }
    EXPECT_EQ(tally, TotalsOf(s, first, last));
    // 5/2 Saturday (listed), 5/3 Sunday 憲法記念日, 5/4 みどりの日 (listed), 5/5, 5/6 振替休日, 5/13 listed.
    EXPECT_EQ(days[1].verdict, DayVerdict::Weekday);
    EXPECT_EQ(days[2].verdict, DayVerdict::Weekday);
    EXPECT_EQ(days[3].verdict, DayVerdict::Holiday);
    EXPECT_EQ(days[5].verdict, DayVerdict::Holiday);
    EXPECT_EQ(days[12].verdict, DayVerdict::Listed);
    // Five Saturdays and five Sundays make the ten weekdays, 5/4 to 5/6 are the three holidays and
    // 5/13 is the listed day: 14 of 31 days are out and 17 counted.
    EXPECT_EQ(tally.holiday, 3);
    EXPECT_EQ(tally.listed, 1);
    EXPECT_EQ(tally.weekday, 10);
}

TEST(PeriodTotals, EmptyAndBackwardRangesHoldNothing)
{
    const ExclusionSettings s = MakeSettings({1}, true);
    EXPECT_EQ(TotalsOf(s, EncodeDate(2026, 5, 2), EncodeDate(2026, 5, 1)), PeriodTotals{});
    EXPECT_TRUE(ClassifyDays(s, EncodeDate(2026, 5, 2), EncodeDate(2026, 5, 1)).empty());
    // Sunday 5/3 is also 憲法記念日; its one removal goes to the weekday, the third member.
    EXPECT_EQ(TotalsOf(s, EncodeDate(2026, 5, 3), EncodeDate(2026, 5, 3)), (PeriodTotals{1, 0, 1, 0, 0}));
}

}  // namespace

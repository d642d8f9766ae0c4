/*
 * Checks the lines that sum up the exclusion settings as text. The lines have fixed places:
 * weekdays at 0, holidays at 2, the rule set at 3, the heading of the dates at 5 and the dates
 * from 6 on, with empty lines at 1 and 4. The tests read lines by these indexes, so a line put in
 * between would break them.
 */
#include "settings/Summary.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const DateText Slashes(QStringLiteral("yyyy/MM/dd"));

QString FirstLine(std::initializer_list<int> weekdays)
{
    ExclusionSettings s;
    for (int w : weekdays) s.SettingFlags.SetWeekdayExcluded(w, true);
    return SummaryLines(s, Slashes).first();
}

TEST(Summary, WithNothingSet)
{
    // Settings as constructed name the fixed rule table, and the heading of the dates stays with
    // no date below it.
    EXPECT_EQ(SummaryLines(ExclusionSettings{}, Slashes),
              (QStringList{"曜日除外日：なし", "", "祝日除外：指定なし", "祝日の判定：固定の規則表", "", "個別除外日："}));
}

TEST(Summary, WeekdayLine)
{
    struct Row { std::initializer_list<int> weekdays; const char* line; };
    const Row rows[] = {
        {{1, 2}, "曜日除外日：日、月"},
        {{7}, "曜日除外日：土"},
        {{6, 7}, "曜日除外日：金、土"},
        {{4}, "曜日除外日：水"},
        {{1}, "曜日除外日：日"},
        {{1, 2, 3, 4, 5, 6, 7}, "曜日除外日：日、月、火、水、木、金、土"},
    };
    for (const Row& r : rows) EXPECT_EQ(FirstLine(r.weekdays), QString::fromUtf8(r.line));
}

TEST(Summary, HolidaysAndDates)
{
    ExclusionSettings s;
    s.SettingFlags.SetHolidaysExcluded(true);
    s.AppendDate(EncodeDate(2009, 2, 1) + 0.3536138194);
    s.AppendDate(EncodeDate(2009, 2, 8));
    const QStringList lines = SummaryLines(s, Slashes);
    // Six fixed lines and two dates; a shorter list ends the test here, before it is indexed.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[2], QStringLiteral("祝日除外：指定あり"));
    EXPECT_EQ(lines[6], QStringLiteral("2009/02/01"));
    EXPECT_EQ(lines[7], QStringLiteral("2009/02/08"));
}

TEST(Summary, CellsWithoutMeaningChangeNothing)
{
    const QStringList plain = SummaryLines(ExclusionSettings{}, Slashes);
    for (int row = 1; row <= 7; ++row)
        for (int column = 1; column <= 7; ++column) {
            // Row 6 holds the weekdays, and row 7 has a meaning only in its first two columns; the
            // other 40 of the 49 cells must leave the text alone.
            if (row == 6 || (row == 7 && column <= 2)) continue;
            ExclusionSettings s;
            s.SettingFlags(row, column) = true;
            EXPECT_EQ(SummaryLines(s, Slashes), plain) << row << ',' << column;
        }
}

// Which rules judge holidays is named always: a file without the current
// law's choice counts by the fixed table, which differs from the published list.
TEST(Summary, TheHolidayRulesAreNamed)
{
    struct Row { bool holidays, currentLaw; const char* exclusion; const char* rules; };
    // The rule line depends on the rule set alone, so it is the same whether holidays are excluded
    // or not.
    for (const Row& r : {Row{true, true, "祝日除外：指定あり", "祝日の判定：現行の祝日法"},
                         Row{true, false, "祝日除外：指定あり", "祝日の判定：固定の規則表"},
                         Row{false, true, "祝日除外：指定なし", "祝日の判定：現行の祝日法"},
                         Row{false, false, "祝日除外：指定なし", "祝日の判定：固定の規則表"}}) {
        ExclusionSettings s;
        s.SettingFlags.SetHolidaysExcluded(r.holidays);
        s.SettingFlags.SetUsesCurrentLaw(r.currentLaw);
        const QStringList lines = SummaryLines(s, Slashes);
        EXPECT_EQ(lines[2], QString::fromUtf8(r.exclusion));
        EXPECT_EQ(lines[3], QString::fromUtf8(r.rules));
    }
}

}  // namespace

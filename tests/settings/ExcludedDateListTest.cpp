/*
 * Checks insert, replace and removal on the list of excluded dates, which stays ascending, counts
 * positions from 1 and refuses a day it already holds. A test fills the settings through WithDates
 * or AppendDate, edits the list, then checks the reported result and the list itself. Days reads
 * the list back as whole days; where the time of day matters, ExcludedDates is read directly.
 */
#include "settings/ExcludedDateList.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TDateTime Feb(int day) { return EncodeDate(2009, 2, day); }

ExclusionSettings WithDates(std::initializer_list<TDateTime> dates) { return MakeSettings({}, false, dates); }

std::vector<TDateTime> Days(const ExclusionSettings& s)
{
    std::vector<TDateTime> days;
    for (TDateTime d : s.Dates()) days.push_back(TDateTime(DayOf(d)));
    return days;
}

TEST(ExcludedDateList, InsertKeepsTheListAscending)
{
    struct Row { const char* name; TDateTime date; int position; std::vector<TDateTime> after; };
    const Row rows[] = {
        {"earliest", Feb(1), 1, {Feb(1), Feb(5), Feb(10)}},
        {"between", Feb(7), 2, {Feb(5), Feb(7), Feb(10)}},
        {"latest", Feb(20), 3, {Feb(5), Feb(10), Feb(20)}},
    };
    for (const Row& r : rows) {
        ExclusionSettings s = WithDates({Feb(5), Feb(10)});
        const StoreOutcome outcome = InsertDate(s, r.date);
        EXPECT_EQ(outcome.result, StoreResult::Stored) << r.name;
        EXPECT_EQ(outcome.position, r.position) << r.name;
        EXPECT_EQ(Days(s), r.after) << r.name;
    }
}

TEST(ExcludedDateList, InsertKeepsTheTimeOfDayAndStartsAnEmptyList)
{
    ExclusionSettings s;
    // The first entry of an empty list gets position 1, and its fraction of a day is stored as
    // given, not cut off.
    EXPECT_EQ(InsertDate(s, Feb(3) + 0.3536138194).position, 1);
    EXPECT_DOUBLE_EQ(s.ExcludedDates[1], Feb(3) + 0.3536138194);
}

TEST(ExcludedDateList, ASameDayIsRefusedWhateverTheTimeOfDay)
{
    ExclusionSettings s = WithDates({Feb(5), Feb(10) + 0.3536138194});
    // The stored entry has a time here and the new date has none; the next line turns this round.
    // Both must be cut to the day: rounding Feb 5 + 0.9 would give Feb 6 and let it in.
    EXPECT_EQ(InsertDate(s, Feb(10)).result, StoreResult::Duplicate);
    EXPECT_EQ(InsertDate(s, Feb(5) + 0.9).result, StoreResult::Duplicate);
    EXPECT_EQ(s.ExcludedCount, 2);
}

TEST(ExcludedDateList, AFullListTakesNoMore)
{
    ExclusionSettings s;
    for (TDateTime day : DaysFrom(Feb(1), MaxExcludedDates)) s.AppendDate(day);
    // 31 January would sort first, so an insert that moved entries before it checked for room
    // would show in the first entry or the count.
    EXPECT_EQ(InsertDate(s, Feb(1) - 1).result, StoreResult::Full);
    EXPECT_EQ(s.ExcludedCount, MaxExcludedDates);
    EXPECT_EQ(DayOf(s.ExcludedDates[1]), Feb(1));
}

TEST(ExcludedDateList, Replace)
{
    struct Row { const char* name; int position; TDateTime date; StoreResult result; std::vector<TDateTime> after; };
    // An entry moves to its sorted place: position 1 changed to Feb 12 ends up second, between Feb
    // 10 and Feb 15. Its own day at another time counts as a duplicate too, and a refusal leaves
    // the days as they were.
    const Row rows[] = {
        {"to an earlier day", 3, Feb(2), StoreResult::Stored, {Feb(2), Feb(5), Feb(10)}},
        {"to a later day", 1, Feb(12), StoreResult::Stored, {Feb(10), Feb(12), Feb(15)}},
        {"unchanged day", 2, Feb(10) + 0.5, StoreResult::Duplicate, {Feb(5), Feb(10), Feb(15)}},
        {"to another entry's day", 1, Feb(15), StoreResult::Duplicate, {Feb(5), Feb(10), Feb(15)}},
    };
    for (const Row& r : rows) {
        ExclusionSettings s = WithDates({Feb(5), Feb(10), Feb(15)});
        EXPECT_EQ(ReplaceDate(s, r.position, r.date).result, r.result) << r.name;
        EXPECT_EQ(Days(s), r.after) << r.name;
    }
    ExclusionSettings only = WithDates({Feb(5)});
    EXPECT_EQ(ReplaceDate(only, 1, Feb(9)).position, 1);
    EXPECT_EQ(Days(only), std::vector<TDateTime>{Feb(9)});
}

TEST(ExcludedDateList, RemoveAt)
{
    ExclusionSettings s = WithDates({Feb(5), Feb(10), Feb(15)});
    RemoveDateAt(s, 3);
    EXPECT_EQ(Days(s), (std::vector<TDateTime>{Feb(5), Feb(10)}));
    RemoveDateAt(s, 1);
    EXPECT_EQ(Days(s), std::vector<TDateTime>{Feb(10)});
}

TEST(ExcludedDateList, RemovePastDates)
{
    struct Row { const char* name; std::initializer_list<TDateTime> dates; int removed; std::vector<TDateTime> after; };
    const Row rows[] = {
        {"none past", {Feb(10), Feb(11)}, 0, {Feb(10), Feb(11)}},
        {"some past, today stays", {Feb(1), Feb(8) + 0.9, Feb(10), Feb(11) + 0.3536138194}, 2, {Feb(10), Feb(11)}},
        {"all past", {Feb(1), Feb(2)}, 2, {}},
        {"empty", {}, 0, {}},
    };
    for (const Row& r : rows) {
        ExclusionSettings s = WithDates(r.dates);
        // Past means a day before the given one: Feb 8 + 0.9 goes, while Feb 10 itself stays.
        EXPECT_EQ(RemovePastDates(s, EncodeDate(2009, 2, 10)), r.removed) << r.name;
        EXPECT_EQ(Days(s), r.after) << r.name;
    }
}

}  // namespace

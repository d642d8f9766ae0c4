/*
 * Checks which changes make settings differ from a snapshot taken of them earlier. Each row starts
 * from the same settings, takes the snapshot, runs its edit and then asks Matches, so the answer
 * depends on the final state and not on whether anything was touched. Flags and dates count, the
 * dates with their time and order; the current file name does not.
 */
#include "settings/ExcludedDateList.h"
#include "settings/SettingsSnapshot.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TDateTime Feb(int day) { return EncodeDate(2009, 2, day); }

// Every edit the window can make, and some that undo themselves.
TEST(SettingsSnapshot, TellsAnEditFromNoneAndFromOneUndone)
{
    using Edit = std::function<void(ExclusionSettings&)>;
    struct Row { const char* name; Edit edit; bool modified; };
    // The start has weekdays 1 and 7 and the holidays excluded, Feb 5 and Feb 10 listed and the
    // current law chosen. An edit that is to count must change this: weekday 4 is switched on,
    // weekday 1 off.
    const Row rows[] = {
        {"nothing", [](ExclusionSettings&) {}, false},
        {"a weekday excluded", [](ExclusionSettings& s) { s.SettingFlags.SetWeekdayExcluded(4, true); }, true},
        {"a weekday counted again", [](ExclusionSettings& s) { s.SettingFlags.SetWeekdayExcluded(1, false); }, true},
        {"the holiday switch", [](ExclusionSettings& s) { s.SettingFlags.SetHolidaysExcluded(false); }, true},
        {"the rule set", [](ExclusionSettings& s) { s.SettingFlags.SetUsesCurrentLaw(false); }, true},
        {"a date added", [](ExclusionSettings& s) { InsertDate(s, Feb(20)); }, true},
        {"a date removed", [](ExclusionSettings& s) { RemoveDateAt(s, 1); }, true},
        {"a date replaced", [](ExclusionSettings& s) { ReplaceDate(s, 2, Feb(21)); }, true},
        {"the same day at another time", [](ExclusionSettings& s) { s.ExcludedDates[1] += 0.5; }, true},
        {"past dates removed", [](ExclusionSettings& s) { RemovePastDates(s, DayOf(Feb(9))); }, true},
        {"cleared", [](ExclusionSettings& s) { s.ResetToNew(); }, true},
        {"the same list in another order", [](ExclusionSettings& s) { s.SetDates(std::vector<TDateTime>{Feb(10), Feb(5)}); }, true},
        {"a weekday toggled twice",
         [](ExclusionSettings& s) {
             s.SettingFlags.SetWeekdayExcluded(4, true);
             s.SettingFlags.SetWeekdayExcluded(4, false);
         },
         false},
        {"a date added and removed",
         [](ExclusionSettings& s) {
             // Feb 20 goes in at position 3, and the position returned is what takes the same
             // entry out again.
             RemoveDateAt(s, InsertDate(s, Feb(20)).position);
         },
         false},
        {"the last date removed and put back",
         [](ExclusionSettings& s) {
             RemoveDateAt(s, 2);
             // The count is two again but the last date is another, so comparing counts alone
             // would miss it.
             s.AppendDate(Feb(11));
         },
         true},
        {"the last date removed and the same put back",
         [](ExclusionSettings& s) {
             RemoveDateAt(s, 2);
             s.AppendDate(Feb(10));
         },
         false},
        {"only the file name", [](ExclusionSettings& s) { s.CurrentFileName = "other.khl"; }, false},
    };
    for (const Row& r : rows) {
        ExclusionSettings s = MakeSettings({1, 7}, true, {Feb(5), Feb(10)}, true);
        const SettingsSnapshot snapshot(s);
        r.edit(s);
        EXPECT_EQ(!snapshot.Matches(s), r.modified) << r.name;
        EXPECT_TRUE(SettingsSnapshot(s).Matches(s)) << r.name << ": a new snapshot after a save";
    }
}

// A new run and a clear start from the same settings: clearing fresh
// settings leaves them unmodified, and so does a clear after a clear.
TEST(SettingsSnapshot, AClearOfNewSettingsChangesNothing)
{
    ExclusionSettings s;
    s.ResetToNew();
    const SettingsSnapshot atStart(s);
    s.ResetToNew();
    EXPECT_TRUE(atStart.Matches(s));
    // A snapshot made from no settings is no substitute for one taken after ResetToNew.
    EXPECT_FALSE(SettingsSnapshot().Matches(s)) << "the rule set of new settings is no default flag";

    std::vector<TDateTime> full;
    for (int i = 0; i < MaxExcludedDates; ++i) full.push_back(Feb(1) + i);
    s.SetDates(full);
    const SettingsSnapshot ofFull(s);
    EXPECT_TRUE(ofFull.Matches(s));
    // Positions count from 1, so this is the last entry; a comparison that stopped one short would
    // still match.
    s.ExcludedDates[MaxExcludedDates] += 1;
    EXPECT_FALSE(ofFull.Matches(s)) << "the last of a full list counts";
}

}  // namespace

#include "count/DayBreakdown.h"
#include "settings/HolidayData.h"
#include "settings/Wording.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

// The reason of each day of the period asked straight from the settings,
// in the count's order of precedence.
std::vector<RemovedDay> RemovedByAskingEveryDay(DaySerial earlier, DaySerial later, const ExclusionSettings& s)
{
    const HolidaySource law = ActiveHolidayData().source;
    const HolidayTable* holidays = HolidaysInForce(s.SettingFlags, law);
    std::set<DaySerial> listed;
    for (TDateTime date : s.Dates()) listed.insert(DayOf(date));
    std::vector<RemovedDay> removed;
    for (DaySerial day = earlier + 1; day <= later; ++day) {
        if (s.SettingFlags.IsWeekdayExcluded(DayOfWeek(day)))
            removed.push_back({day, RemovalReason::Weekday});
        else if (holidays && holidays->Contains(day))
            removed.push_back({day, RemovalReason::Holiday});
        else if (listed.contains(day))
            removed.push_back({day, RemovalReason::Listed});
    }
    return removed;
}

std::vector<RemovedDay> Walked(const DayBreakdown& breakdown)
{
    std::vector<RemovedDay> days;
    breakdown.ForEach([&days](const RemovedDay& day) { days.push_back(day); });
    return days;
}

TEST(DayBreakdown, ReasonsInTheOrderOfPrecedence)
{
    const DaySerial may1 = EncodeDate(2009, 5, 1);
    // Saturday 2 May is listed and a Saturday; Sunday 3 May a holiday and a Sunday;
    // Tuesday 5 May a holiday and listed; Thursday 7 May only listed.
    const ExclusionSettings s = MakeSettings({1, 7}, true, {may1 + 1, may1 + 4, may1 + 6 + 0.35, may1 + 6}, true);
    const DayBreakdown breakdown(may1 + 7 + 0.77, may1 - 1 + 0.76, s);
    const std::vector<RemovedDay> expected{{may1 + 1, RemovalReason::Weekday}, {may1 + 2, RemovalReason::Weekday},
                                           {may1 + 3, RemovalReason::Holiday}, {may1 + 4, RemovalReason::Holiday},
                                           {may1 + 5, RemovalReason::Holiday}, {may1 + 6, RemovalReason::Listed}};
    EXPECT_EQ(Walked(breakdown), expected);
    EXPECT_EQ(breakdown.WeekdayTotal(), 2);
    EXPECT_EQ(breakdown.HolidayTotal(), 3);
    EXPECT_EQ(breakdown.ListedTotal(), 1);
    EXPECT_EQ(breakdown.Count(), 2);
    EXPECT_EQ(breakdown.Days(), 8);
    EXPECT_EQ(breakdown.Rules(), HolidayRuleSet::CurrentLaw);
}

TEST(DayBreakdown, TheNamesOfTheReasons)
{
    EXPECT_EQ(WeekdayName(1), QStringLiteral("日曜日"));
    EXPECT_EQ(WeekdayName(4), QStringLiteral("水曜日"));
    EXPECT_EQ(WeekdayName(7), QStringLiteral("土曜日"));
    EXPECT_EQ(ListedDateReason(), QStringLiteral("個別除外日"));
}

// Random settings and periods: the walk gives the days of asking every day,
// the totals add up with the count to the days of the period, and every
// page is the matching slice of the walk.
TEST(DayBreakdown, MatchesAskingEveryDayAndAddsUp)
{
    std::mt19937_64 random(2500000);
    std::uniform_int_distribution<DaySerial> anyDay(EncodeDate(1900, 1, 1), EncodeDate(2100, 12, 31));
    std::uniform_int_distribution<int> anyMask(0, 127), anyLength(0, 3000), coin(0, 1), anyCount(0, 60);
    for (int i = 0; i < 300; ++i) {
        const DaySerial earlier = anyDay(random), later = earlier + anyLength(random);
        ExclusionSettings s = MakeSettings({}, coin(random), {}, coin(random));
        for (int w = 1; w <= 7; ++w) s.SettingFlags.SetWeekdayExcluded(w, (anyMask(random) >> (w - 1)) & 1);
        std::uniform_int_distribution<DaySerial> nearDay(earlier - 5, later + 5);
        for (int k = anyCount(random); k > 0; --k) s.AppendDate(nearDay(random) + 0.5);  // unsorted, maybe twice

        const DayBreakdown breakdown(later, earlier, s);
        const std::vector<RemovedDay> expected = RemovedByAskingEveryDay(earlier, later, s);
        ASSERT_EQ(Walked(breakdown), expected) << i;
        ASSERT_EQ(breakdown.RemovedTotal(), int(expected.size())) << i;
        ASSERT_EQ(breakdown.Count(), CountRemainingDays(earlier, later, s)) << i;
        ASSERT_EQ(breakdown.Count() + breakdown.WeekdayTotal() + breakdown.HolidayTotal() + breakdown.ListedTotal(),
                  later - earlier);
        for (int index : {0, int(expected.size()) / 3, int(expected.size()) - 1}) {
            if (index < 0) continue;
            const std::vector<RemovedDay> page = breakdown.Page(index, 25);
            const auto end = expected.begin() + std::min<std::ptrdiff_t>(index + 25, std::ptrdiff_t(expected.size()));
            ASSERT_EQ(page, std::vector<RemovedDay>(expected.begin() + index, end)) << i << " page at " << index;
        }
        EXPECT_TRUE(breakdown.Page(int(expected.size()), 10).empty());
    }
}

// The full range: 2.5 million days taken out, counted without a walk and
// paged anywhere.
TEST(DayBreakdown, FullRange)
{
    const ExclusionSettings s = MakeSettings({1, 7}, true, DaysFrom(EncodeDate(2000, 1, 3), 999, 7), true);
    const DayBreakdown breakdown(MinDaySerial, MaxDaySerial, s);
    EXPECT_EQ(breakdown.Count(), CountRemainingDays(MinDaySerial, MaxDaySerial, s));
    EXPECT_EQ(breakdown.RemovedTotal() + breakdown.Count(), MaxDaySerial - MinDaySerial);
    int walked = 0;
    breakdown.ForEach([&walked](const RemovedDay&) { ++walked; });
    EXPECT_EQ(walked, breakdown.RemovedTotal());
    const std::vector<RemovedDay> last = breakdown.Page(breakdown.RemovedTotal() - 1, 10);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].day, EncodeDate(9999, 12, 26));  // the last Sunday
}

}  // namespace

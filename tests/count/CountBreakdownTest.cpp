#include "count/BreakdownText.h"
#include "count/DayBreakdown.h"
#include "settings/HolidayNameText.h"
#include "support/SettingsBuilder.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

DaySerial D(int y, int m, int d) { return EncodeDate(y, m, d); }

TEST(CountBreakdown, EveryRemovedDayWithItsReasonInTheCountsOrder)
{
    // February 2009: Saturday 14 is listed too (a weekday reason wins), 11 is a
    // holiday on a Wednesday and listed (the holiday wins), 12 is listed alone,
    // and 1 February, the day the period starts after, is listed but outside.
    const ExclusionSettings s =
        MakeSettings({1, 7}, true, {TDateTime(D(2009, 2, 1)), TDateTime(D(2009, 2, 11)), D(2009, 2, 12) + 0.35,
                                    TDateTime(D(2009, 2, 14))}, true);
    const DayBreakdown b(D(2009, 2, 28) + 0.7, D(2009, 2, 1), s);
    EXPECT_EQ(b.Earlier(), D(2009, 2, 1));
    EXPECT_EQ(b.Later(), D(2009, 2, 28));
    EXPECT_EQ(b.Count(), 18);
    EXPECT_TRUE(b.CurrentLaw());

    QStringList lines;
    b.ForEach([&](const RemovedDay& r) {
        lines << QString::number(DecodeDate(r.day).day) + ' ' + ReasonText(r, b.CurrentLaw());
    });
    const QString holiday = HolidayNameOf(D(2009, 2, 11), true);
    EXPECT_FALSE(holiday.isEmpty());
    EXPECT_EQ(lines, (QStringList{"7 土曜日", "8 日曜日", "11 " + holiday, "12 個別除外日", "14 土曜日", "15 日曜日",
                                  "21 土曜日", "22 日曜日", "28 土曜日"}));
    EXPECT_EQ(b.Totals().onWeekday[1], 3);
    EXPECT_EQ(b.Totals().onWeekday[7], 4);
    EXPECT_EQ(b.HolidayTotal(), 1);
    EXPECT_EQ(b.ListedTotal(), 1);
}

TEST(CountBreakdown, AgreesWithTheCountAndAddsUpOnRandomPeriods)
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<DaySerial> anyDay(D(1940, 1, 1), D(2120, 12, 31));
    std::uniform_int_distribution<int> anyMask(0, 127), coin(0, 1), anyLength(0, 800);
    for (int i = 0; i < 300; ++i) {
        const DaySerial first = anyDay(random);
        const DaySerial second = first + anyLength(random) * (coin(random) ? 1 : -1);
        ExclusionSettings s = MakeSettings({}, coin(random), {}, coin(random));
        const int mask = anyMask(random);
        for (int w = 1; w <= 7; ++w) s.SettingFlags.SetWeekdayExcluded(w, (mask >> (w - 1)) & 1);
        for (int k = 0; k < 40; ++k) s.AppendDate(std::min(first, second) + anyLength(random));
        const DayBreakdown b(first, second, s);
        EXPECT_EQ(b.Count(), CountRemainingDays(first, second, s)) << i;
        EXPECT_EQ(b.Count() + b.RemovedTotal(), std::abs(second - first)) << i;
        // The totals per reason agree with the days themselves.
        std::array<int, 8> onWeekday{};
        int holidays = 0, listed = 0;
        b.ForEach([&](const RemovedDay& r) {
            if (r.reason == RemovalReason::Weekday) ++onWeekday[std::size_t(DayOfWeek(r.day))];
            if (r.reason == RemovalReason::Holiday) ++holidays;
            if (r.reason == RemovalReason::Listed) ++listed;
        });
        EXPECT_EQ(onWeekday, b.Totals().onWeekday) << i;
        EXPECT_EQ(holidays, b.HolidayTotal()) << i;
        EXPECT_EQ(listed, b.ListedTotal()) << i;
        int perReason = b.HolidayTotal() + b.ListedTotal();
        for (int w = 1; w <= 7; ++w) perReason += b.Totals().onWeekday[std::size_t(w)];
        EXPECT_EQ(perReason, b.RemovedTotal()) << i;
    }
}

// Under the fixed table the days taken out that the current law judges
// otherwise are marked in a fourth field; every such day of the period is known.
TEST(CountBreakdown, TheCurrentLawsOtherJudgementsAreMarkedUnderTheFixedTable)
{
    const DateText slashes(QStringLiteral("yyyy/MM/dd"));
    // 2020-02-23 (a Sunday) is 天皇誕生日 and 02-24 its substitute by the law only;
    // the table still has 2019-12-23.
    const ExclusionSettings fixed = MakeSettings({1, 7}, true, {}, false);
    const DayBreakdown b(D(2020, 2, 20), D(2020, 2, 25), fixed);
    EXPECT_EQ(b.CurrentLawDifferences(), (std::vector<DaySerial>{D(2020, 2, 23), D(2020, 2, 24)}));
    EXPECT_FALSE(HolidayNameOf(D(2020, 2, 24), true).isEmpty());
    const QStringList lines = BreakdownLines(b, slashes, QLatin1Char(','));
    EXPECT_EQ(lines.mid(3), (QStringList{"祝日の判定,固定の規則表", "日付,曜日,理由,現行法", "2020/02/22,土,土曜日",
                                         "2020/02/23,日,日曜日,現行法では天皇誕生日"}));
    const DayBreakdown december(D(2019, 12, 20), D(2019, 12, 24), fixed);
    EXPECT_EQ(BreakdownLines(december, slashes, QLatin1Char(',')).mid(5),
              (QStringList{"2019/12/21,土,土曜日", "2019/12/22,日,日曜日",
                           "2019/12/23,月," + HolidayNameOf(D(2019, 12, 23), false) + ",現行法では祝日でない"}));
    // The published list differs from the table on 46 days of 2016..2027.
    EXPECT_EQ(DayBreakdown(D(2015, 12, 31), D(2027, 12, 31), fixed).CurrentLawDifferences().size(), 46u);
    // Under the current law, or without holidays, nothing is marked.
    for (const ExclusionSettings& s : {MakeSettings({1, 7}, true, {}, true), MakeSettings({1, 7}, false, {}, false)}) {
        const DayBreakdown other(D(2020, 2, 20), D(2020, 2, 25), s);
        EXPECT_TRUE(other.CurrentLawDifferences().empty());
        EXPECT_EQ(BreakdownLines(other, slashes, QLatin1Char(','))[4], "日付,曜日,理由");
    }
}

}  // namespace

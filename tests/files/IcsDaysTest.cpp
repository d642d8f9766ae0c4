// The days a calendar file of the count gives agree with the count and with
// the Cabinet Office's published list, day by day and reason by reason.
#include "count/DayBreakdown.h"
#include "files/IcsDays.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

std::map<DaySerial, QString> PublishedHolidays(int year)
{
    std::ifstream file(ZENDALY_TEST_DATA_DIR "/national-holidays-1955-2026.csv");
    std::map<DaySerial, QString> names;
    std::string line;
    while (std::getline(file, line)) {
        if (line.size() < 12 || line[0] == '#' || line.starts_with("date") || std::stoi(line.substr(0, 4)) != year) continue;
        names[EncodeDate(year, std::stoi(line.substr(5, 2)), std::stoi(line.substr(8, 2)))] =
            QString::fromStdString(line.substr(11));
    }
    return names;
}

TEST(IcsDays, AgreeWithTheCountAndThePublishedListOverAYear)
{
    // Weekends and holidays out, and listed days on a Saturday, on a
    // holiday on a weekday, on a holiday on a Sunday and on working days.
    ExclusionSettings settings;
    settings.ResetToNew();
    settings.SettingFlags.SetWeekdayExcluded(1, true);
    settings.SettingFlags.SetWeekdayExcluded(7, true);
    settings.SettingFlags.SetHolidaysExcluded(true);
    const std::set<DaySerial> listed = {EncodeDate(2026, 1, 10), EncodeDate(2026, 2, 11), EncodeDate(2026, 5, 3),
                                        EncodeDate(2026, 8, 13), EncodeDate(2026, 12, 29), EncodeDate(2026, 12, 30)};
    for (DaySerial day : listed) settings.AppendDate(day);
    const DaySerial first = EncodeDate(2026, 1, 1), last = EncodeDate(2026, 12, 31);
    const auto published = PublishedHolidays(2026);
    ASSERT_EQ(published.size(), 18u);

    const std::vector<IcsDay> days = IcsDaysOf(settings, first, last, {.withWeekdays = true});
    const DayBreakdown breakdown(first - 1, last, settings);
    ASSERT_EQ(int(days.size()), breakdown.RemovedTotal()) << "one event per day the count takes out";
    std::set<DaySerial> seen;
    for (const IcsDay& d : days) {
        seen.insert(d.day);
        const auto holiday = published.find(d.day);
        if (holiday != published.end()) {
            EXPECT_EQ(d.reason, IcsDayReason::Holiday) << d.day;
            // The list says 休日 for both derived kinds; the file names the kind.
            if (holiday->second != QStringLiteral("休日"))
                EXPECT_EQ(d.summary, holiday->second) << d.day;
            else
                EXPECT_TRUE(d.summary == QStringLiteral("振替休日") || d.summary == QStringLiteral("国民の休日")) << d.day;
        } else if (listed.count(d.day)) {
            EXPECT_EQ(d.reason, IcsDayReason::Listed) << d.day;
        } else {
            EXPECT_EQ(d.reason, IcsDayReason::Weekday) << d.day;
            EXPECT_TRUE(DayOfWeek(d.day) == 1 || DayOfWeek(d.day) == 7) << d.day;
        }
    }
    for (const auto& [day, name] : published) EXPECT_TRUE(seen.count(day)) << "every holiday is in the file: " << day;
    for (DaySerial day : listed) EXPECT_TRUE(seen.count(day)) << "every listed day is in the file: " << day;

    // Without the weekdays, exactly the holidays and the listed days.
    std::set<DaySerial> expected(listed);
    for (const auto& entry : published) expected.insert(entry.first);
    std::set<DaySerial> without;
    for (const IcsDay& d : IcsDaysOf(settings, first, last)) without.insert(d.day);
    EXPECT_EQ(without, expected);
}

}  // namespace

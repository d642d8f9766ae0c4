#include "calendar/CurrentLawHolidayRules.h"
#include "calendar/HolidayNames.h"
#include "calendar/HolidayTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

// The names as the Cabinet Office publishes them, 1955..2026.
std::map<DaySerial, std::string> PublishedNames()
{
    std::ifstream file(ZENDALY_TEST_DATA_DIR "/national-holidays-1955-2026.csv");
    std::map<DaySerial, std::string> names;
    std::string line;
    while (std::getline(file, line)) {
        if (line.size() < 12 || line[0] == '#' || line.starts_with("date")) continue;
        names[EncodeDate(std::stoi(line.substr(0, 4)), std::stoi(line.substr(5, 2)), std::stoi(line.substr(8, 2)))] =
            line.substr(11);
    }
    return names;
}

// The list calls both kinds of derived day 休日; tell them apart by rule: a
// substitute is the first day after a holiday on a Sunday that is no
// holiday itself (before 2007: the Monday right after it).
std::string DerivedDayName(DaySerial day)
{
    const HolidayTable& law = HolidayTable::CurrentLaw();
    if (day < EncodeDate(2007, 1, 1)) return DayOfWeek(day - 1) == 1 && law.Contains(day - 1) ? "振替休日" : "国民の休日";
    for (DaySerial before = day - 1; law.Contains(before); --before)
        if (DayOfWeek(before) == 1) return "振替休日";
    return "国民の休日";
}

// Where the list names a day otherwise than the law does: the one-off days
// by short names, and the days of 2019 by how they were announced then.
const std::map<std::string, std::string> KnownDifferences{
    {"1959-04-10", "皇太子明仁親王の結婚の儀"}, {"1989-02-24", "昭和天皇の大喪の礼"},
    {"1993-06-09", "皇太子徳仁親王の結婚の儀"}, {"2019-05-01", "天皇の即位の日"},
    {"2019-10-22", "即位礼正殿の儀"},           {"2019-10-14", "体育の日"},
};

std::string IsoDate(DaySerial day)
{
    const CivilDate d = DecodeDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

TEST(HolidayNames, CurrentLawNamesMatchThePublishedList)
{
    const auto published = PublishedNames();
    ASSERT_EQ(published.size(), 1050u);
    std::map<DaySerial, std::string> ours;
    for (int year = 1955; year <= 2026; ++year) {
        std::vector<NamedHoliday> holidays;
        NamedHolidaysOfYear(HolidayRuleSet::CurrentLaw, year, holidays);
        for (const NamedHoliday& h : holidays) ours[h.day] = h.name;
    }
    ASSERT_EQ(ours.size(), published.size());
    for (const auto& [day, name] : published) {
        std::string expected = name == "休日" ? DerivedDayName(day) : name;
        if (const auto known = KnownDifferences.find(IsoDate(day)); known != KnownDifferences.end()) expected = known->second;
        EXPECT_EQ(ours[day], expected) << IsoDate(day) << " listed as " << name;
    }
}

TEST(HolidayNames, FixedRulesNameTheLawsHolidaysAndCallTheRestHoliday)
{
    struct Row { int y, m, d; const char* name; };
    const Row rows[] = {
        {1948, 1, 1, "休日"},             // the law took effect in July
        {1948, 9, 23, "秋分の日"},
        {1973, 2, 12, "休日"},            // substitutes by law only from 12 April 1973
        {1988, 4, 29, "天皇誕生日"},
        {1989, 4, 29, "みどりの日"},
        {2007, 4, 29, "昭和の日"},
        {2008, 5, 6, "振替休日"},
        {2009, 9, 22, "国民の休日"},
        {2019, 12, 23, "休日"},           // no Emperor's Birthday in 2019
        {2020, 7, 20, "休日"},            // Marine Day moved for the Olympic Games
        {2020, 10, 12, "休日"},
    };
    HolidayNamer fixed(HolidayRuleSet::Fixed);
    for (const Row& r : rows) {
        const char* name = fixed.NameOf(EncodeDate(r.y, r.m, r.d));
        ASSERT_NE(name, nullptr) << r.y << '-' << r.m << '-' << r.d;
        EXPECT_STREQ(name, r.name) << r.y << '-' << r.m << '-' << r.d;
    }
    EXPECT_EQ(fixed.NameOf(EncodeDate(2020, 2, 23)), nullptr);
    EXPECT_EQ(fixed.NameOf(EncodeDate(2009, 2, 12)), nullptr);
}

// The names cover exactly the days of the tables, under both rule sets, and
// every name the rows carry is in use.
TEST(HolidayNames, EveryHolidayHasANameAndEveryNameAHoliday)
{
    std::set<std::string> used;
    for (HolidayRuleSet rules : {HolidayRuleSet::Fixed, HolidayRuleSet::CurrentLaw}) {
        for (int year = 1; year <= 9999; ++year) {
            std::vector<NamedHoliday> holidays;
            NamedHolidaysOfYear(rules, year, holidays);
            std::vector<DaySerial> days;
            HolidayTable::Of(rules).ForEach(EncodeDate(year, 1, 1), EncodeDate(year, 12, 31), [&](DaySerial d) { days.push_back(d); });
            ASSERT_EQ(holidays.size(), days.size()) << year;
            for (std::size_t i = 0; i < days.size(); ++i) {
                ASSERT_EQ(holidays[i].day, days[i]) << year;
                ASSERT_TRUE(holidays[i].name && *holidays[i].name) << year;
                used.insert(holidays[i].name);
            }
        }
    }
    for (const LawHolidayRule& row : CurrentLawHolidayRules) EXPECT_TRUE(used.contains(row.name)) << row.name;
    for (const char* name : {"振替休日", "国民の休日", "休日"}) EXPECT_TRUE(used.contains(name)) << name;
}

}  // namespace

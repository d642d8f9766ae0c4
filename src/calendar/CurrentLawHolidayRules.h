#pragma once

#include "HolidayRule.h"

#include <array>

// One row of the law: a holiday rule with the holiday's name in those years.
struct LawHolidayRule {
    const char* name;
    HolidayRule rule;
};

// The national holidays as the holiday law defines them from 20 July 1948,
// with every amendment since: one row per holiday and period, in calendar
// order. A future amendment is a new row (or a new last year), never code.
inline constexpr LawHolidayRule CurrentLawHolidayRules[] = {
    {"元日", {1, DayShape::FixedDay, 1, 1949}},
    {"成人の日", {1, DayShape::FixedDay, 15, 1949, 1999}},
    {"成人の日", {1, DayShape::NthMonday, 2, 2000}},
    {"建国記念の日", {2, DayShape::FixedDay, 11, 1967}},
    {"天皇誕生日", {2, DayShape::FixedDay, 23, 2020}},
    {"春分の日", {3, DayShape::VernalEquinoxDay, 0, 1949}},
    {"天皇誕生日", {4, DayShape::FixedDay, 29, 1949, 1988}},
    {"みどりの日", {4, DayShape::FixedDay, 29, 1989, 2006}},
    {"昭和の日", {4, DayShape::FixedDay, 29, 2007}},
    {"憲法記念日", {5, DayShape::FixedDay, 3, 1949}},
    {"みどりの日", {5, DayShape::FixedDay, 4, 2007}},
    {"こどもの日", {5, DayShape::FixedDay, 5, 1949}},
    {"海の日", {7, DayShape::FixedDay, 20, 1996, 2002}},
    {"海の日", {7, DayShape::NthMonday, 3, 2003, 2019}},
    {"海の日", {7, DayShape::FixedDay, 23, 2020, 2020}},  // moved for the Olympic Games
    {"海の日", {7, DayShape::FixedDay, 22, 2021, 2021}},  // moved for the Olympic Games
    {"海の日", {7, DayShape::NthMonday, 3, 2022}},
    {"スポーツの日", {7, DayShape::FixedDay, 24, 2020, 2020}},  // moved for the Olympic Games
    {"スポーツの日", {7, DayShape::FixedDay, 23, 2021, 2021}},  // moved for the Olympic Games
    {"山の日", {8, DayShape::FixedDay, 11, 2016, 2019}},
    {"山の日", {8, DayShape::FixedDay, 10, 2020, 2020}},  // moved for the Olympic Games
    {"山の日", {8, DayShape::FixedDay, 8, 2021, 2021}},   // moved for the Olympic Games
    {"山の日", {8, DayShape::FixedDay, 11, 2022}},
    {"敬老の日", {9, DayShape::FixedDay, 15, 1966, 2002}},
    {"敬老の日", {9, DayShape::NthMonday, 3, 2003}},
    {"秋分の日", {9, DayShape::AutumnalEquinoxDay, 0, 1948}},
    {"体育の日", {10, DayShape::FixedDay, 10, 1966, 1999}},
    {"体育の日", {10, DayShape::NthMonday, 2, 2000, 2019}},
    {"スポーツの日", {10, DayShape::NthMonday, 2, 2022}},
    {"文化の日", {11, DayShape::FixedDay, 3, 1948}},
    {"勤労感謝の日", {11, DayShape::FixedDay, 23, 1948}},
    {"天皇誕生日", {12, DayShape::FixedDay, 23, 1989, 2018}},

    // Days made holidays by laws of their own.
    {"皇太子明仁親王の結婚の儀", {4, DayShape::FixedDay, 10, 1959, 1959}},
    {"昭和天皇の大喪の礼", {2, DayShape::FixedDay, 24, 1989, 1989}},
    {"即位礼正殿の儀", {11, DayShape::FixedDay, 12, 1990, 1990}},
    {"皇太子徳仁親王の結婚の儀", {6, DayShape::FixedDay, 9, 1993, 1993}},
    {"天皇の即位の日", {5, DayShape::FixedDay, 1, 2019, 2019}},
    {"即位礼正殿の儀", {10, DayShape::FixedDay, 22, 2019, 2019}},
};

// The days off that follow from the holidays themselves, each form with the
// days it applies to (the day of the holiday on a Sunday, or the day between).
enum class DerivedDayKind : std::uint8_t {
    NextDayAfterSundayHoliday,        // 振替休日, 1973 form: the Monday
    NextNonHolidayAfterSundayHoliday, // 振替休日, 2007 form: the next day that is no holiday
    BetweenHolidaysNoSunday,          // 国民の休日, 1985 form: not on a Sunday or a substitute
    BetweenHolidays,                  // 国民の休日, 2007 form
};

struct DerivedDayRule {
    DerivedDayKind kind;
    CivilDate from;
    CivilDate to;
    const char* name;
};

inline constexpr DerivedDayRule CurrentLawDerivedDays[] = {
    {DerivedDayKind::NextDayAfterSundayHoliday, {1973, 4, 12}, {2006, 12, 31}, "振替休日"},
    {DerivedDayKind::NextNonHolidayAfterSundayHoliday, {2007, 1, 1}, {9999, 12, 31}, "振替休日"},
    {DerivedDayKind::BetweenHolidaysNoSunday, {1985, 12, 27}, {2006, 12, 31}, "国民の休日"},
    {DerivedDayKind::BetweenHolidays, {2007, 1, 1}, {9999, 12, 31}, "国民の休日"},
};

#pragma once

#include "HolidayRule.h"

#include <array>

// The program's own holiday rules: the national holidays from 1948, their
// substitutes for a holiday on a Sunday, 6 May after a holiday on a Sunday
// from 2008, and the September days between two holidays up to 2099. Files
// and counts that users keep rely on exactly these days; they never change.
inline constexpr auto FixedHolidayRules = std::to_array<HolidayRule>({
    // The holidays themselves.
    {1, DayShape::FixedDay, 1, 1948},
    {1, DayShape::FixedDay, 15, 1949, 1999},
    {1, DayShape::NthMonday, 2, 2000},
    {2, DayShape::FixedDay, 11, 1967},
    {3, DayShape::VernalEquinoxDay, 0, 1948},
    {4, DayShape::FixedDay, 29, 1948},
    {5, DayShape::FixedDay, 3, 1948},
    {5, DayShape::FixedDay, 4, 1948},
    {5, DayShape::FixedDay, 5, 1948},
    {7, DayShape::FixedDay, 20, 1996, 2002},
    {7, DayShape::NthMonday, 3, 2003},
    {9, DayShape::FixedDay, 15, 1966, 2002},
    {9, DayShape::NthMonday, 3, 2003},
    {9, DayShape::AutumnalEquinoxDay, 0, 1948},
    {10, DayShape::FixedDay, 10, 1966, 1999},
    {10, DayShape::NthMonday, 2, 2000},
    {11, DayShape::FixedDay, 3, 1948},
    {11, DayShape::FixedDay, 23, 1948},
    {12, DayShape::FixedDay, 23, 1989},

    // Substitutes: the day after a holiday that falls on a Sunday.
    {1, DayShape::FixedDay, 1, 1973, OpenEnded, Derivation::DayAfterIfSunday},
    {1, DayShape::FixedDay, 15, 1973, 1999, Derivation::DayAfterIfSunday},
    {2, DayShape::FixedDay, 11, 1973, OpenEnded, Derivation::DayAfterIfSunday},
    {3, DayShape::VernalEquinoxDay, 0, 1973, OpenEnded, Derivation::DayAfterIfSunday},
    {4, DayShape::FixedDay, 29, 1973, OpenEnded, Derivation::DayAfterIfSunday},
    {5, DayShape::FixedDay, 5, 1973, 2007, Derivation::DayAfterIfSunday},
    {7, DayShape::FixedDay, 20, 1996, 2002, Derivation::DayAfterIfSunday},
    {9, DayShape::FixedDay, 15, 1973, 2002, Derivation::DayAfterIfSunday},
    {9, DayShape::AutumnalEquinoxDay, 0, 1973, OpenEnded, Derivation::DayAfterIfSunday},
    {10, DayShape::FixedDay, 10, 1973, 1999, Derivation::DayAfterIfSunday},
    {11, DayShape::FixedDay, 3, 1973, OpenEnded, Derivation::DayAfterIfSunday},
    {11, DayShape::FixedDay, 23, 1973, OpenEnded, Derivation::DayAfterIfSunday},
    {12, DayShape::FixedDay, 23, 1989, OpenEnded, Derivation::DayAfterIfSunday},

    // 6 May from 2008, when 3, 4 or 5 May fell on a Sunday.
    {5, DayShape::FixedDay, 6, 2008, OpenEnded, Derivation::OnWeekdays,
     WeekdayBit(2) | WeekdayBit(3) | WeekdayBit(4)},

    // September days between the third Monday and the autumnal equinox.
    {9, DayShape::FixedDay, 22, 2009, 2009},
    {9, DayShape::FixedDay, 22, 2015, 2015},
    {9, DayShape::FixedDay, 22, 2026, 2026},
    {9, DayShape::FixedDay, 21, 2032, 2032},
    {9, DayShape::FixedDay, 22, 2037, 2037},
    {9, DayShape::FixedDay, 22, 2043, 2043},
    {9, DayShape::FixedDay, 21, 2049, 2049},
    {9, DayShape::FixedDay, 22, 2054, 2054},
    {9, DayShape::FixedDay, 21, 2060, 2060},
    {9, DayShape::FixedDay, 22, 2071, 2071},
    {9, DayShape::FixedDay, 21, 2077, 2077},
    {9, DayShape::FixedDay, 21, 2088, 2088},
    {9, DayShape::FixedDay, 21, 2094, 2094},
    {9, DayShape::FixedDay, 22, 2099, 2099},
});

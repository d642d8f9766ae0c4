#pragma once

#include <cstdint>

// A date value as the settings files and the pickers carry it: days since
// 1899-12-30, the fraction being the time of day. Before that day the
// fraction is subtracted (-1.25 is 1899-12-29 06:00), so the day of a value
// is always its whole part truncated toward zero.
using TDateTime = double;

// A whole day on the same scale as TDateTime.
using DaySerial = std::int32_t;

inline constexpr DaySerial MinDaySerial = -693593;  // 0001-01-01
inline constexpr DaySerial MaxDaySerial = 2958465;  // 9999-12-31

struct CivilDate {
    int year = 0;   // 1..9999
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

DaySerial DayOf(TDateTime value);
double TimeOfDay(TDateTime value);
// The value of `day` carrying the time of day of `timeSource`.
TDateTime WithDay(TDateTime timeSource, DaySerial day);
// True for a finite value whose day lies in 0001-01-01..9999-12-31.
bool IsValidDateValue(TDateTime value);

bool IsValidCivilDate(int year, int month, int day);
// Precondition: IsValidCivilDate(year, month, day).
DaySerial EncodeDate(int year, int month, int day);
CivilDate DecodeDate(DaySerial day);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(DaySerial day);

// Julian day number of the day (JD 2451545 = 2000-01-01).
std::int32_t JulianDayNumberOf(DaySerial day);

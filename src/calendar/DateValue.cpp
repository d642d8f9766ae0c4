#include "DateValue.h"

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono;

constexpr DaySerial UnixEpochSerial = 25569;  // 1970-01-01
constexpr std::int32_t JulianDayOfSerialZero = 2415019;

sys_days ToSysDays(DaySerial day) { return sys_days{days{day - UnixEpochSerial}}; }

}  // namespace

DaySerial DayOf(TDateTime value) { return static_cast<DaySerial>(std::trunc(value)); }

double TimeOfDay(TDateTime value) { return std::fabs(value - std::trunc(value)); }

TDateTime WithDay(TDateTime timeSource, DaySerial day)
{
    const double time = std::isfinite(timeSource) ? TimeOfDay(timeSource) : 0.0;
    return day >= 0 ? day + time : day - time;
}

bool IsValidDateValue(TDateTime value)
{
    if (!std::isfinite(value)) return false;
    const double whole = std::trunc(value);
    return whole >= MinDaySerial && whole <= MaxDaySerial;
}

bool IsValidCivilDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    return year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                          std::chrono::day{unsigned(day)}}.ok();
}

DaySerial EncodeDate(int year, int month, int day)
{
    const sys_days d{year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                    std::chrono::day{unsigned(day)}}};
    return static_cast<DaySerial>(d.time_since_epoch().count()) + UnixEpochSerial;
}

CivilDate DecodeDate(DaySerial day)
{
    const year_month_day ymd{ToSysDays(day)};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

int DayOfWeek(DaySerial day) { return int(weekday{ToSysDays(day)}.c_encoding()) + 1; }

std::int32_t JulianDayNumberOf(DaySerial day) { return day + JulianDayOfSerialZero; }

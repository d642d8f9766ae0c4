#pragma once

#include "calendar/CalendarStep.h"

#include <optional>

// 期間の満了日: the last day of a period of `n` units (n >= 0) that follows
// the event day `event`. The event day itself is not counted, so the period
// starts the next day (民法第140条). Days and weeks end n and 7n days after
// the event; months and years end the day before the day of the last month
// that bears the number of the period's first day, or on that month's last
// day when it has no such day (第143条). A period starting on the 1st thus
// ends on the last day of its n-th month. Nothing when the end lies outside
// 0001-01-01..9999-12-31.
std::optional<DaySerial> PeriodEnd(DaySerial event, long long n, CalendarUnit unit);

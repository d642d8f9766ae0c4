/*
 * Reads the system clock on each call unless a day is pinned, which then holds until it is
 * unpinned.
 */
#include "Today.h"

#include "settings/DateText.h"

#include <QDate>

#include <optional>

namespace {
std::optional<DaySerial> pinned;
}

DaySerial Today() { return pinned ? *pinned : FromQDate(QDate::currentDate()); }
void PinTodayForTesting(DaySerial day) { pinned = day; }
void UnpinToday() { pinned.reset(); }

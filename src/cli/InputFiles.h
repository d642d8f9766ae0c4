#pragma once

#include "calendar/DateValue.h"
#include "files/OfficialHolidayList.h"
#include "files/SettingsFileContent.h"

#include <QString>
#include <QTimeZone>

#include <vector>

// The files a command reads, or a CommandError that says which and why not.

// A settings file (khl or khg).
SettingsFileContent LoadOrFail(const QString& path);

// A date list read as the window's import reads it.
std::vector<DaySerial> DateListOrFail(const QString& path);

// The days of a calendar file, its recurring events over the years given;
// timed events by their first day when `timedEvents`, otherwise skipped.
std::vector<DaySerial> CalendarDatesOrFail(const QString& path, int firstYear, int lastYear, bool timedEvents = false);

// The Cabinet Office's holiday list, read whole; a broken one names its line.
OfficialListRead HolidayListOrFail(const QString& path);

// --holidays-file FILE: the list's days become the current law's holidays
// for the years it covers, for the rest of the command.
void UseHolidayListOrFail(const QString& path);

// The zone the times of calendar files are taken to before their day is
// taken (--time-zone); the machine's until set.
void SetCalendarZone(const QTimeZone& zone);
QTimeZone CalendarZone();

#pragma once

#include "ClosureOptions.h"

#include "calendar/DateValue.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

// The days that closures and calendar files bring, year by year, for a
// batch: each calendar file is read once and its recurring events expanded
// once per year that the rows reach, kept for the rest of the run.
class RuleDays {
public:
    RuleDays(ClosureOptions closures, const QStringList& calendars, bool timedEvents);

    // Whether the days of the years first..last are what a single command
    // takes: not when a calendar file cannot be read, or gives no day or a
    // cut recurrence in those years (the single command's errors, which the
    // caller asks that command for).
    bool Hold(int firstYear, int lastYear);

    // Every day of the closures and the calendar files in the years
    // first..last (and days of events reaching into them), ascending, each once.
    std::vector<DaySerial> Days(int firstYear, int lastYear);

private:
    struct Year {
        std::vector<DaySerial> days;
        bool cut = false;
    };
    struct Calendar {
        QByteArray bytes;
        bool readable = false;
        bool anyDay = false;  // a day in any year from an event that does not recur
        std::vector<std::optional<Year>> years;  // by year - 1
    };
    const Year& YearOf(Calendar& calendar, int year);

    ClosureOptions closures_;
    std::vector<Calendar> calendars_;
    bool timedEvents_;
};

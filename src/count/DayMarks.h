#pragma once

#include <QString>

// What the settings say of one day, for marking it in a calendar
// (DayCounter::MarksOf).
struct DayMarks {
    bool weekdayExcluded = false;
    bool listed = false;   // among the excluded dates
    QString holidayName;   // empty when no holiday, by the rule set the settings choose

    bool IsHoliday() const { return !holidayName.isEmpty(); }
};

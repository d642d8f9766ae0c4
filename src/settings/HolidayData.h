#pragma once

#include "calendar/HolidaySource.h"

#include <QDate>
#include <QString>

// The holiday data in force for the current law, for the whole process: the
// program's own rules, or the Cabinet Office's list the user applied (its
// days for the years it covers, the rules outside them).
struct HolidayData {
    HolidaySource source;  // built in unless a list was applied
    QDate readOn;          // the day the list was read; null for the built-in data
};

HolidayData ActiveHolidayData();
// Its source alone; without a lock while the built-in data is in force, for
// the counts, which ask for it every time.
HolidaySource ActiveHolidaySource();
void SetActiveHolidayData(const HolidayData& data);

// What the weekday dialog and the About box say: 「祝日データ：内蔵」 or
// 「祝日データ：内閣府の一覧（2026/12/15 読込、1955〜2027年）」.
QString HolidayDataText(const HolidayData& data);

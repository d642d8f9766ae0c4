#pragma once

#include "calendar/HolidaySource.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

// The Cabinet Office's list of national holidays (syukujitsu.csv): a header
// line 国民の祝日・休日月日,国民の祝日・休日名称, then one line per day,
// 1955/1/1,元日. Published in Shift_JIS (code page 932) with CR LF; a copy a
// spreadsheet saved again as UTF-8, with or without a BOM, reads as well.
// Derived days are all called 休日, the 2019 one-off days 休日（祝日扱い）.

inline const QString OfficialListHeader = QStringLiteral("国民の祝日・休日月日,国民の祝日・休日名称");

enum class OfficialListProblem {
    None,
    NotText,         // a line neither UTF-8 nor Shift_JIS
    NoHeader,        // the first line is not the list's header
    NotDateAndName,  // a line that is not a date and a name
    ImpossibleDate,  // a date no calendar has (2026/2/30)
    RepeatedDay,     // a day listed a second time
    NoHolidays,      // a header and nothing after it
};

struct OfficialListRead {
    OfficialListProblem problem = OfficialListProblem::None;
    int line = 0;  // 1-based line of the problem; 0 when none
    std::vector<ListedHoliday> days;  // ascending; empty unless problem is None
    int firstYear = 0, lastYear = 0;  // the years of the first and the last day

    bool Ok() const { return problem == OfficialListProblem::None; }
    // The holidays of the list's years, the rules' outside them.
    HolidaySource Source() const;
};

OfficialListRead ReadOfficialHolidayList(QByteArrayView bytes);

// How a list and the program's current-law holidays differ over the list's years.
struct HolidayDifference {
    enum Kind { OnlyInList, OnlyInProgram, NameDiffers } kind;
    DaySerial day;
    QString listName;     // empty for OnlyInProgram
    QString programName;  // empty for OnlyInList
    friend bool operator==(const HolidayDifference&, const HolidayDifference&) = default;
};

// Ascending by day. The list's usual forms are no difference: 休日 for a
// 振替休日 or 国民の休日, 休日（祝日扱い）for a day made a holiday by a law of
// its own, such a day by the end of its name (結婚の儀), and a name with a
// note in brackets (体育の日（スポーツの日）). Precondition: list.Ok().
std::vector<HolidayDifference> CompareWithCurrentLaw(const OfficialListRead& list);

// True when the list's name stands for the program's name of the same day.
bool IsSameHolidayName(const QString& listName, const QString& programName);

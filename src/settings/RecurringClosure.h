#pragma once

#include "ExclusionSettings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A closure that comes back every year on the same days, from one month and
// day to another; a span whose end comes before its start in the year runs
// over the new year (12/29 to 1/3).
struct RecurringClosure {
    int fromMonth = 1, fromDay = 1;
    int toMonth = 1, toDay = 1;

    bool CrossesNewYear() const { return toMonth * 100 + toDay < fromMonth * 100 + fromDay; }
    // True for a month and day that the span holds.
    bool Holds(int month, int day) const;
};

// A closure on given weekdays of every month: 第2・第4土曜日, 最終金曜日.
struct MonthlyClosure {
    static constexpr int Last = 6;  // the ordinal of 最終

    // ordinals[w] for weekday w (1 = Sunday): bit n for the n-th (1..5) of
    // the month, bit Last for the last one.
    std::array<std::uint8_t, 8> ordinals{};

    // Precondition: ordinal 1..5 or Last, weekday 1..7.
    void Add(int ordinal, int weekday) { ordinals[std::size_t(weekday)] |= std::uint8_t(1u << ordinal); }
    bool Has(int ordinal, int weekday) const { return ordinals[std::size_t(weekday)] & (1u << ordinal); }
    bool IsEmpty() const;
    // True when the closure holds the day.
    bool Holds(DaySerial day) const;
};

// A weekday as the command line's --weekdays takes it: 1..7 (1 = Sunday),
// sun..sat in any case, or 日..土. Nothing for any other text.
std::optional<int> WeekdayFromText(const QString& text);

// A monthly closure from items separated by commas, each an ordinal 1..5 or
// "last" followed by a weekday: "2sat,4sat", "lastfri", "1月". Nothing when
// an item is malformed or there is none.
std::optional<MonthlyClosure> ParseMonthlyRule(const QString& rule);

// A yearly span "MM-DD..MM-DD" (12-29..01-03 runs over the new year);
// nothing when malformed or naming a day no year has.
std::optional<RecurringClosure> ParseYearlyRule(const QString& rule);

struct ClosurePreset {
    QString name;
    RecurringClosure span;
};

// The closures that users ask for most, in the order they are offered.
const std::vector<ClosurePreset>& ClosurePresets();

// True when month/day names a day that some year has (2/29 included).
bool IsValidMonthDay(int month, int day);

// Every day of the years firstYear..lastYear (1..9999) that the closure
// holds, ascending. A span over the new year gives both its ends in each
// year: 1/1..1/3 and 12/29..12/31.
std::vector<DaySerial> ClosureDays(const RecurringClosure& closure, int firstYear, int lastYear);

// The same, only the days from `first` to `last` (both included).
std::vector<DaySerial> ClosureDaysBetween(const RecurringClosure& closure, DaySerial first, DaySerial last);

// Every day of the years firstYear..lastYear (1..9999) that the monthly
// closure holds, ascending; a 第5 in a month without one gives nothing.
std::vector<DaySerial> MonthlyClosureDays(const MonthlyClosure& closure, int firstYear, int lastYear);
std::vector<DaySerial> MonthlyClosureDaysBetween(const MonthlyClosure& closure, DaySerial first, DaySerial last);

struct ClosureOutcome {
    int added = 0;      // new dates now in the list
    int skipped = 0;    // days that were listed already
    int roomLeft = 0;   // free places before the change
    bool fits = true;   // false: nothing was added, as the new days would overfill the list
};

// Adds the days to the excluded dates, skipping those already listed and
// keeping the list ascending and unique. When the new days would take the
// list past MaxExcludedDates, nothing changes.
ClosureOutcome AddClosureDays(ExclusionSettings& settings, const std::vector<DaySerial>& days);

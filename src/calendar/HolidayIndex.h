#pragma once

#include "DateValue.h"

#include <array>
#include <functional>
#include <vector>

// Every holiday of one rule set over years 1..9999, kept sorted and split by
// weekday, so that "is this day a holiday" and "how many holidays on weekday
// w lie in a period" cost a binary search instead of a walk over the days.
class HolidayIndex {
public:
    using YearHolidays = std::function<void(int year, std::vector<DaySerial>& out)>;

    HolidayIndex(const YearHolidays& holidaysOfYear, int firstYear, int lastYear);

    // The index of the fixed rules, built on first use.
    static const HolidayIndex& Fixed();
    // The index of the holiday law as amended to date, built on first use.
    static const HolidayIndex& CurrentLaw();

    bool Contains(DaySerial day) const;
    // Holidays on `weekday` (1 = Sunday .. 7) in the days after `after` up to and including `upTo`.
    int CountOnWeekday(int weekday, DaySerial after, DaySerial upTo) const;
    const std::vector<DaySerial>& All() const { return all_; }

private:
    std::vector<DaySerial> all_;
    std::array<std::vector<DaySerial>, 8> byWeekday_;  // [1..7]
};

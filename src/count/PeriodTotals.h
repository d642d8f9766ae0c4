#pragma once

#include "settings/ExclusionSettings.h"

class DayCounter;

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The count's view of a run of days, for the year calendar: totals per
// reason and what each day is. Everything here asks the count engine; no
// rule of the count is repeated.

// The days from `first` to `last`, both included: how many, how many the
// count keeps, and how many it takes out for each reason in its order of
// precedence (an excluded weekday first, then a holiday, then a listed date).
struct PeriodTotals {
    int days = 0;
    int counted = 0;
    int weekday = 0;
    int holiday = 0;
    int listed = 0;

    int Removed() const { return weekday + holiday + listed; }
    PeriodTotals& operator+=(const PeriodTotals& other);
    friend bool operator==(const PeriodTotals&, const PeriodTotals&) = default;
};

PeriodTotals TotalsOf(const ExclusionSettings& settings, DaySerial first, DaySerial last);

// The twelve months from `startMonth` of `year` on, each with its totals,
// and the totals of all twelve.
struct YearTotals {
    int year = 0;
    int startMonth = 1;
    std::array<PeriodTotals, 12> months{};
    PeriodTotals total;

    // The year and month (1..12) of the i-th month (0..11).
    int YearOf(int i) const { return year + (startMonth - 1 + i) / 12; }
    int MonthOf(int i) const { return (startMonth - 1 + i) % 12 + 1; }
};

// Precondition: 1 <= startMonth <= 12 and the twelve months lie in 0001..9999.
YearTotals TotalsOfYear(const ExclusionSettings& settings, int year, int startMonth);
// The same under a counter built already (one with days beside the list).
YearTotals TotalsOfYear(const DayCounter& counter, int year, int startMonth);

// What the count does with a day and how a calendar marks it: the same marks
// as the drop-down calendars (the holiday's name even where holidays are not
// excluded) and the reason the count takes the day out, if it does.
enum class DayVerdict : std::uint8_t { Counted, Weekday, Holiday, Listed };

struct DayClass {
    DaySerial day = 0;
    DayVerdict verdict = DayVerdict::Counted;
    bool weekdayExcluded = false;
    bool listed = false;
    QString holidayName;

    bool IsHoliday() const { return !holidayName.isEmpty(); }
};

// Every day from `first` to `last`, both included, in order.
std::vector<DayClass> ClassifyDays(const ExclusionSettings& settings, DaySerial first, DaySerial last);
std::vector<DayClass> ClassifyDays(const DayCounter& counter, DaySerial first, DaySerial last);

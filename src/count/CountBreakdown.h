#pragma once

#include "DayBreakdown.h"
#include "settings/ExclusionSettings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The count explained: the period, the result, the totals per reason and
// every day taken out. The days are not stored: they are walked or paged
// from `days`, so the whole calendar costs no more than a month.
struct CountBreakdown {
    explicit CountBreakdown(const DayBreakdown& breakdown) : days(breakdown) {}

    DayBreakdown days;
    DaySerial earlier = 0;  // the period is the days after this one
    DaySerial later = 0;    // up to and including this one
    int count = 0;
    bool holidaysExcluded = false;
    bool currentLaw = false;  // the rule set of the holidays, when excluded
    std::array<int, 8> removedOnWeekday{};  // [1..7], the excluded weekdays' days
    int removedHolidays = 0;
    int removedListed = 0;

    int PeriodDays() const { return later - earlier; }
    int RemovedCount() const { return days.RemovedTotal(); }
};

// `count` equals CountRemainingDays; built without a walk over the period.
CountBreakdown BreakDownCount(TDateTime first, TDateTime second, const ExclusionSettings& settings);

// 日曜日 for a day on an excluded weekday, the holiday's name, or 個別除外日.
QString ReasonText(const RemovedDay& removed, bool currentLaw);

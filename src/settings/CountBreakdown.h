#pragma once

#include "DayBreakdown.h"
#include "ExclusionSettings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The count explained: the period, the result and every day taken out.
struct CountBreakdown {
    DaySerial earlier = 0;  // the period is the days after this one
    DaySerial later = 0;    // up to and including this one
    int count = 0;
    bool holidaysExcluded = false;
    bool currentLaw = false;  // the rule set of the holidays, when excluded
    std::vector<RemovedDay> removed;  // ascending
    std::array<int, 8> removedOnWeekday{};  // [1..7], the excluded weekdays' days
    int removedHolidays = 0;
    int removedListed = 0;

    int PeriodDays() const { return later - earlier; }
};

// Every removed day of the period in one vector (8 bytes a day), from the
// compact DayBreakdown; `count` equals CountRemainingDays.
CountBreakdown BreakDownCount(TDateTime first, TDateTime second, const ExclusionSettings& settings);

// 日曜日 for a day on an excluded weekday, the holiday's name, or 個別除外日.
QString ReasonText(const RemovedDay& removed, bool currentLaw);

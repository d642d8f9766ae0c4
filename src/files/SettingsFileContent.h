#pragma once

#include "settings/ExclusionSettings.h"

#include <vector>

// What a settings file holds: every flag, the excluded dates in file order
// and the period date (the later of the two pickers).
struct SettingsFileContent {
    TSettingFlags flags;
    std::vector<TDateTime> dates;
    TDateTime periodDate = 0;

    static SettingsFileContent Of(const ExclusionSettings& settings, TDateTime periodDate);
    // Replaces flags and dates of `settings` at once.
    void ApplyTo(ExclusionSettings& settings) const;
};

// The later of the two picker values; with equal values the second's.
TDateTime PeriodDate(TDateTime picker1, TDateTime picker2);

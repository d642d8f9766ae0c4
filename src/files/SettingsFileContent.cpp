/*
 * Copies flags and dates between ExclusionSettings and the plain value that a settings file holds;
 * ApplyTo leaves periodDate to its caller.
 */
#include "SettingsFileContent.h"


SettingsFileContent SettingsFileContent::Of(const ExclusionSettings& settings, TDateTime periodDate)
{
    const auto dates = settings.Dates();
    return {settings.SettingFlags, {dates.begin(), dates.end()}, periodDate};
}

void SettingsFileContent::ApplyTo(ExclusionSettings& settings) const
{
    settings.SettingFlags = flags;
    settings.SetDates(dates);
}

TDateTime PeriodDate(TDateTime picker1, TDateTime picker2) { return picker1 >= picker2 ? picker1 : picker2; }

#pragma once

#include "ExclusionSettings.h"

#include <algorithm>
#include <vector>

// The settings as they stood when the program started or they were last
// opened, saved or cleared, so that the window can tell whether closing or
// opening another file would throw an edit away. Settings match their
// snapshot when every flag (the excluded weekdays, the holiday switch and
// the rule set among them) and the list of dates, value for value and in
// order, are the same: a change undone by hand matches again. The other
// flag cells change only when a file is opened, which takes a new snapshot.
// The pickers' dates and the file name are not part of the settings' edits.
class SettingsSnapshot {
public:
    SettingsSnapshot() = default;
    explicit SettingsSnapshot(const ExclusionSettings& settings)
        : flags_(settings.SettingFlags), dates_(settings.Dates().begin(), settings.Dates().end())
    {
    }

    bool Matches(const ExclusionSettings& settings) const
    {
        const auto dates = settings.Dates();
        return settings.SettingFlags == flags_ && std::equal(dates.begin(), dates.end(), dates_.begin(), dates_.end());
    }

private:
    TSettingFlags flags_;
    std::vector<TDateTime> dates_;
};

#pragma once

#include "RecurringClosure.h"

#include <QString>

#include <optional>
#include <span>

// Sets of closed days that the law or custom fixes, added to what the other
// settings take out: a date that falls on one is moved by a roll.
enum class ClosedDaysPreset { None, Administrative, Banks };

struct ClosedDaysRow {
    ClosedDaysPreset preset;
    const char* key;  // the command line's --closed value
    QString name;     // as the window offers it
    std::uint8_t weekdays;  // WeekdayBit set
    bool holidays;
    RecurringClosure yearEnd;
};

// 行政機関の休日 (土日, 祝日, 12/29〜1/3) and 金融機関の休業日 (土日, 祝日,
// 12/31〜1/3), in the order they are offered.
std::span<const ClosedDaysRow> ClosedDaysPresets();
const ClosedDaysRow* FindClosedDaysPreset(ClosedDaysPreset preset);
std::optional<ClosedDaysPreset> ClosedDaysPresetFromKey(const QString& key);

// Excludes the preset's weekdays and the holidays (by the rule set the
// settings choose) on top of the settings' own.
void AddClosedDaysFlags(TSettingFlags& flags, ClosedDaysPreset preset);

// The settings with the preset added: its weekdays, the holidays and the
// days of its yearly closure from `first` to `last`. Nothing when those days
// would take the list of dates past MaxExcludedDates.
std::optional<ExclusionSettings> WithClosedDays(const ExclusionSettings& settings, ClosedDaysPreset preset,
                                                DaySerial first, DaySerial last);

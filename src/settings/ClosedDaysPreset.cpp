/*
 * Keeps the closed-day presets in one static table and adds a chosen preset to exclusion settings.
 * Lookups by value or by key scan the same rows, so a row pointer stays valid after the call. A
 * preset is applied in two steps: its flags first, then the dates of its yearly closure within the
 * asked range.
 */
#include "ClosedDaysPreset.h"

#include <array>

namespace {

constexpr std::uint8_t Weekend = WeekdayBit(1) | WeekdayBit(7);

const std::array<ClosedDaysRow, 2>& Rows()
{
    static const std::array<ClosedDaysRow, 2> rows{{
        {ClosedDaysPreset::Administrative, "administrative", QStringLiteral("行政機関の休日（土日・祝日・12/29〜1/3）"),
         Weekend, true, {12, 29, 1, 3}},
        {ClosedDaysPreset::Banks, "banks", QStringLiteral("金融機関の休業日（土日・祝日・12/31〜1/3）"), Weekend, true,
         {12, 31, 1, 3}},
    }};
    return rows;
}

}  // namespace

std::span<const ClosedDaysRow> ClosedDaysPresets() { return Rows(); }

const ClosedDaysRow* FindClosedDaysPreset(ClosedDaysPreset preset)
{
    for (const ClosedDaysRow& row : Rows())
        if (row.preset == preset) return &row;
    // None has no row and ends here, which callers take as nothing to add.
    return nullptr;
}

std::optional<ClosedDaysPreset> ClosedDaysPresetFromKey(const QString& key)
{
    for (const ClosedDaysRow& row : Rows())
        if (key == QLatin1String(row.key)) return row.preset;
    return std::nullopt;
}

void AddClosedDaysFlags(TSettingFlags& flags, ClosedDaysPreset preset)
{
    const ClosedDaysRow* row = FindClosedDaysPreset(preset);
    if (!row) return;
    // Flags are only ever switched on, so exclusions the settings already had survive.
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (row->weekdays & WeekdayBit(weekday)) flags.SetWeekdayExcluded(weekday, true);
    if (row->holidays) flags.SetHolidaysExcluded(true);
}

std::optional<ExclusionSettings> WithClosedDays(const ExclusionSettings& settings, ClosedDaysPreset preset,
                                                DaySerial first, DaySerial last)
{
    ExclusionSettings with = settings;
    const ClosedDaysRow* row = FindClosedDaysPreset(preset);
    if (!row) return with;
    AddClosedDaysFlags(with.SettingFlags, preset);
    // An inverted range adds the flags alone. When the days do not fit, the half-changed copy is
    // dropped and the caller's settings stay untouched.
    if (first <= last && !AddClosureDays(with, ClosureDaysBetween(row->yearEnd, first, last)).fits) return std::nullopt;
    return with;
}

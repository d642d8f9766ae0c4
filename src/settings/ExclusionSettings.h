#pragma once

#include "calendar/DateValue.h"

#include <QString>

#include <algorithm>
#include <array>
#include <span>

inline constexpr int MaxExcludedDates = 1000;

// 7 x 7 switches, both indices 1..7. Row 6 holds the excluded weekdays
// (column = weekday number, 1 = Sunday), cell [7, 1] the holiday switch and
// [7, 2] the choice of the current holiday law; the other cells mean nothing
// here but travel with the settings files.
class TSettingFlags {
public:
    bool operator()(int row, int column) const { return cells_[Index(row, column)]; }
    bool& operator()(int row, int column) { return cells_[Index(row, column)]; }
    void Clear() { cells_.fill(false); }

    bool IsWeekdayExcluded(int weekday) const { return (*this)(6, weekday); }
    bool AreHolidaysExcluded() const { return (*this)(7, 1); }
    // Holidays are judged by the holiday law as amended to date rather than
    // by the program's fixed rules; only with holidays excluded.
    bool UsesCurrentLaw() const { return (*this)(7, 1) && (*this)(7, 2); }
    // The cell of the current-law choice itself, whether or not holidays are excluded.
    bool IsCurrentLawChosen() const { return (*this)(7, 2); }

    void SetWeekdayExcluded(int weekday, bool excluded) { (*this)(6, weekday) = excluded; }
    void SetHolidaysExcluded(bool excluded) { (*this)(7, 1) = excluded; }
    void SetUsesCurrentLaw(bool currentLaw) { (*this)(7, 2) = currentLaw; }

    friend bool operator==(const TSettingFlags&, const TSettingFlags&) = default;

private:
    static int Index(int row, int column) { return (row - 1) * 7 + (column - 1); }
    std::array<bool, 49> cells_{};
};

// The exclusion settings of one run of the program.
struct ExclusionSettings {
    TSettingFlags SettingFlags;
    // Positions 1..ExcludedCount are in use; position 0 is never used.
    std::array<TDateTime, MaxExcludedDates + 1> ExcludedDates{};
    int ExcludedCount = 0;
    // The file that Save writes to; empty until a file was opened.
    QString CurrentFileName;

    // Clears the flags and the dates; the file name stays.
    void Clear()
    {
        SettingFlags.Clear();
        ExcludedCount = 0;
    }

    // The settings a new run or a clear starts from: nothing excluded, and
    // holidays, once switched on, judged by the law as it stands today. A
    // settings file brings its own choice instead.
    void ResetToNew()
    {
        Clear();
        SettingFlags.SetUsesCurrentLaw(true);
    }

    // Replaces the excluded dates. Precondition: at most MaxExcludedDates.
    void SetDates(std::span<const TDateTime> dates)
    {
        std::copy(dates.begin(), dates.end(), ExcludedDates.begin() + 1);
        ExcludedCount = int(dates.size());
    }

    bool IsFull() const { return ExcludedCount >= MaxExcludedDates; }

    // Adds a date after the last one, as it comes. Precondition: !IsFull().
    void AppendDate(TDateTime date) { ExcludedDates[++ExcludedCount] = date; }

    std::span<const TDateTime> Dates() const { return {ExcludedDates.data() + 1, std::size_t(ExcludedCount)}; }
};

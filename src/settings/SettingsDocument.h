#pragma once

#include "ExcludedDateList.h"
#include "ExclusionSettings.h"
#include "RecurringClosure.h"
#include "SettingsSnapshot.h"

#include <QFlags>
#include <QObject>

#include <span>
#include <vector>

// The exclusion settings of the run as one document: the flags and the
// list of dates, the file that 上書き保存 writes to, whether there are edits
// not yet saved, and word that the holiday data in force changed. It changes
// only through its verbs and tells every change by Changed, so that each
// view connects itself once instead of being called by every command.
class SettingsDocument : public QObject {
    Q_OBJECT
public:
    enum class Part {
        Flags = 0x1,        // weekdays, the holiday switch, the rule set
        Dates = 0x2,        // the list of excluded dates
        File = 0x4,         // the file's name
        SavedState = 0x8,   // edits made or saved
        HolidayData = 0x10, // the holiday data in force (the whole process's)
        Cleared = 0x20      // 設定をクリア: the summary stays empty until the next edit
    };
    Q_DECLARE_FLAGS(Parts, Part)

    // New settings (ResetToNew), no file, nothing to save.
    explicit SettingsDocument(QObject* parent = nullptr);

    const ExclusionSettings& Settings() const { return settings_; }
    const QString& FileName() const { return settings_.CurrentFileName; }
    bool IsModified() const { return !saved_.Matches(settings_); }

    // Edits.
    void SetFlags(const TSettingFlags& flags);
    // Replaces the list. Precondition: at most MaxExcludedDates.
    void SetDates(std::span<const TDateTime> dates);
    StoreOutcome InsertDate(TDateTime date);
    StoreOutcome ReplaceDate(int position, TDateTime date);
    void RemoveDateAt(int position);
    int RemovePastDates(DaySerial today);
    ClosureOutcome AddClosureDays(const std::vector<DaySerial>& days);

    // 設定をクリア: new settings, an edit like any other; the file stays, so
    // that settings which differ from it wait to be saved (＊) and are not
    // written over it without the question before edits are lost.
    void Clear();
    // A file's settings in place of these, with nothing to save: its flags
    // (every cell) and its dates as the file holds them.
    void Open(const QString& fileName, const TSettingFlags& flags, std::span<const TDateTime> dates);
    // The name that 上書き保存 writes to, taken without reading the file
    // (開く names a missing file so that 上書き保存 creates it).
    void Name(const QString& fileName);
    // The settings as they stand were written to `fileName`, which is the
    // document's file from now on.
    void Saved(const QString& fileName);
    // The holiday data in force was replaced.
    void HolidayDataReplaced();

    // For test set-up only: edits made through it reach no view.
    ExclusionSettings& UnnotifiedSettings() { return settings_; }

signals:
    void Changed(SettingsDocument::Parts parts);

private:
    void Tell(Parts parts);

    ExclusionSettings settings_;
    SettingsSnapshot saved_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SettingsDocument::Parts)

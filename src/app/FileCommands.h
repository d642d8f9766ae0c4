#pragma once

#include "calendar/DateValue.h"
#include "files/SettingsFile.h"
#include "settings/DateText.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QMenu;
class QWidget;
class RecentFilesMenu;
class SettingsDocument;
class UnsavedChanges;

// The two dates of the main window's period, as the pickers hold them.
struct PeriodValues {
    TDateTime first = 0;
    TDateTime second = 0;
};

// The file commands on the settings document: settings files (開く, 上書き
// 保存, 名前を付けて保存, the recent files), the import and export of the list
// of dates and the calendar import. They ask over `window` unless a command
// names another asker, and know nothing of the windows that show the settings.
class FileCommands : public QObject {
    Q_OBJECT
public:
    // `period` reads the pickers, for the period date that a settings file
    // keeps; `recentMenu` is the 最近使ったファイル submenu to fill.
    FileCommands(SettingsDocument& document, const DateText& dateText, QWidget* window,
                 std::function<PeriodValues()> period, QMenu* recentMenu);

    void Open();
    // True once the settings are saved; false when cancelled or failed.
    bool SaveAs();
    bool Save();
    // Reads the whole file before anything changes: a file that cannot be
    // read or is not ours leaves the settings as they were, and so does a
    // missing one (上書き保存 still writes the file it wrote before).
    void LoadSettings(const QString& fileName);
    // The file named at start-up: a missing one becomes the name of new,
    // empty settings, which 上書き保存 creates.
    void LoadStartFile(const QString& fileName);
    // A file from the recent list, a drop or the file manager, after the
    // question about unsaved edits.
    void OpenAfterAsking(const QString& fileName);

    void Import();
    void Export();
    // The date-list import, also for a list dropped on `asker`, the window
    // the question and the messages belong to.
    void ImportDateList(const QString& fileName, QWidget* asker);
    void ImportDroppedDateList(const QString& fileName, QWidget* asker);

    // A calendar file (.ics) into the list.
    void ImportIcs(QWidget* asker);
    void ImportDroppedIcs(const QString& fileName, QWidget* asker);

    // The years of the earlier and the later date of the period.
    std::pair<int, int> PeriodYears() const;
    UnsavedChanges& Unsaved() const { return *unsaved_; }

signals:
    // A settings file was read: the later date of its period.
    void PeriodDateRead(DaySerial day);

private:
    void Load(const QString& fileName, bool atStart);
    bool WriteSettings(const QString& fileName, SettingsFormat format);
    bool ConfirmReplacingDates(QWidget* asker);
    void ImportCalendarFile(const QString& fileName, QWidget* asker);

    SettingsDocument& document_;
    const DateText& dateText_;
    QWidget* window_;
    std::function<PeriodValues()> period_;
    RecentFilesMenu* recentFiles_;
    UnsavedChanges* unsaved_;
    // The format of the file last read or written, which 上書き保存 keeps.
    QString formatOf_;
    SettingsFormat format_ = SettingsFormat::Binary;
};

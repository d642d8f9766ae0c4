#pragma once

#include "count/DayCounter.h"
#include "settings/DateText.h"
#include "settings/ExclusionSettings.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <optional>
#include <utility>

class BreakdownWindow;
class DateAfterDialog;
class DatePicker;
class QLabel;
class QPlainTextEdit;
class QToolBar;
class RecentFilesMenu;
class TAboutBox;
class TiSetForm;
class TkSetForm;
class YearCalendarWindow;
class UnsavedChanges;

// The commands of the main window, each one action shared by its menu item
// and its tool button.
enum class MainCommand {
    Open, SaveAs, Save, Import, Export, Calculate, Breakdown, DateAfter, Exit, Clear, Weekdays, Dates, Help, ChmHelp, About,
    YearCalendar, IcsImport, Count
};

// The main window: the period, the result, the settings summary and every
// command. Its members are defined in four files, each using only those
// below it: main.cpp → Desktop.cpp → FileCommands.cpp, and
// IcsImportCommand.cpp → FileCommands.cpp. The lower files tell the window
// of what they changed by signals.
class TMainform : public QMainWindow {
    Q_OBJECT
public:
    // main.cpp: the window, its commands, the count and the other windows.
    TMainform(ExclusionSettings& settings, const DateText& dateText);
    // The windows that the commands show; they are created after this one.
    void AttachWindows(TAboutBox* aboutBox, TkSetForm* listForm, TiSetForm* weekdayForm);
    void ShowSettings();
    void Calculate();
    // Shows the counts again by the holiday data now in force.
    void HolidayDataChanged();
    void ShowHelp();
    void ShowChmHelp();  // the compiled help in the desktop's viewer
    void N3Click();      // clear the settings
    void Exit();
    void ShowWeekdayForm();
    void ShowListForm();
    void ShowAboutBox();
    void ShowBreakdown();
    void ShowDateAfter();
    void ShowYearCalendar();
    // The breakdown window, made on first use.
    BreakdownWindow* Breakdown();
    QString StatusText() const;
    QAction* Action(MainCommand command) const;
    // The edits not yet saved, and the question before they would be lost.
    UnsavedChanges& Unsaved() const { return *unsaved_; }

    // FileCommands.cpp: settings files, and the import and export of the
    // list of dates.
    void Open1Click();
    void SaveAs1Click();
    void Save1Click();
    // True once the settings are saved; false when cancelled or failed.
    bool SaveFileAs();
    bool Save();
    // Reads the whole file before anything changes: a file that cannot be
    // read or is not ours leaves everything as it was.
    void LoadSettings(const QString& fileName);
    void I1Click();
    void E1Click();
    // The date-list import behind I1Click, also run for a list dropped on the
    // list dialog; `asker` is the window the question and the messages belong to.
    void ImportDateList(const QString& fileName, QWidget* asker);
    void ImportDroppedDateList(const QString& fileName);
    // The years of the earlier and the later date of the period.
    std::pair<int, int> PeriodYears() const;

    // IcsImportCommand.cpp: a calendar file (.ics) into the list: the same
    // question as the import, then the file, the years of recurring events
    // and the timed events.
    void IcsImportClick();
    void ImportIcs(QWidget* asker);
    // A calendar file dropped on the list dialog: the same without the file dialog.
    void ImportDroppedIcs(const QString& fileName);

    QToolBar* ToolBar1;
    QLabel* Label4;
    DatePicker* DateTimePicker1;
    QLabel* Label1;
    DatePicker* DateTimePicker2;
    QLabel* Label2;
    QLabel* Label5;
    QPlainTextEdit* Memo1;

signals:
    // The settings were replaced by a file's or the list by an import.
    void SettingsReplaced();
    // A settings file was opened or saved.
    void SettingsFileUsed(const QString& fileName);

protected:
    // main.cpp
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Desktop.cpp: files dropped on the window, and the question before it closes.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // main.cpp
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createControls();
    void FormCreate();
    void FormResize();
    void SetStatusText(const QString& text);
    // The result line and 内訳 for a count.
    void ShowCount(const CountRequest& request);

    // Desktop.cpp: the window on the desktop: drops, the recent files, its
    // place across runs.
    void createDesktopLinks();
    void OpenRecentFile(const QString& fileName);

    // FileCommands.cpp
    bool WriteSettings(const QString& fileName, bool asText);
    bool ConfirmReplacingDates(QWidget* asker);

    // IcsImportCommand.cpp
    void ImportCalendarFile(const QString& fileName, QWidget* asker);

    ExclusionSettings& settings_;
    const DateText& dateText_;
    TAboutBox* aboutBox_ = nullptr;
    TkSetForm* listForm_ = nullptr;
    TiSetForm* weekdayForm_ = nullptr;
    BreakdownWindow* breakdown_ = nullptr;
    DateAfterDialog* dateAfter_ = nullptr;
    YearCalendarWindow* yearCalendar_ = nullptr;
    RecentFilesMenu* recentFiles_ = nullptr;
    std::optional<CountRequest> lastCount_;

    std::array<QAction*, std::size_t(MainCommand::Count)> actions_{};
    QHash<QObject*, QString> buttonStatusTexts_;
    QLabel* statusText_ = nullptr;
    QWidget* surface_ = nullptr;
    UnsavedChanges* unsaved_ = nullptr;
};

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

// The main window: the period, the result, the settings summary and every command.
class TMainform : public QMainWindow {
    Q_OBJECT
public:
    TMainform(ExclusionSettings& settings, const DateText& dateText);

    // The windows that the commands show; they are created after this one.
    void AttachWindows(TAboutBox* aboutBox, TkSetForm* listForm, TiSetForm* weekdayForm);

    void ShowSettings();
    void Calculate();
    // Shows the counts again by the holiday data now in force.
    void HolidayDataChanged();

    // The settings files.
    void OpenFile();
    // True once the settings are saved; false when cancelled or failed.
    bool SaveFileAs();
    bool Save();
    void LoadSettings(const QString& fileName);
    void SaveKhl(const QString& fileName);
    void SaveKhg(const QString& fileName);
    void ShowHelp();
    void ShowChmHelp();  // the compiled help in the desktop's viewer
    void N3Click();  // clear the settings

    // The handlers of the command table.
    void Open1Click();
    void SaveAs1Click();
    void Save1Click();
    void I1Click();
    void E1Click();
    void Exit();
    void ShowWeekdayForm();
    void ShowListForm();
    void ShowAboutBox();
    void ShowBreakdown();
    void ShowDateAfter();
    void ShowYearCalendar();
    // The breakdown window, made on first use.
    BreakdownWindow* Breakdown();

    // The date-list import behind I1Click, also run for a list dropped on the
    // list dialog; `asker` is the window the question and the messages belong to.
    void ImportDateList(const QString& fileName, QWidget* asker);
    void ImportDroppedDateList(const QString& fileName);
    // A calendar file (.ics) into the list: the same question as the import,
    // then the file, the years of recurring events and the timed events.
    void IcsImportClick();
    void ImportIcs(QWidget* asker);
    void OpenRecentFile(const QString& fileName);

    QString StatusText() const;
    // The years of the earlier and the later date of the period.
    std::pair<int, int> PeriodYears() const;
    QAction* Action(MainCommand command) const;
    // The edits not yet saved, and the question before they would be lost.
    UnsavedChanges& Unsaved() const { return *unsaved_; }

    QToolBar* ToolBar1;
    QLabel* Label4;
    DatePicker* DateTimePicker1;
    QLabel* Label1;
    DatePicker* DateTimePicker2;
    QLabel* Label2;
    QLabel* Label5;
    QPlainTextEdit* Memo1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createControls();
    void FormCreate();
    void FormResize();
    void SetStatusText(const QString& text);
    bool WriteSettings(const QString& fileName, bool asText);
    QString ProgramFolder() const;
    bool ConfirmReplacingDates(QWidget* asker);
    // The desktop side: files dropped on the window, the recent files, the
    // window's place across runs.
    void createDesktopLinks();
    void NoteSettingsFile(const QString& fileName);
    void ShowRecentFiles();

    ExclusionSettings& settings_;
    const DateText& dateText_;
    TAboutBox* aboutBox_ = nullptr;
    TkSetForm* listForm_ = nullptr;
    TiSetForm* weekdayForm_ = nullptr;
    BreakdownWindow* breakdown_ = nullptr;
    DateAfterDialog* dateAfter_ = nullptr;
    YearCalendarWindow* yearCalendar_ = nullptr;
    std::optional<CountRequest> lastCount_;

    std::array<QAction*, std::size_t(MainCommand::Count)> actions_{};
    QHash<QObject*, QString> buttonStatusTexts_;
    QLabel* statusText_ = nullptr;
    QWidget* surface_ = nullptr;
    UnsavedChanges* unsaved_ = nullptr;
};

#pragma once

#include "count/DayCounter.h"
#include "settings/DateText.h"
#include "settings/SettingsDocument.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <optional>
#include <utility>

class BreakdownWindow;
class DateAfterDialog;
class DatePicker;
class FileCommands;
class QLabel;
class QPlainTextEdit;
class QToolBar;
class TAboutBox;
class TDayInputForm;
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
// command. Its members are defined in two files: main.cpp → Desktop.cpp.
// The file commands are an object of their own (FileCommands) on the
// settings document; the window and every other view hear of a change
// from the document itself.
class TMainform : public QMainWindow {
    Q_OBJECT
public:
    // main.cpp: the window, its commands, the count and the other windows.
    TMainform(SettingsDocument& document, const DateText& dateText);
    // The windows that the commands show, each made on first use, so that
    // none is built before the main window has painted.
    TAboutBox* AboutWindow();
    TkSetForm* ListWindow();
    TiSetForm* WeekdayWindow();
    TDayInputForm* DateEntryWindow();
    void ShowSettings();
    void Calculate();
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
    UnsavedChanges& Unsaved() const;
    FileCommands& Files() const { return *files_; }

    // The file commands of the menu and the tool bar.
    void Open1Click();
    void SaveAs1Click();
    void Save1Click();
    void I1Click();
    void E1Click();
    void IcsImportClick();
    void LoadSettings(const QString& fileName);

    QToolBar* ToolBar1;
    QLabel* Label4;
    DatePicker* DateTimePicker1;
    QLabel* Label1;
    DatePicker* DateTimePicker2;
    QLabel* Label2;
    QLabel* Label5;
    QPlainTextEdit* Memo1;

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
    void Recount();
    void SettingsChanged(SettingsDocument::Parts parts);

    // Desktop.cpp: the window on the desktop: drops and its place across runs.
    void createDesktopLinks();

    SettingsDocument& document_;
    const DateText& dateText_;
    TAboutBox* aboutBox_ = nullptr;
    TkSetForm* listForm_ = nullptr;
    TiSetForm* weekdayForm_ = nullptr;
    TDayInputForm* dayInputForm_ = nullptr;
    BreakdownWindow* breakdown_ = nullptr;
    DateAfterDialog* dateAfter_ = nullptr;
    YearCalendarWindow* yearCalendar_ = nullptr;
    FileCommands* files_ = nullptr;
    std::optional<CountRequest> lastCount_;

    std::array<QAction*, std::size_t(MainCommand::Count)> actions_{};
    QHash<QObject*, QString> buttonStatusTexts_;
    QLabel* statusText_ = nullptr;
    QWidget* surface_ = nullptr;
};

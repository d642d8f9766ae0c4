/*
 * Builds the main window from tables of commands, menus and tool buttons, and keeps the counted
 * result in step with the two dates and the settings. A menu item or tool button triggers a
 * QAction, which runs the member function in its table row; file work goes on to FileCommands.
 * Changed dates and settings lead to Recount, which repeats a count once one has been made. The
 * result goes to the label and, if it was created, to the breakdown window. Other windows are
 * created at first use and kept, and the constructor's order matters, since later steps use what
 * earlier ones made.
 */
#include "main.h"

#include "About.h"
#include "dialogs/BreakdownWindow.h"
#include "widgets/CalendarMarks.h"
#include "dialogs/DateAfterDialog.h"
#include "dialogs/DayInF.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/HolidayDataDialog.h"
#include "widgets/AccessibleName.h"
#include "widgets/DateDisplay.h"
#include "widgets/DatePicker.h"
#include "widgets/DialogFrame.h"
#include "widgets/Fonts.h"
#include "dialogs/ISetF.h"
#include "widgets/Prompts.h"
#include "widgets/Today.h"
#include "dialogs/kSetF.h"
#include "dialogs/YearCalendarWindow.h"
#include "DataFolder.h"
#include "ProgramIcon.h"
#include "FileCommands.h"
#include "Surface.h"
#include "UnsavedChanges.h"
#include "count/BreakdownText.h"
#include "count/DayCounter.h"
#include "settings/Summary.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr double Picker1TimeOfDay = 0.766777337965;
constexpr double Picker2TimeOfDay = 0.76680790509;
constexpr int ToolBarHeight = 29;

// A 15-pixel date with its drop-down button needs more than the design's
// 113 pixels; the window is as much wider as the two pickers need.
constexpr int PickerWidth = 126;
// With 126-pixel pickers this is 2 * (126 - 113) - 14 = 12, so the client area is 289 pixels wide.
// In createControls the second picker starts at 8 + 126 + 21 = 155 and ends at 281, which leaves a
// right margin of 8, the same as the left one.
constexpr int ExtraWidth = 2 * (PickerWidth - 113) - 14;

// The client size of the design's 285 x 422 window, and of its 285 x 300 minimum.
constexpr QSize StartSize(277 + ExtraWidth, 395);
constexpr QSize SmallestSize(277 + ExtraWidth, 273);

// Every command of the window, in menu order: its menu item, and its tool
// button where it has one.
struct CommandRow {
    MainCommand command;
    // Becomes the action's object name; button below is the object name of the tool button made
    // for it.
    const char* name;
    const char16_t* text;
    // Connected straight to the action's triggered signal, so it takes no arguments.
    void (TMainform::*run)();
    // The last four fields are set together or not at all: createToolBar reads them for a command
    // it places on the bar, and the other commands leave them null.
    const char* button = nullptr;
    const char16_t* hint = nullptr;
    const char16_t* status = nullptr;
    const char* icon = nullptr;  // in the resources' icons folder, drawn as PNG at build time
};

// A new MainCommand needs a row here before createMenus or createToolBar may use it, since
// createActions makes actions from these rows alone. The row order does not set the order in the
// menus or on the bar; those functions list the commands themselves.
const CommandRow Commands[] = {
    {MainCommand::Open, "Open1", u"開く(&O)...", &TMainform::Open1Click,
     "ToolButton3", u"開く", u"設定したファイルを開きます。", "open"},
    {MainCommand::SaveAs, "SaveAs1", u"名前を付けて保存(&A)...", &TMainform::SaveAs1Click},
    {MainCommand::Save, "Save1", u"上書き保存(&S)", &TMainform::Save1Click,
     "ToolButton4", u"上書き保存", u"設定内容を上書き保存します。", "save"},
    {MainCommand::Import, "I1", u"インポート(&I)", &TMainform::I1Click},
    {MainCommand::Export, "E1", u"エクスポート(&E)", &TMainform::E1Click},
    {MainCommand::IcsImport, "IcsImport1", u"iCalendarインポート(&C)...", &TMainform::IcsImportClick},
    {MainCommand::Calculate, "G1", u"計算実行(&G)", &TMainform::Calculate,
     "ToolButton5", u"計算実行", u"期間を計算します。", "calculate"},
    {MainCommand::Breakdown, "B1", u"内訳(&B)...", &TMainform::ShowBreakdown,
     "ToolButton10", u"内訳", u"計算の内訳を表示します。", "breakdown"},
    {MainCommand::DateAfter, "D1", u"日付を求める(&D)...", &TMainform::ShowDateAfter},
    {MainCommand::YearCalendar, "Y1", u"年間カレンダー(&Y)...", &TMainform::ShowYearCalendar,
     "ToolButton11", u"年間カレンダー", u"年間カレンダーを表示します。", "yearcalendar"},
    {MainCommand::Exit, "Exit1", u"終了(&X)", &TMainform::Exit,
     "ToolButton1", u"終了", u"「ゼンダリ」を終了します。", "exit"},
    {MainCommand::Clear, "N3", u"設定をクリア(&C)", &TMainform::N3Click},
    {MainCommand::Weekdays, "N4", u"除外曜日設定(&Y)...", &TMainform::ShowWeekdayForm,
     "ToolButton8", u"除外曜日設定", u"除外曜日設定画面を開きます。", "weekdays"},
    {MainCommand::Dates, "N5", u"個別除外日設定(&I)...", &TMainform::ShowListForm,
     "ToolButton9", u"個別除外日設定", u"個別除外日設定画面を開きます。", "dates"},
    {MainCommand::Help, "Help2", u"ヘルプ(&H)", &TMainform::ShowHelp,
     "ToolButton2", u"ヘルプ", u"ヘルプファイルを開きます。", "help"},
    {MainCommand::ChmHelp, "ChmHelp1", u"CHM 形式のヘルプを開く(&C)", &TMainform::ShowChmHelp},
    {MainCommand::About, "About1", u"バージョン情報(&A)...", &TMainform::ShowAboutBox},
};

// One entry of a menu: a command, a named separator, or a submenu.
struct MenuEntry {
    // Decides which of the other fields count: AddMenuEntries reads command for a Command, name
    // for a Separator, and name, title and items for a Submenu.
    enum Kind { Command, Separator, Submenu } kind;
    MainCommand command = MainCommand::Open;
    const char* name = nullptr;       // separators and submenus
    const char16_t* title = nullptr;  // submenus
    std::vector<MenuEntry> items = {};
};

// The command must have a row in Commands: the search result is dereferenced without a check for
// the end of the table.
const CommandRow& RowOf(MainCommand command)
{
    return *std::find_if(std::begin(Commands), std::end(Commands),
                         [command](const CommandRow& row) { return row.command == command; });
}

MenuEntry Item(MainCommand command) { return {MenuEntry::Command, command}; }
// MainCommand::Open just fills the field here and in Submenu; it is not read for these kinds.
MenuEntry Separator(const char* name) { return {MenuEntry::Separator, MainCommand::Open, name}; }
MenuEntry Submenu(const char* name, const char16_t* title, std::vector<MenuEntry> items)
{
    return {MenuEntry::Submenu, MainCommand::Open, name, title, std::move(items)};
}

struct MenuRow {
    const char* name;
    const char16_t* title;
    std::vector<MenuEntry> entries;
};

// The tool bar, left to right: a command's button, or a gap of one button's
// width with its own name.
struct ToolBarEntry {
    // Empty for a gap, which then takes its object name from gap.
    std::optional<MainCommand> command;
    const char* gap = nullptr;
};

}  // namespace

// Actions come before the menus and the tool bar that show them, and the controls before
// FormCreate, which fills them. FileCommands comes after both: it is given the Recent1 menu made
// by createMenus, and its callback reads the pickers. The document's Changed signal is connected
// last, so SettingsChanged cannot run on a half-built window.
TMainform::TMainform(SettingsDocument& document, const DateText& dateText)
    : document_(document), dateText_(dateText)
{
    setObjectName(QStringLiteral("Mainform"));
    setWindowTitle(QStringLiteral("ゼンダリ"));
    // The application's icon when set up already: the same, read once.
    setWindowIcon(QApplication::windowIcon().isNull() ? ProgramIcon() : QApplication::windowIcon());
    setFont(GothicFont(12));
    setContextMenuPolicy(Qt::NoContextMenu);

    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    createControls();
    FormCreate();

    resize(StartSize);
    setMinimumSize(SmallestSize);
    // Moves the window by the distance between the two centres, which puts it in the middle of the
    // part of the screen that task bars leave free.
    if (const QScreen* desktop = screen()) move(desktop->availableGeometry().center() - rect().center());
    // The callback reads the pickers at the time it is called, so FileCommands gets the period
    // then on screen and not the one at start-up.
    files_ = new FileCommands(
        document_, dateText_, this, [this] { return PeriodValues{DateTimePicker1->Value(), DateTimePicker2->Value()}; },
        findChild<QMenu*>(QStringLiteral("Recent1")));
    // A date read this way lands in the second picker; if it differs from the date there,
    // dateChanged leads on to Recount.
    connect(files_, &FileCommands::PeriodDateRead, DateTimePicker2, &DatePicker::SetDay);
    createDesktopLinks();
    connect(&document_, &SettingsDocument::Changed, this, &TMainform::SettingsChanged);
}

TAboutBox* TMainform::AboutWindow()
{
    if (!aboutBox_) aboutBox_ = new TAboutBox(this);
    return aboutBox_;
}

// Creates the list dialog and its date entry dialog together, once; later calls return the same
// dialog. It needs files_, so it must not be called before the constructor has set that.
TkSetForm* TMainform::ListWindow()
{
    if (listForm_) return listForm_;
    listForm_ = new TkSetForm(document_, dateText_, this);
    FileCommands& files = *files_;
    TkSetForm* listForm = listForm_;
    listForm->SetPeriodYears([&files] { return files.PeriodYears(); });
    // With files as the context object, Qt drops these connections when either the dialog or the
    // FileCommands object goes, so the captured references are not used after that.
    connect(listForm, &TkSetForm::DateListDropped, &files,
            [&files, listForm](const QString& fileName) { files.ImportDroppedDateList(fileName, listForm); });
    connect(listForm, &TkSetForm::CalendarFileDropped, &files,
            [&files, listForm](const QString& fileName) { files.ImportDroppedIcs(fileName, listForm); });
    connect(listForm, &TkSetForm::IcsImportRequested, &files, [&files, listForm] { files.ImportIcs(listForm); });
    // The list dialog's 追加 and 修正 show the date entry dialog modal.
    dayInputForm_ = new TDayInputForm(document_, dateText_, listForm);
    listForm->SetDayInputForm(dayInputForm_);
    return listForm_;
}

TiSetForm* TMainform::WeekdayWindow()
{
    if (!weekdayForm_) weekdayForm_ = new TiSetForm(document_, this);
    return weekdayForm_;
}

// The date entry dialog is made inside ListWindow, so asking for it creates the list dialog as
// well, though without showing it.
TDayInputForm* TMainform::DateEntryWindow()
{
    ListWindow();
    return dayInputForm_;
}

UnsavedChanges& TMainform::Unsaved() const { return files_->Unsaved(); }

void TMainform::Open1Click() { files_->Open(); }
void TMainform::SaveAs1Click() { files_->SaveAs(); }
void TMainform::Save1Click() { files_->Save(); }
void TMainform::I1Click() { files_->Import(); }
void TMainform::E1Click() { files_->Export(); }
void TMainform::IcsImportClick() { files_->ImportIcs(this); }
void TMainform::LoadSettings(const QString& fileName) { files_->LoadSettings(fileName); }

// Makes one action for each row and files it under the number of its command, where Action finds
// it. Menu and tool bar share that action, so a change to its text or enabled state shows in both
// places.
void TMainform::createActions()
{
    for (const CommandRow& row : Commands) {
        auto* action = new QAction(QString::fromUtf16(row.text), this);
        action->setObjectName(QString::fromLatin1(row.name));
        // 16 pixels, and 32 on a screen of twice the density (name@2x.png).
        if (row.icon) action->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(row.icon))));
        // Without a hint Qt derives the tool tip from the menu text.
        if (row.hint) action->setToolTip(QString::fromUtf16(row.hint));
        connect(action, &QAction::triggered, this, row.run);
        actions_[std::size_t(row.command)] = action;
    }
}

QAction* TMainform::Action(MainCommand command) const { return actions_[std::size_t(command)]; }

namespace {

// Names the menu itself, so that findChild<QMenu*> can find it (Recent1, S1, Help1), and also the
// action that stands for it in its parent menu.
void SetMenuName(QMenu* menu, const char* name)
{
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
}

// Appends the entries in order and calls itself for a submenu's items. An empty list, as for
// Recent1, gives a submenu with nothing in it yet.
void AddMenuEntries(const TMainform& window, QMenu* menu, const std::vector<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Command: menu->addAction(window.Action(entry.command)); break;
        case MenuEntry::Separator: menu->addSeparator()->setObjectName(QString::fromLatin1(entry.name)); break;
        case MenuEntry::Submenu: {
            QMenu* submenu = menu->addMenu(QString::fromUtf16(entry.title));
            SetMenuName(submenu, entry.name);
            AddMenuEntries(window, submenu, entry.items);
            break;
        }
        }
    }
}

}  // namespace

// Lays out the menus from a local table, then lets HolidayDataDialog and DateDisplay add their own
// entries. Those two look up S1 and Help1 by object name, so they must come after the loop that
// sets the names.
void TMainform::createMenus()
{
    const MenuRow menus[] = {
        {"File1", u"ファイル(&F)",
         {Item(MainCommand::Open), Item(MainCommand::SaveAs), Item(MainCommand::Save),
          Submenu("Recent1", u"最近使ったファイル(&R)", {}), Separator("N7"),
          Submenu("N8", u"個別除外日", {Item(MainCommand::Import), Item(MainCommand::IcsImport), Item(MainCommand::Export)}), Separator("N6"),
          Item(MainCommand::Calculate), Item(MainCommand::Breakdown), Item(MainCommand::DateAfter),
          Item(MainCommand::YearCalendar), Separator("N1"), Item(MainCommand::Exit)}},
        {"S1", u"設定(&S)", {Item(MainCommand::Clear), Item(MainCommand::Weekdays), Item(MainCommand::Dates)}},
        {"Help1", u"ヘルプ(&H)", {Item(MainCommand::Help), Item(MainCommand::ChmHelp), Separator("N2"), Item(MainCommand::About)}},
    };
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuRow& row : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf16(row.title));
        SetMenuName(menu, row.name);
        AddMenuEntries(*this, menu, row.entries);
    }
    HolidayDataDialog::AddMenuItem(menuBar()->findChild<QMenu*>(QStringLiteral("S1")), this,
                                   [this] { document_.HolidayDataReplaced(); });
    DateDisplay::AddMenu(menuBar(), menuBar()->findChild<QMenu*>(QStringLiteral("Help1")));
    // An empty memo stays empty when the way dates are shown changes: after a Clear, or before any
    // settings were shown, there is no text to write anew.
    connect(&DateDisplay::Instance(), &DateDisplay::Changed, this, [this] { if (!Memo1->toPlainText().isEmpty()) ShowSettings(); });
}


// Puts the shared actions on the bar as buttons 23 pixels wide and records the status text of each
// button for eventFilter.
void TMainform::createToolBar()
{
    const ToolBarEntry entries[] = {
        {MainCommand::Exit}, {MainCommand::Open}, {MainCommand::Save}, {MainCommand::Calculate}, {MainCommand::Breakdown},
        {MainCommand::YearCalendar}, {std::nullopt, "ToolButton6"}, {MainCommand::Weekdays}, {MainCommand::Dates},
        {std::nullopt, "ToolButton7"}, {MainCommand::Help},
    };
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    // The positions in createControls subtract this height, so the bar must not grow with the
    // style or the font.
    ToolBar1->setFixedHeight(ToolBarHeight);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolBarEntry& entry : entries) {
        if (!entry.command) {
            // A gap of one button's width, as the design's separator buttons.
            auto* gap = new QWidget(ToolBar1);
            gap->setObjectName(QString::fromLatin1(entry.gap));
            gap->setFixedWidth(23);
            ToolBar1->addWidget(gap);
            continue;
        }
        const CommandRow& row = RowOf(*entry.command);
        ToolBar1->addAction(Action(row.command));
        // The button exists only once addAction has made it, and it belongs to the tool bar; this
        // is the way to reach it for naming and sizing.
        QWidget* button = ToolBar1->widgetForAction(Action(row.command));
        button->setObjectName(QString::fromLatin1(row.button));
        SetAccessibleName(button, QString::fromUtf16(row.hint));  // icons only: the hint is the command's name
        button->setFixedWidth(23);
        // Without tracking, a widget gets mouse moves only while a mouse button is held down.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        buttonStatusTexts_.insert(button, QString::fromUtf16(row.status));
    }
}

void TMainform::createStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);
    statusBar()->setFixedHeight(19);
    statusText_ = new QLabel(statusBar());
    statusText_->setObjectName(QStringLiteral("StatusText"));
    statusBar()->addWidget(statusText_, 1);
}

// The tops passed in here are measured from the upper edge of the tool bar, while the surface
// begins below it, so ToolBarHeight is taken off: the pickers' 56 becomes 56 - 29 = 27, and the
// memo's 136 becomes 107. The memo gets just a position here; its size comes from FormResize.
void TMainform::createControls()
{
    auto* surface = new Surface(this);
    surface_ = surface;
    setCentralWidget(surface);
    // Leaving a button for the free surface clears the hint that eventFilter put in the status
    // bar.
    connect(surface, &Surface::PointerOverFreeSurface, this, [this] { SetStatusText(QString()); });
    connect(surface, &Surface::Resized, this, &TMainform::FormResize);

    const QFont large = GothicFont(15);
    const auto label = [&](const QString& name, const QString& text, int left, int top) {
        auto* widget = new QLabel(text, surface);
        widget->setObjectName(name);
        widget->setFont(large);
        widget->move(left, top - ToolBarHeight);
        widget->adjustSize();
        return widget;
    };
    const auto picker = [&](const QString& name, double timeOfDay, int left) {
        auto* widget = new DatePicker(name, timeOfDay, dateText_, surface);
        widget->setFont(large);
        widget->setGeometry(left, 56 - ToolBarHeight, PickerWidth, 25);
        return widget;
    };

    Label4 = label(QStringLiteral("Label4"), QStringLiteral("期間"), 8, 32);
    DateTimePicker1 = picker(QStringLiteral("DateTimePicker1"), Picker1TimeOfDay, 8);
    DateTimePicker1->setAttribute(Qt::WA_InputMethodEnabled, false);
    SetAccessibleName(DateTimePicker1, QStringLiteral("期間の開始日"),
                      QStringLiteral("数える期間の一方の端の日付。Alt+下矢印でカレンダーを開きます。"));
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("～"), 8 + PickerWidth + 3, 60);
    DateTimePicker2 = picker(QStringLiteral("DateTimePicker2"), Picker2TimeOfDay, 8 + PickerWidth + 21);
    SetAccessibleName(DateTimePicker2, QStringLiteral("期間の終了日"),
                      QStringLiteral("数える期間のもう一方の端の日付。Alt+下矢印でカレンダーを開きます。"));
    // A new date in either picker repeats the count, provided that one has been made.
    for (DatePicker* picker : {DateTimePicker1, DateTimePicker2}) {
        new CalendarMarks(picker, document_);
        connect(picker, &QDateEdit::dateChanged, this, &TMainform::Recount);
    }
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("結果："), 8, 88);
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("除外日"), 8, 112);

    Memo1 = new QPlainTextEdit(surface);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(large);
    Memo1->setReadOnly(true);
    SetAccessibleName(Memo1, QStringLiteral("除外日の一覧"), QStringLiteral("除外する曜日、祝日の扱いと個別除外日の設定内容"));
    Memo1->move(8, 136 - ToolBarHeight);
}

// Starts both ends of the period at today. The pickers are already connected to Recount, but
// nothing has been counted yet, so setting them shows no result.
void TMainform::FormCreate()
{
    Memo1->clear();
    DateTimePicker1->SetDay(Today());
    DateTimePicker2->SetDay(Today());
}

// Runs at each resize of the surface. The width leaves 8 pixels on the left and 9 on the right: a
// surface 289 wide gives a memo of 272. The height runs from the memo's top to 8 pixels above the
// bottom edge, so 395 - 107 - 8 = 280 for a surface 395 high.
void TMainform::FormResize()
{
    // The memo follows the window one to one, keeping its margins.
    Memo1->resize(surface_->width() - 8 - 9, surface_->height() - Memo1->y() - 8);
}

// Shows a tool button's status text as the pointer enters or moves over it. Objects without an
// entry in buttonStatusTexts_ leave the text alone, and the event is passed on, so the button
// still reacts as usual.
bool TMainform::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) && buttonStatusTexts_.contains(watched))
        SetStatusText(buttonStatusTexts_.value(watched));
    return QMainWindow::eventFilter(watched, event);
}

void TMainform::SetStatusText(const QString& text) { statusText_->setText(text); }

QString TMainform::StatusText() const { return statusText_->text(); }

// Writes the whole memo anew from the current settings, one summary line to a row, with dates in
// the form DateDisplay has chosen.
void TMainform::ShowSettings()
{
    Memo1->setPlainText(
        SummaryLines(document_.Settings(), DateDisplay::Instance().Shown(dateText_)).join(QLatin1Char('\n')));
}

// Cleared goes before Flags and Dates: if they come together, the memo is emptied and not filled
// with a summary of the cleared settings. New holiday data alone leaves the memo as it is, but it
// can change the count, so it still leads to Recount.
void TMainform::SettingsChanged(SettingsDocument::Parts parts)
{
    using Part = SettingsDocument::Part;
    if (parts & Part::Cleared)
        Memo1->clear();
    else if (parts & (Part::Flags | Part::Dates))
        ShowSettings();
    if (parts & (Part::Flags | Part::Dates | Part::HolidayData)) Recount();
}

// Setting lastCount_ is what turns on the later recounts: from here on, changed dates or settings
// come back through Recount.
void TMainform::Calculate()
{
    lastCount_ = CountRequest{DateTimePicker1->Value(), DateTimePicker2->Value(), document_.Settings()};
    ShowCount(*lastCount_);
}

// Once counted, the result line (and 内訳) answer for the dates and the
// settings on screen, never for those of an earlier count: a count costs
// too little to keep an old one.
void TMainform::Recount()
{
    if (lastCount_) Calculate();
}

// Shows the result of one count and passes the same request to the breakdown window, so that both
// speak of the same dates and settings.
void TMainform::ShowCount(const CountRequest& request)
{
    QElapsedTimer timer;
    timer.start();
    const int count = CountRemainingDays(request.first, request.second, request.settings);
    // The elapsed time is taken right after the count, so it leaves out the updating of the label
    // and the breakdown.
    Label2->setText(ResultText(count, timer.elapsed()));
    // The label is not in a layout and keeps its old size; a longer result would be cut off
    // without this.
    Label2->adjustSize();
    if (breakdown_) breakdown_->SetCount(request);
}

void TMainform::ShowHelp() { ShowHelpPage(HelpPageFor(this), this); }

// Tries the compiled help first, then the HTML pages. A missing file ends in a warning at once,
// without trying the pages. If the file is there but cannot be opened, the user gets either a
// notice that the browser shows the pages, or a warning when those are missing or fail to open
// too.
void TMainform::ShowChmHelp()
{
    const QString path = DataFolder() + QStringLiteral("/zendaly.chm");
    if (!QFile::exists(path)) {
        CurrentPrompts().Warning(this, Wording::HelpMissing, WarningCaption);
        return;
    }
    if (CurrentPrompts().OpenDocument(path)) return;
    // Without a help viewer the same pages open in the browser; either way
    // the user hears why the compiled help did not open, and how to get it.
    const QString noViewer = QStringLiteral("CHM 形式のヘルプを開くビューアーが見つかりませんでした。\n"
                                            "xchm か kchmviewer のパッケージを入れると開けます。");
    const QString pages = DataFolder() + QStringLiteral("/help/index.html");
    if (QFile::exists(pages) && CurrentPrompts().OpenDocument(pages)) {
        CurrentPrompts().Information(this, noViewer + QStringLiteral("\n同じヘルプをブラウザーで開きました。"));
        return;
    }
    CurrentPrompts().Warning(this, Wording::HelpCannotOpen(path) + QLatin1Char('\n') + noViewer, WarningCaption);
}

// Does not touch the window itself: the memo is emptied when the document reports the change to
// SettingsChanged.
void TMainform::N3Click()
{
    if (!CurrentPrompts().Question(this, Wording::ConfirmClear, QStringLiteral("クリア")))
        return;
    document_.Clear();
}

// Closes the window rather than quitting the program outright, so the window gets a close event,
// which can still be refused.
void TMainform::Exit() { close(); }
void TMainform::ShowWeekdayForm() { ShowModeless(*WeekdayWindow()); }
void TMainform::ShowListForm() { ShowModeless(*ListWindow()); }
void TMainform::ShowAboutBox() { AboutWindow()->ShowInFront(); }

// A window made after a count is given that count here; later ones reach it through ShowCount.
// Before any count it opens without one.
BreakdownWindow* TMainform::Breakdown()
{
    if (!breakdown_) {
        breakdown_ = new BreakdownWindow(dateText_, this);
        if (lastCount_) breakdown_->SetCount(*lastCount_);
    }
    return breakdown_;
}

void TMainform::ShowBreakdown() { ShowModeless(*Breakdown()); }

void TMainform::ShowDateAfter()
{
    if (!dateAfter_) {
        dateAfter_ = new DateAfterDialog(document_, dateText_, this);
        connect(dateAfter_, &DateAfterDialog::ResultChosen, DateTimePicker2, &DatePicker::SetDay);
    }
    // The start date is preset only when the dialog is about to appear; choosing the command while
    // it is open brings it up with its contents kept.
    if (!dateAfter_->isVisible()) dateAfter_->Preset(DateTimePicker1->Day());
    ShowModeless(*dateAfter_);
}

// Shares the date entry dialog with the list dialog, so the first use creates that one too. A
// hidden calendar opens at the year of the first picker, while one already on screen stays at the
// year the user has turned to.
void TMainform::ShowYearCalendar()
{
    if (!yearCalendar_) yearCalendar_ = new YearCalendarWindow(document_, *DateEntryWindow(), this);
    if (!yearCalendar_->isVisible()) yearCalendar_->ShowYear(DecodeDate(DateTimePicker1->Day()).year);
    ShowModeless(*yearCalendar_);
}

#include "main.h"

#include "About.h"
#include "dialogs/DatePicker.h"
#include "dialogs/Fonts.h"
#include "dialogs/ISetF.h"
#include "dialogs/Prompts.h"
#include "dialogs/Today.h"
#include "dialogs/kSetF.h"
#include "ProgramIcon.h"
#include "Surface.h"
#include "settings/DayCount.h"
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

namespace {

constexpr double Picker1TimeOfDay = 0.766777337965;
constexpr double Picker2TimeOfDay = 0.76680790509;
constexpr int ToolBarHeight = 29;

// A 15-pixel date with its drop-down button needs more than the design's
// 113 pixels; the window is as much wider as the two pickers need.
constexpr int PickerWidth = 126;
constexpr int ExtraWidth = 2 * (PickerWidth - 113) - 14;

// The client size of the design's 285 x 422 window, and of its 285 x 300 minimum.
constexpr QSize StartSize(277 + ExtraWidth, 395);
constexpr QSize SmallestSize(277 + ExtraWidth, 273);

struct ToolButtonRow {
    const char* action;  // nullptr for a separator
    const char* button;
    const char16_t* hint;
    const char16_t* status;
    const char* icon;  // in the resources' icons folder
};

const ToolButtonRow ToolButtons[] = {
    {"Exit1", "ToolButton1", u"終了", u"「ゼンダリ」を終了します。", "exit"},
    {"Open1", "ToolButton3", u"開く", u"設定したファイルを開きます。", "open"},
    {"Save1", "ToolButton4", u"上書き保存", u"設定内容を上書き保存します。", "save"},
    {"G1", "ToolButton5", u"計算実行", u"期間を計算します。", "calculate"},
    {nullptr, "ToolButton6", nullptr, nullptr, nullptr},
    {"N4", "ToolButton8", u"除外曜日設定", u"除外曜日設定画面を開きます。", "weekdays"},
    {"N5", "ToolButton9", u"個別除外日設定", u"個別除外日設定画面を開きます。", "dates"},
    {nullptr, "ToolButton7", nullptr, nullptr, nullptr},
    {"Help2", "ToolButton2", u"ヘルプ", u"ヘルプファイルを開きます。", "help"},
};

// A menu: its item names in order, "-Name" for a named separator, ">Name" for
// a submenu of the items up to "<".
struct MenuRow {
    const char* name;
    const char16_t* title;
    std::initializer_list<const char*> items;
};

}  // namespace

TMainform::TMainform(ExclusionSettings& settings, const DateText& dateText)
    : settings_(settings), dateText_(dateText)
{
    setObjectName(QStringLiteral("Mainform"));
    setWindowTitle(QStringLiteral("ゼンダリ"));
    setWindowIcon(ProgramIcon());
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
    if (const QScreen* desktop = screen()) move(desktop->availableGeometry().center() - rect().center());
}

void TMainform::AttachWindows(TAboutBox* aboutBox, TkSetForm* listForm, TiSetForm* weekdayForm)
{
    aboutBox_ = aboutBox;
    listForm_ = listForm;
    weekdayForm_ = weekdayForm;
}

void TMainform::createActions()
{
    struct ActionRow {
        const char* name;
        const char16_t* text;
        void (TMainform::*run)();
    };
    const ActionRow rows[] = {
        {"Open1", u"開く(&O)...", &TMainform::Open1Click},
        {"SaveAs1", u"名前を付けて保存(&A)...", &TMainform::SaveAs1Click},
        {"Save1", u"上書き保存(&S)", &TMainform::Save1Click},
        {"I1", u"インポート(&I)", &TMainform::I1Click},
        {"E1", u"エクスポート(&E)", &TMainform::E1Click},
        {"G1", u"計算実行(&G)", &TMainform::Calculate},
        {"Exit1", u"終了(&X)", nullptr},
        {"N3", u"設定をクリア(&C)", &TMainform::N3Click},
        {"N4", u"除外曜日設定(&Y)...", &TMainform::ShowWeekdayForm},
        {"N5", u"個別除外日設定(&I)...", &TMainform::ShowListForm},
        {"Help2", u"ヘルプ(&H)", &TMainform::ShowHelp},
        {"About1", u"バージョン情報(&A)...", &TMainform::ShowAboutBox},
    };
    for (const ActionRow& row : rows) {
        auto* action = new QAction(QString::fromUtf16(row.text), this);
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.run)
            connect(action, &QAction::triggered, this, row.run);
        else
            connect(action, &QAction::triggered, this, &QWidget::close);
        actions_.insert(action->objectName(), action);
    }
}

void TMainform::createMenus()
{
    const MenuRow menus[] = {
        {"File1", u"ファイル(&F)", {"Open1", "SaveAs1", "Save1", "-N7", ">N8", "I1", "E1", "<", "-N6", "G1", "-N1", "Exit1"}},
        {"S1", u"設定(&S)", {"N3", "N4", "N5"}},
        {"Help1", u"ヘルプ(&H)", {"Help2", "-N2", "About1"}},
    };
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuRow& row : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf16(row.title));
        menu->setObjectName(QString::fromLatin1(row.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(row.name));
        QMenu* target = menu;
        for (const char* item : row.items) {
            const QString name = QString::fromLatin1(item);
            if (name.startsWith(QLatin1Char('-'))) {
                target->addSeparator()->setObjectName(name.mid(1));
            } else if (name.startsWith(QLatin1Char('>'))) {
                target = menu->addMenu(QStringLiteral("個別除外日"));
                target->setObjectName(name.mid(1));
                target->menuAction()->setObjectName(name.mid(1));
            } else if (name == QLatin1String("<")) {
                target = menu;
            } else {
                target->addAction(actions_.value(name));
            }
        }
    }
}

void TMainform::createToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(ToolBarHeight);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButtonRow& row : ToolButtons) {
        if (!row.action) {
            // A gap of one button's width, as the design's separator buttons.
            auto* gap = new QWidget(ToolBar1);
            gap->setObjectName(QString::fromLatin1(row.button));
            gap->setFixedWidth(23);
            ToolBar1->addWidget(gap);
            continue;
        }
        QAction* action = actions_.value(QString::fromLatin1(row.action));
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(row.icon))));
        action->setToolTip(QString::fromUtf16(row.hint));
        ToolBar1->addAction(action);
        QWidget* button = ToolBar1->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(row.button));
        button->setFixedWidth(23);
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

void TMainform::createControls()
{
    auto* surface = new Surface(this);
    surface_ = surface;
    setCentralWidget(surface);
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
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("～"), 8 + PickerWidth + 3, 60);
    DateTimePicker2 = picker(QStringLiteral("DateTimePicker2"), Picker2TimeOfDay, 8 + PickerWidth + 21);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("結果："), 8, 88);
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("除外日"), 8, 112);

    Memo1 = new QPlainTextEdit(surface);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(large);
    Memo1->setReadOnly(true);
    Memo1->move(8, 136 - ToolBarHeight);
}

void TMainform::FormCreate()
{
    settings_.Clear();
    settings_.CurrentFileName.clear();
    Memo1->clear();
    DateTimePicker1->SetDay(Today());
    DateTimePicker2->SetDay(Today());
}

void TMainform::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainform::FormResize()
{
    // The memo follows the window one to one, keeping its margins.
    Memo1->resize(surface_->width() - 8 - 9, surface_->height() - Memo1->y() - 8);
}

bool TMainform::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) && buttonStatusTexts_.contains(watched))
        SetStatusText(buttonStatusTexts_.value(watched));
    return QMainWindow::eventFilter(watched, event);
}

void TMainform::SetStatusText(const QString& text) { statusText_->setText(text); }

QString TMainform::StatusText() const { return statusText_->text(); }

void TMainform::ShowSettings()
{
    Memo1->setPlainText(SummaryLines(settings_, dateText_).join(QLatin1Char('\n')));
}

void TMainform::Calculate()
{
    QElapsedTimer timer;
    timer.start();
    const int count = CountRemainingDays(DateTimePicker1->Value(), DateTimePicker2->Value(), settings_);
    Label2->setText(ResultText(count, timer.elapsed()));
    Label2->adjustSize();
}

void TMainform::ShowHelp()
{
    const QString path = QApplication::applicationDirPath() + QStringLiteral("/zendaly.chm");
    if (!QFile::exists(path)) {
        CurrentPrompts().Warning(this, Wording::HelpMissing, WarningCaption);
        return;
    }
    if (CurrentPrompts().OpenDocument(path)) return;
    // Without a help viewer the same pages open in the browser.
    const QString pages = QApplication::applicationDirPath() + QStringLiteral("/help/index.html");
    if (QFile::exists(pages) && CurrentPrompts().OpenDocument(pages)) return;
    CurrentPrompts().Warning(this, Wording::HelpCannotOpen(path), WarningCaption);
}

void TMainform::N3Click()
{
    if (!CurrentPrompts().Question(this, Wording::ConfirmClear, QStringLiteral("クリア")))
        return;
    settings_.Clear();
    Memo1->clear();
    listForm_->RefreshIfShown();
}

void TMainform::ShowWeekdayForm() { weekdayForm_->Open(); }
void TMainform::ShowListForm() { listForm_->Open(); }
void TMainform::ShowAboutBox() { aboutBox_->Open(); }

// The help window and the dialogs' manners on a real X server with a window
// manager, with no browser and no help viewer installed.
#include "Desktop.h"
#include "ProgramOnDesktop.h"
#include "app/Application.h"
#include "app/main.h"
#include "dialogs/BreakdownWindow.h"
#include "dialogs/ClosureDialog.h"
#include "dialogs/DayInF.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/ISetF.h"
#include "dialogs/kSetF.h"
#include "dialogs/YearCalendarWindow.h"
#include "widgets/MonthGrid.h"
#include "widgets/UniformRowTable.h"
#include "widgets/DatePicker.h"
#include "widgets/ListBox.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <memory>

namespace {

// Drives the program's help window and dialogs with simulated keys and clicks, then checks what Qt
// and the X server report. The fixture builds a new program for each test, and the tests reach its
// windows through shared pointers such as Mainform, iSetForm and kSetForm. Keys, clicks and window
// manager moves take effect later, so a step is usually followed by a wait on its visible result
// before the next one. A handler for a modal dialog has to be registered before the action that
// opens the dialog, and the handler must also close it.
std::string Text(const QRect& r)
{
    // Gives "x,y widthxheight" for failure messages: a frame at 40,60 that is 300 wide and 200
    // high reads "40,60 300x200".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Both helpers are static, so the modal handlers that capture nothing can still call them.
class HelpAndDialogs : public ProgramOnDesktop {
protected:
    // Hexadecimal with 0x is the form xprop and xdotool accept and the form xprop prints, so the
    // same string serves as an argument and as text to look for in the output.
    static QString Id(QWidget* window) { return QStringLiteral("0x%1").arg(window->winId(), 0, 16); }

    // F1 in the window, then the help window shows `page`.
    static testing::AssertionResult F1Shows(QWidget* window, const QString& page)
    {
        // The page depends on the window F1 is pressed in, so that window has to be active before
        // the key goes out.
        Desktop::Activate(window);
        Desktop::Key(QStringLiteral("F1"));
        // The pointer is tested first because it is null until a help window exists. Visibility is
        // not enough: the window may still be open from an earlier F1 with another page, so the
        // page is compared too.
        const bool shown = Desktop::WaitFor([&] {
            return ExistingHelpWindow() && ExistingHelpWindow()->isVisible() && ExistingHelpWindow()->CurrentPage() == page;
        });
        // Callers go on to read the help's frame and stacking or click in it, so success also
        // requires that the window has been waited for on the desktop.
        if (shown && Desktop::WaitUntilShown(ExistingHelpWindow())) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "F1 in " << window->objectName().toStdString() << " shows "
                                           << (ExistingHelpWindow() ? ExistingHelpWindow()->CurrentPage().toStdString() : "nothing");
    }
};

TEST_F(HelpAndDialogs, F1OpensThePageForTheWindowInFront)
{
    Mainform->move(20, 40);  // room beside it for the help
    // move() positions the frame, not the client area, and the window manager carries it out
    // later. The help's placement is compared with this frame further down, so the move has to be
    // finished before F1.
    ASSERT_TRUE(Desktop::WaitFor([] { return Desktop::FrameGeometry(Mainform).left() == 20; }));
    EXPECT_TRUE(F1Shows(Mainform, QStringLiteral("index.html")));
    HelpWindow* help = ExistingHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Desktop::Caption(help), QStringLiteral("ゼンダリ ヘルプ"));
    // Beside the main window, not over it.
    EXPECT_FALSE(Desktop::FrameGeometry(help).intersects(Desktop::FrameGeometry(Mainform)));

    Desktop::Click(ToolButton("ToolButton8"));
    ASSERT_TRUE(Desktop::WaitUntilShown(iSetForm));
    EXPECT_TRUE(F1Shows(iSetForm, QStringLiteral("settings.html#weekdays")));
    // The list runs from bottom to top, so the larger index is nearer the front. F1Shows had just
    // activated iSetForm, so the help had to rise above the active dialog.
    const QList<WId> stacking = Desktop::Stacking();
    EXPECT_GT(stacking.indexOf(help->winId()), stacking.indexOf(iSetForm->winId())) << "the help is behind the dialog";

    // Find in the page, from the keyboard.
    Desktop::Activate(help);
    Desktop::Key(QStringLiteral("ctrl+f"));
    // The typing below goes to whichever widget has the focus, so the field must have it and not
    // merely be visible.
    EXPECT_TRUE(Desktop::WaitFor([help] { return help->FindBar->isVisible() && help->FindField->hasFocus(); }));
    Desktop::Type(QStringLiteral("CANCEL"));
    // No Return is sent: the typing alone has to select the match. The comparison is exact,
    // capitals included.
    EXPECT_TRUE(Desktop::WaitFor([help] { return help->Browser->textCursor().selectedText() == QStringLiteral("CANCEL"); }));
    Desktop::Key(QStringLiteral("Escape"));
    EXPECT_TRUE(Desktop::WaitFor([help] { return !help->FindBar->isVisible(); }));

    // Through the ヘルプ menu of the main window, on the page of the main window.
    Desktop::Activate(Mainform);
    Desktop::Key(QStringLiteral("alt+h"));
    Desktop::Key(QStringLiteral("h"));
    // The help still shows settings.html#weekdays from the dialog, so reaching index.html proves
    // that the menu changed the page.
    EXPECT_TRUE(Desktop::WaitFor([help] { return help->CurrentPage() == QStringLiteral("index.html"); }));
    // The contents list has to follow a page opened from elsewhere, here back to its first row.
    EXPECT_TRUE(Desktop::WaitFor([help] { return help->ContentsList->currentRow() == 0; }));
    Desktop::WaitUntilShown(help);
    // A condition that cannot hold turns WaitFor into a plain pause for its whole timeout.
    Desktop::WaitFor([] { return false; }, 300);  // the list and the page drawn
    Desktop::Screenshot(QStringLiteral("help"), {help});
}

TEST_F(HelpAndDialogs, HelpFromTheModalDateEntryDialogTakesInput)
{
    Desktop::Click(ToolButton("ToolButton9"));
    ASSERT_TRUE(Desktop::WaitUntilShown(kSetForm));
    // Registered before Button1 is clicked, since the modal dialog it handles opens from that
    // click. An ASSERT in here leaves the handler, not the test, so the checks after the click
    // still run.
    Desktop::WhenModalShows([](QWidget* modal) {
        ASSERT_EQ(modal, DayInputForm);
        EXPECT_TRUE(F1Shows(DayInputForm, QStringLiteral("settings.html#date-entry")));
        HelpWindow* help = ExistingHelpWindow();
        // A click on the contents goes to the help, not blocked by the dialog.
        QListWidget* contents = help->ContentsList;
        // visualItemRect answers in viewport coordinates, so the click is aimed at the viewport
        // and not at the list widget around it. Index 2 is the third entry.
        const QRect row = contents->visualItemRect(contents->item(2));
        Desktop::Click(contents->viewport(), row.center());
        EXPECT_TRUE(Desktop::WaitFor([help] { return help->CurrentPage() == QStringLiteral("holidays.html"); }))
            << help->CurrentPage().toStdString();
        help->hide();
        // The click on the contents moved the input to the help. The dialog has to be active again
        // for Escape to reach it and end the modal state.
        Desktop::Activate(DayInputForm);
        Desktop::Key(QStringLiteral("Escape"));
    });
    Desktop::Click(kSetForm->Button1);
    EXPECT_TRUE(Desktop::WaitFor([] { return !DayInputForm->isVisible(); }));
}

TEST_F(HelpAndDialogs, EnterStoresTheDateAndEscapeClosesTheDateEntryDialog)
{
    // The dates typed below and the texts expected from the list are written in this one format,
    // while the program takes its format from the system.
    if (DateText::System().Format() != QLatin1String("yyyy/MM/dd")) GTEST_SKIP() << "typed in yyyy/MM/dd";
    Desktop::Click(ToolButton("ToolButton9"));
    ASSERT_TRUE(Desktop::WaitUntilShown(kSetForm));
    Desktop::WhenModalShows([](QWidget*) {
        // The later date goes in first and the earlier one in a short form, so one pass covers
        // both the order of the list and the reading of "09/2/12" as 2009/02/12.
        for (const QString& day : {QStringLiteral("2009/02/20"), QStringLiteral("09/2/12")}) {
            Desktop::Click(DayInputForm->DateTimePicker1, QPoint(8, 10));
            // Selecting everything lets the second date replace the first instead of being
            // inserted into it.
            Desktop::Key(QStringLiteral("ctrl+a"));
            Desktop::Type(day);
            // Return stores the date and leaves the dialog open, which is why the next pass can
            // type into the same field.
            Desktop::Key(QStringLiteral("Return"));
        }
        // Both entries must have arrived before Escape closes the dialog.
        EXPECT_TRUE(Desktop::WaitFor([] { return kSetForm->ListBox1->count() == 2; }));
        Desktop::Key(QStringLiteral("Escape"));
    });
    Desktop::Click(kSetForm->Button1);
    EXPECT_TRUE(Desktop::WaitFor([] { return !DayInputForm->isVisible(); }));
    // Stops here on a wrong count, before the two items are read through their pointers.
    ASSERT_EQ(kSetForm->ListBox1->count(), 2);
    EXPECT_EQ(kSetForm->ListBox1->item(0)->text(), QStringLiteral("2009/02/12"));
    EXPECT_EQ(kSetForm->ListBox1->item(1)->text(), QStringLiteral("2009/02/20"));
}

TEST_F(HelpAndDialogs, TheBreakdownOpensBesideTheMainWindowBothOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Row { const char* name; int left; bool toTheRight; };
    // The second position leaves 10 pixels between the main window and the screen's right edge:
    // with a screen 1920 wide and a frame 600 wide, left is 1310 and the frame ends at 1910. The
    // breakdown then has to go to the left.
    const Row rows[] = {{"room on the right", 40, true}, {"no room on the right", screen.width() - Mainform->frameGeometry().width() - 10, false}};
    for (const Row& r : rows) {
        Mainform->move(r.left, 60);
        // The breakdown is placed relative to the main window, so the main window must have
        // arrived before the button is clicked.
        EXPECT_TRUE(Desktop::WaitFor([&] { return Desktop::FrameGeometry(Mainform).left() == r.left; })) << r.name;
        Desktop::Click(ToolButton("ToolButton10"));
        BreakdownWindow* breakdown = Mainform->Breakdown();
        ASSERT_TRUE(Desktop::WaitUntilShown(breakdown)) << r.name;
        // Declared outside the condition so that the frames from the last poll remain for the
        // checks and messages below.
        QRect main, beside;
        const bool placed = Desktop::WaitFor([&] {
            main = Desktop::FrameGeometry(Mainform);
            beside = Desktop::FrameGeometry(breakdown);
            return !main.intersects(beside) && screen.contains(main) && screen.contains(beside);
        });
        EXPECT_TRUE(placed) << r.name << ": main " << Text(main) << ", 内訳 " << Text(beside);
        // right() is the last column inside the frame, so a window that touches it still passes:
        // left 40 and width 600 give right 639, and a neighbour starting at 640 is to the right.
        EXPECT_EQ(beside.left() > main.right(), r.toTheRight) << r.name << ": main " << Text(main) << ", 内訳 " << Text(beside);
        if (r.toTheRight) Desktop::Screenshot(QStringLiteral("breakdown-beside"), {Mainform, breakdown});
        // Hidden so that the next row opens it again and has it placed afresh.
        breakdown->hide();
    }
}

TEST_F(HelpAndDialogs, TheCalendarChangesTheDateOnlyWhenADayIsChosen)
{
    DatePicker* picker = Mainform->DateTimePicker1;
    const QDate before = picker->date();
    QCalendarWidget* calendar = picker->Calendar();
    // The click near the left edge gives the picker the focus, and F4 then opens the calendar.
    const auto open = [&] {
        Desktop::Click(picker, QPoint(8, picker->height() / 2));
        Desktop::Key(QStringLiteral("F4"));
        EXPECT_TRUE(Desktop::WaitFor([calendar] { return calendar->isVisible(); }));
    };
    open();
    Desktop::Key(QStringLiteral("Next"));  // PageDown
    Desktop::Key(QStringLiteral("Down"));
    // Month first, then week, in the order of the keys. From 2027-03-10 this gives 04-10, then
    // 04-17. The order matters at a month's end: 01-28 gives 02-28 and then 03-07, while the week
    // first would give 02-04 and then 03-04.
    EXPECT_TRUE(Desktop::WaitFor([&] { return calendar->selectedDate() == before.addMonths(1).addDays(7); }));
    EXPECT_EQ(picker->date(), before) << "paging about changed the date";
    Desktop::Key(QStringLiteral("Escape"));
    EXPECT_TRUE(Desktop::WaitFor([calendar] { return !calendar->isVisible(); }));
    EXPECT_EQ(picker->date(), before) << "Escape kept the date paged to";

    open();
    Desktop::Key(QStringLiteral("Next"));
    Desktop::Key(QStringLiteral("Return"));
    EXPECT_TRUE(Desktop::WaitFor([calendar] { return !calendar->isVisible(); }));
    // One month from the original date, not more: after Escape the reopened calendar has to start
    // from the picker's date, not from the day paged to before.
    EXPECT_EQ(picker->date(), before.addMonths(1));
}

// Where a window sits among the others, bottom to top.
int Level(QWidget* window) { return int(Desktop::Stacking().indexOf(window->winId())); }

TEST_F(HelpAndDialogs, ToolWindowsStayAboveTheMainWindowOnlyAndQuestionsAboveThemAll)
{
    Mainform->Action(MainCommand::Breakdown)->trigger();
    Mainform->Action(MainCommand::YearCalendar)->trigger();
    QWidget* breakdown = Mainform->Breakdown();
    auto* calendar = Mainform->findChild<QWidget*>(QStringLiteral("YearCalendarWindow"));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(Desktop::WaitUntilShown(breakdown));
    ASSERT_TRUE(Desktop::WaitUntilShown(calendar));
    for (QWidget* tool : {breakdown, calendar}) {
        // Asks the X server for the state the window manager works with. _NET_WM_STATE_ABOVE would
        // keep a tool window over other programs' windows as well.
        const QString state = Desktop::Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Id(tool), QStringLiteral("_NET_WM_STATE")});
        EXPECT_FALSE(state.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << tool->objectName().toStdString();
    }

    // Another program's window comes in front of them; the main window in
    // front of that, with its tool windows.
    QWidget other;
    // Without a parent this window does not belong to Mainform, so the window manager can stack it
    // as it would another program's.
    other.setObjectName(QStringLiteral("OtherProgram"));
    other.setWindowTitle(QStringLiteral("other"));
    other.setGeometry(Mainform->geometry());
    other.show();
    ASSERT_TRUE(Desktop::WaitUntilShown(&other));
    Desktop::Activate(&other);
    EXPECT_TRUE(Desktop::WaitFor([&] { return Level(&other) > Level(breakdown) && Level(&other) > Level(calendar); }))
        << "a tool window stays above another program";
    Desktop::Activate(Mainform);
    EXPECT_TRUE(Desktop::WaitFor([&] { return Level(Mainform) > Level(&other); })) << "the main window does not come to the front";
    // Activating Mainform alone has to bring both tool windows up with it, still in front of it.
    EXPECT_GT(Level(breakdown), Level(Mainform));
    EXPECT_GT(Level(calendar), Level(Mainform));
    // Taken off the desktop so that it plays no part in the stacking checks that follow.
    other.hide();

    // 祝日データの更新 in front of both, and a modal dialog in front of all,
    // even when a tool window is raised under it.
    Mainform->findChild<QAction*>(QStringLiteral("HolidayData1"))->trigger();
    auto* holidayData = Mainform->findChild<QWidget*>(QStringLiteral("HolidayDataDialog"));
    ASSERT_NE(holidayData, nullptr);
    ASSERT_TRUE(Desktop::WaitUntilShown(holidayData));
    EXPECT_TRUE(Desktop::WaitFor([&] { return Level(holidayData) > Level(breakdown) && Level(holidayData) > Level(calendar); }));
    holidayData->hide();
    bool asked = false;
    Desktop::WhenModalShows([&](QWidget* modal) {
        asked = true;
        EXPECT_EQ(modal->objectName(), QStringLiteral("IcsExportDialog"));
        EXPECT_EQ(Desktop::Stacking().last(), modal->winId()) << "the modal dialog is not the topmost window";
        for (QWidget* tool : {breakdown, calendar}) {
            // Raises the tool window from outside Qt, so the check shows whether the modal dialog
            // keeps its place on top against such a request.
            Desktop::Run(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), Id(tool)});
            Desktop::WaitFor([] { return false; }, 200);  // the window manager's restacking
            EXPECT_EQ(Desktop::Stacking().last(), modal->winId()) << tool->objectName().toStdString() << " covers the modal dialog";
        }
        Desktop::Key(QStringLiteral("Escape"));
    });
    // Queued, so this call returns at once and the click runs from the event loop. A direct click
    // would hold the test here for as long as the modal dialog stayed open.
    QMetaObject::invokeMethod(calendar->findChild<QPushButton*>(QStringLiteral("IcsButton")), &QPushButton::click, Qt::QueuedConnection);
    // Before the dialog opens there is no modal widget either, so the second condition alone would
    // hold at once. The wait also keeps asked alive while the handler refers to it.
    EXPECT_TRUE(Desktop::WaitFor([&] { return asked && !QApplication::activeModalWidget(); }, 15000));
}

TEST_F(HelpAndDialogs, EnterPressesTheFocusedButtonAndFocusReturnsAfterClosures)
{
    // 除外曜日設定: Saturday ticked, the focus on OK, Enter.
    Mainform->Action(MainCommand::Weekdays)->trigger();
    ASSERT_TRUE(Desktop::WaitUntilShown(iSetForm));
    Desktop::Activate(iSetForm);
    // The click flips whatever state the box has, so the test compares with the old value instead
    // of expecting a tick.
    const bool saturday = Settings().SettingFlags.IsWeekdayExcluded(7);
    Desktop::Click(iSetForm->CheckBoxes[7]);
    // The click left the focus on the check box. It is moved without pressing the button, so that
    // Return is what applies the setting.
    iSetForm->Button1->setFocus(Qt::TabFocusReason);
    Desktop::Key(QStringLiteral("Return"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return Settings().SettingFlags.IsWeekdayExcluded(7) != saturday; }))
        << "Enter on OK did not apply the weekdays";

    // 定休日追加: the focus on 追加, Enter adds; then back to 個別除外日設定.
    Mainform->Action(MainCommand::Dates)->trigger();
    ASSERT_TRUE(Desktop::WaitUntilShown(kSetForm));
    Desktop::Activate(kSetForm);
    const int before = Settings().ExcludedCount;
    bool told = false;
    Desktop::WhenModalShows([&](QWidget* modal) {
        auto* closures = qobject_cast<ClosureDialog*>(modal);
        ASSERT_NE(closures, nullptr);
        closures->AddButton->setFocus(Qt::TabFocusReason);
        // Enter on AddButton brings up a second modal window, so its handler is registered inside
        // the first one and before that key is sent.
        Desktop::WhenModalShows([&](QWidget*) {
            told = true;
            Desktop::Key(QStringLiteral("Return"));
        });
        Desktop::Key(QStringLiteral("Return"));
        // No Escape is sent to closures: it has to close by itself once the message is answered.
        Desktop::WaitFor([&] { return told && !closures->isVisible(); }, 10000);
    });
    Desktop::Click(kSetForm->Button6);
    EXPECT_TRUE(Desktop::WaitFor([&] { return told && !QApplication::activeModalWidget(); }, 15000));
    EXPECT_GT(Settings().ExcludedCount, before) << "Enter on 追加 added nothing";
    EXPECT_TRUE(Desktop::WaitFor([] { return kSetForm->isActiveWindow(); })) << "the focus did not return to 個別除外日設定";
}

// What the keyboard alone reaches: 内訳's buttons past its table, the list
// dialog in the order of its layout and its access keys, Enter on a check
// box of 除外曜日設定, a day of 年間カレンダー, and a page of the help's
// contents.
TEST_F(HelpAndDialogs, TheKeyboardReachesWhatTheWindowsOffer)
{
    // Gives an empty name when no widget has the focus, so it can be polled while the focus is
    // moving.
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

    // 内訳: Tab and Ctrl+Tab leave the table.
    Mainform->DateTimePicker2->SetDay(Mainform->DateTimePicker1->Day() + 20);
    Desktop::Click(ToolButton("ToolButton5"));
    Desktop::Click(ToolButton("ToolButton10"));
    BreakdownWindow* breakdown = Mainform->Breakdown();
    ASSERT_TRUE(Desktop::WaitUntilShown(breakdown));
    Desktop::Activate(breakdown);
    for (const char* chord : {"Tab", "ctrl+Tab"}) {
        // The first chord moves the focus to CopyButton, so the table needs it back before the
        // second is tried.
        breakdown->DayTable->setFocus(Qt::TabFocusReason);
        Desktop::Key(QString::fromLatin1(chord));
        EXPECT_TRUE(Desktop::WaitFor([&] { return focused() == QStringLiteral("CopyButton"); }))
            << chord << " left the focus on " << focused().toStdString();
    }
    Desktop::Key(QStringLiteral("alt+x"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return !breakdown->isVisible(); })) << "Alt+X is 閉じる";

    // 個別除外日設定: Tab follows the layout; Alt+X closes.
    Mainform->Action(MainCommand::Dates)->trigger();
    ASSERT_TRUE(Desktop::WaitUntilShown(kSetForm));
    Desktop::Activate(kSetForm);
    kSetForm->ListBox1->setFocus(Qt::TabFocusReason);
    QStringList visited{focused()};
    for (int i = 0; i < 5; ++i) {
        const QString before = focused();
        Desktop::Key(QStringLiteral("Tab"));
        // The key takes effect later, and reading at once could record the old name twice. If the
        // focus does not move, the wait runs out and the repeated name shows up in the comparison.
        Desktop::WaitFor([&] { return focused() != before; });
        visited << focused();
    }
    // The starting widget and five Tabs make six names, in the order of the layout and not of the
    // button numbers.
    EXPECT_EQ(visited, (QStringList{"ListBox1", "Button1", "Button5", "Button2", "Button4", "Button3"}));
    Desktop::Key(QStringLiteral("alt+x"));
    EXPECT_TRUE(Desktop::WaitFor([] { return !kSetForm->isVisible(); })) << "Alt+X is 閉じる";

    // 除外曜日設定: Enter on a check box is OK.
    Mainform->Action(MainCommand::Weekdays)->trigger();
    ASSERT_TRUE(Desktop::WaitUntilShown(iSetForm));
    Desktop::Activate(iSetForm);
    const bool monday = Settings().SettingFlags.IsWeekdayExcluded(2);
    // The click both flips Monday, weekday 2, and leaves the focus on the box, where Return is
    // then pressed.
    Desktop::Click(iSetForm->CheckBoxes[2]);
    Desktop::Key(QStringLiteral("Return"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return Settings().SettingFlags.IsWeekdayExcluded(2) != monday && !iSetForm->isVisible(); }))
        << "Enter on a check box did not apply the weekdays";

    // 年間カレンダー: Tab into the first month, Right to its 2nd, Enter lists it.
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 3, 10));
    Desktop::Activate(Mainform);
    Desktop::Key(QStringLiteral("alt+f"));
    Desktop::Key(QStringLiteral("y"));
    auto* calendar = Mainform->findChild<YearCalendarWindow*>(QStringLiteral("YearCalendarWindow"));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(Desktop::WaitUntilShown(calendar));
    Desktop::Activate(calendar);
    calendar->TitleEdit->setFocus(Qt::TabFocusReason);
    Desktop::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return QApplication::focusWidget() == calendar->Grid(0); })) << focused().toStdString();
    // The sheet's first day plus one is the day that a single Right has to reach.
    const DaySerial second = calendar->Grid(0)->Sheet().days.front().day + 1;
    Desktop::Key(QStringLiteral("Right"));
    Desktop::Key(QStringLiteral("Return"));
    EXPECT_TRUE(Desktop::WaitFor([&] {
        // Held in a local so that begin() and end() come from the same list.
        const auto dates = Settings().Dates();
        return std::any_of(dates.begin(), dates.end(), [&](TDateTime d) { return DayOf(d) == second; });
    })) << "Enter on the month's 2nd did not list it";
    calendar->hide();

    // ヘルプ: Down in the contents opens the next page.
    ASSERT_TRUE(F1Shows(Mainform, QStringLiteral("index.html")));
    HelpWindow* help = ExistingHelpWindow();
    Desktop::Activate(help);
    help->ContentsList->setFocus(Qt::TabFocusReason);
    help->ContentsList->setCurrentRow(0);
    // Read from the second entry itself, so the check does not depend on which page the contents
    // list there.
    const QString next = help->ContentsList->item(1)->data(Qt::UserRole).toString();
    Desktop::Key(QStringLiteral("Down"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return help->CurrentPage() == next; })) << help->CurrentPage().toStdString();
}

TEST_F(HelpAndDialogs, DialogsOfferOnlyTheirCloseBoxAndBelongToTheMainWindow)
{
    // From the menu: each dialog opens over the tool bar.
    for (MainCommand command : {MainCommand::Weekdays, MainCommand::Dates, MainCommand::Breakdown})
        Mainform->Action(command)->trigger();
    QList<QWidget*> dialogs{iSetForm, kSetForm, Mainform->Breakdown()};
    for (QWidget* dialog : dialogs) {
        ASSERT_TRUE(Desktop::WaitUntilShown(dialog)) << dialog->objectName().toStdString();
        const QString properties =
            Desktop::Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Id(dialog), QStringLiteral("_MOTIF_WM_HINTS"),
                                                   QStringLiteral("WM_TRANSIENT_FOR"), QStringLiteral("_NET_WM_WINDOW_TYPE")});
        // Carries the xprop output along with the dialog's name, so a failed bit check shows the
        // raw values.
        const std::string name = dialog->objectName().toStdString() + "\n" + properties.toStdString();
        // The Motif hints, which the window managers read for the frame's
        // buttons: flags, functions, decorations.
        static const QRegularExpression motif(QStringLiteral("_MOTIF_WM_HINTS\\(\\w+\\) = (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)"));
        const QRegularExpressionMatch hints = motif.match(properties);
        ASSERT_TRUE(hints.hasMatch()) << name;
        // With base 16, toUInt accepts the 0x prefix that the pattern captures.
        const uint functions = hints.captured(2).toUInt(nullptr, 16), decorations = hints.captured(3).toUInt(nullptr, 16);
        enum : uint { FuncAll = 1, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32 };
        enum : uint { DecorAll = 1, DecorTitle = 8, DecorMinimize = 32, DecorMaximize = 64 };
        // The ALL bit must be clear because it reverses the others into exceptions. For example,
        // functions 0x24 is 32 + 4: it has no bit in common with 1 + 8 + 16 and contains close,
        // 32. With 0x2c the minimize bit, 8, would fail.
        EXPECT_EQ(functions & (FuncAll | FuncMinimize | FuncMaximize), 0u) << name;
        EXPECT_NE(functions & FuncClose, 0u) << name;
        EXPECT_EQ(decorations & (DecorAll | DecorMinimize | DecorMaximize), 0u) << name;
        EXPECT_NE(decorations & DecorTitle, 0u) << name;
        // The equals sign ties the match to the first type in the list, the one preferred over any
        // that follow it.
        EXPECT_TRUE(properties.contains(QStringLiteral("= _NET_WM_WINDOW_TYPE_DIALOG"))) << name;
        // Being transient for the main window is what lets the window manager keep the dialog
        // above it.
        EXPECT_TRUE(properties.contains(QStringLiteral("WM_TRANSIENT_FOR(WINDOW): window id # %1").arg(Id(Mainform)))) << name;
    }
}

}  // namespace

/*
 * Checks that the program can be used by keyboard and screen reader: accessible names, Tab order,
 * access keys and Escape. The helpers open the windows, collect their controls from the live
 * widget tree and follow the focus as Tab is pressed. The tests work on the program's own global
 * windows, such as Mainform and kSetForm, and several windows exist only once their command has
 * run, so they trigger it before looking a window up by objectName.
 */
#include "app/About.h"
#include "app/main.h"
#include "widgets/DatePicker.h"
#include "dialogs/ClosureDialog.h"
#include "dialogs/DayInF.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/IcsExport.h"
#include "dialogs/IcsImport.h"
#include "widgets/DialogFrame.h"
#include "dialogs/ISetF.h"
#include "dialogs/kSetF.h"
#include "dialogs/BreakdownWindow.h"
#include "widgets/UniformRowTable.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QSet>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include "widgets/ListBox.h"

namespace {

// The helpers walk the widgets that exist at run time, so a control added to one of these windows
// is checked without being listed here.
class AccessibilityTest : public GuiTest {
protected:
    // Every window of the program, shown: those made on first use, the
    // modal ones and the pickers' drop-down calendars included.
    static QList<QWidget*> Windows()
    {
        // Triggering the command is what creates these windows; before that there is nothing to
        // find among the top-level widgets.
        for (MainCommand command : {MainCommand::Breakdown, MainCommand::DateAfter, MainCommand::YearCalendar, MainCommand::Help})
            Mainform->Action(command)->trigger();
        Mainform->findChild<QAction*>("HolidayData1")->trigger();
        (new IcsExportDialog(QStringLiteral("ゼンダリ 2009年"), Mainform))->show();
        (new IcsImportDialog(2009, 2009, Mainform))->show();
        // show() returns at once, even for a dialog that the program runs with exec(), so all of
        // them can be open together.
        for (QWidget* dialog : {static_cast<QWidget*>(AboutBox), static_cast<QWidget*>(kSetForm),
                                static_cast<QWidget*>(iSetForm), static_cast<QWidget*>(DayInputForm),
                                static_cast<QWidget*>(kSetForm->ClosureForm), static_cast<QWidget*>(Mainform)})
            dialog->show();
        // The help window is put in directly, because the loop below takes only Mainform and
        // windows whose outermost owner is Mainform.
        QList<QWidget*> windows{ExistingHelpWindow()};
        for (QWidget* window : QApplication::topLevelWidgets())
            if ((window == Mainform || OutermostOwner(*window) == Mainform) && !qobject_cast<QMenu*>(window))
                windows << window;
        // findChildren goes down through dialogs parented to Mainform as well, so the calendars of
        // their pickers are included.
        for (DatePicker* picker : Mainform->findChildren<DatePicker*>()) windows << picker->Calendar()->window();
        return windows;
    }

    static QString AccessibleName(QWidget* widget)
    {
        // Qt may have no accessible interface for a widget. The empty string then fails the name
        // checks instead of crashing on a null pointer.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }

    // The controls a user reaches by Tab or by the pointer, each window's own.
    static QList<QWidget*> Controls(QWidget* window)
    {
        QList<QWidget*> controls;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->window() != window) continue;  // the calendar's drop-down is a window of its own
            // TabFocus is one bit of the policy, also set in StrongFocus and WheelFocus; a widget
            // with ClickFocus alone is not counted.
            const bool focusable = widget->focusPolicy() & Qt::TabFocus;
            // A tool button that shows an action counts even when Tab skips it, since the pointer
            // still reaches it.
            const auto* tool = qobject_cast<QToolButton*>(widget);
            const bool button = tool && tool->defaultAction();
            // A control's inner editor speaks through the control.
            const bool inner = widget->parentWidget() && widget->parentWidget()->focusProxy() == widget;
            if ((focusable || button) && !inner) controls << widget;
        }
        return controls;
    }

    // The controls that Tab visits from `first`, in order, until it comes back.
    static QStringList TabOrder(QWidget* window, QWidget* first)
    {
        window->show();
        // Qt gives the keyboard focus only to a widget in the active window, so this must come
        // before setFocus.
        QApplication::setActiveWindow(window);
        first->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // The bound ends a chain that never returns to the first control. The longest order
        // expected below has 10 names, so 12 steps do not cut it short.
        for (int i = 0; i < 12; ++i) {
            QWidget* focused = QApplication::focusWidget();
            while (focused && focused->objectName().isEmpty()) focused = focused->parentWidget();
            // At i = 0 the focus is on the first control itself, so coming back to it counts as
            // the end only from the second step on.
            if (!focused || (i > 0 && focused == first)) break;
            visited << focused->objectName();
            // The key goes to the widget that really has the focus, as the loop above may have
            // climbed from it to a named parent.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return visited;
    }
};

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName)
{
    const QList<QWidget*> windows = Windows();
    QStringList names;
    for (QWidget* window : windows) names << window->objectName();
    for (const char* name : {"Mainform", "AboutBox", "kSetForm", "iSetForm", "DayInputForm", "ClosureDialog", "BreakdownWindow",
                             "DateAfterForm", "YearCalendarWindow", "HelpWindow", "HolidayDataDialog", "IcsExportDialog",
                             "IcsImportDialog"})
        EXPECT_TRUE(names.contains(name)) << name << " in " << names.join(' ').toStdString();
    for (QWidget* window : windows) {
        const QList<QWidget*> controls = Controls(window);
        // Without this, a window in which no control was found would pass the loop below
        // unchecked.
        EXPECT_FALSE(controls.isEmpty()) << window->objectName().toStdString();
        if (window == Mainform) {
            // The 7 matches the tool buttons listed in the next test; they would be lost if
            // Controls looked at Tab focus alone.
            EXPECT_GE(controls.size(), 5 + 7) << "the tool buttons are controls too";
        }
        for (QWidget* control : controls)
            EXPECT_FALSE(AccessibleName(control).isEmpty())
                << window->objectName().toStdString() << '/' << control->objectName().toStdString() << " ("
                << control->metaObject()->className() << ')';
    }
}

// Named as they are made: no window needs to have been shown.
TEST_F(AccessibilityTest, ControlsWithoutTextOfTheirOwnAreNamedInJapanese)
{
    // Both windows are made by their commands, so the lookups below would give null without these
    // two calls.
    Mainform->Action(MainCommand::Breakdown)->trigger();
    Mainform->Action(MainCommand::DateAfter)->trigger();
    auto* breakdown = Mainform->findChild<QWidget*>("BreakdownWindow");
    auto* dateAfter = Mainform->findChild<QWidget*>("DateAfterForm");
    ASSERT_NE(breakdown, nullptr);
    ASSERT_NE(dateAfter, nullptr);
    const struct {
        QWidget* control;
        const char16_t* name;
    } rows[] = {
        {Mainform->DateTimePicker1, u"期間の開始日"},
        {Mainform->DateTimePicker2, u"期間の終了日"},
        {Mainform->Memo1, u"除外日の一覧"},
        {kSetForm->ListBox1, u"個別除外日の一覧"},
        {DayInputForm->DateTimePicker1, u"除外する日付"},
        {AboutBox->findChild<QWidget*>("ProgramIcon"), u"ゼンダリのアイコン"},
        {dateAfter->findChild<QWidget*>("DateTimePicker1"), u"開始日"},
        {dateAfter->findChild<QWidget*>("DaysBox"), u"日数"},
        {kSetForm->ClosureForm->findChild<QWidget*>("FromMonth"), u"期間の開始月"},
        {kSetForm->ClosureForm->findChild<QWidget*>("FromDay"), u"期間の開始日"},
        {kSetForm->ClosureForm->findChild<QWidget*>("ToMonth"), u"期間の終了月"},
        {kSetForm->ClosureForm->findChild<QWidget*>("ToDay"), u"期間の終了日"},
        {kSetForm->ClosureForm->findChild<QWidget*>("FirstYear"), u"最初の年"},
        {kSetForm->ClosureForm->findChild<QWidget*>("LastYear"), u"最後の年"},
        {breakdown->findChild<QWidget*>("DayTable"), u"除外した日の内訳"},
        {Mainform->findChild<QWidget*>("ToolButton1"), u"終了"},
        {Mainform->findChild<QWidget*>("ToolButton3"), u"開く"},
        {Mainform->findChild<QWidget*>("ToolButton4"), u"上書き保存"},
        {Mainform->findChild<QWidget*>("ToolButton5"), u"計算実行"},
        {Mainform->findChild<QWidget*>("ToolButton8"), u"除外曜日設定"},
        {Mainform->findChild<QWidget*>("ToolButton9"), u"個別除外日設定"},
        {Mainform->findChild<QWidget*>("ToolButton2"), u"ヘルプ"},
    };
    for (const auto& row : rows) {
        // findChild gives null when no child has that objectName, so a renamed control stops the
        // test here.
        ASSERT_NE(row.control, nullptr);
        EXPECT_EQ(AccessibleName(row.control), QString::fromUtf16(row.name)) << row.control->objectName().toStdString();
        // The editor inside a picker or a number box speaks the same name.
        if (QWidget* editor = row.control->findChild<QWidget*>("qt_spinbox_lineedit")) {
            // Qt itself gives this objectName to the line edit inside its spin boxes and date
            // editors, and the focus can be reported from there. Rows without such an editor skip
            // the check.
            EXPECT_EQ(AccessibleName(editor), QString::fromUtf16(row.name)) << row.control->objectName().toStdString();
        }
    }
    // These controls need a description besides the name. Only its presence is checked, not its
    // wording.
    for (QWidget* described : {static_cast<QWidget*>(Mainform->DateTimePicker1), static_cast<QWidget*>(Mainform->DateTimePicker2),
                               static_cast<QWidget*>(Mainform->Memo1), static_cast<QWidget*>(kSetForm->ListBox1),
                               dateAfter->findChild<QWidget*>("DaysBox"), breakdown->findChild<QWidget*>("DayTable")})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(described)->text(QAccessible::Description).isEmpty())
            << described->objectName().toStdString();
    // The objectNames stay the control names.
    EXPECT_EQ(Mainform->DateTimePicker1->objectName(), "DateTimePicker1");
}

TEST_F(AccessibilityTest, TheResultIsReadAsShownAfterEachCount)
{
    EXPECT_EQ(AccessibleName(Mainform->Label2), QStringLiteral("結果："));
    Mainform->DateTimePicker2->SetDay(Today + 27);
    Mainform->Calculate();
    // Only the start is compared, because more text may follow the day count.
    EXPECT_TRUE(AccessibleName(Mainform->Label2).startsWith(QStringLiteral("結果：あと27日")));
    // The name has to follow the label's text: one set once and left fixed would still read as the
    // empty result of the first check.
    EXPECT_EQ(AccessibleName(Mainform->Label2), Mainform->Label2->text());
}

TEST_F(AccessibilityTest, TabVisitsTheControlsInTheDesignedOrder)
{
    EXPECT_EQ(TabOrder(Mainform, Mainform->DateTimePicker1), (QStringList{"DateTimePicker1", "DateTimePicker2", "Memo1"}));
    // CheckBoxes is indexed from 1, so element 1 is CheckBox1.
    EXPECT_EQ(TabOrder(iSetForm, iSetForm->CheckBoxes[1]),
              (QStringList{"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7",
                           "CheckBox8", "Button1", "Button2"}));  // CheckBox9 is off while CheckBox8 is
    // The order does not follow the button numbers: Button5 comes second among the buttons, and
    // Button4 before Button3.
    EXPECT_EQ(TabOrder(kSetForm, kSetForm->ListBox1),
              (QStringList{"ListBox1", "Button1", "Button5", "Button2", "Button4", "Button3", "Button6", "Button7"}));
    // With a single stop, Tab leads straight back to it and the walk ends after one name.
    EXPECT_EQ(TabOrder(AboutBox, AboutBox->OKButton), (QStringList{"OKButton"}));
    // exec() does not return until the dialog closes, so the order has to be checked while its
    // event loop is running.
    WhileModal([] { DayInputForm->exec(); },
               [&] {
                   EXPECT_EQ(TabOrder(DayInputForm, DayInputForm->DateTimePicker1),
                             (QStringList{"DateTimePicker1", "Button1", "Button2"}));
               });
}

// Tab and Ctrl+Tab leave 内訳's table for its buttons; the arrows stay in it.
TEST_F(AccessibilityTest, TabLeavesTheBreakdownTable)
{
    Mainform->DateTimePicker2->SetDay(Today + 27);
    Mainform->Calculate();
    Mainform->ShowBreakdown();
    BreakdownWindow* breakdown = Mainform->Breakdown();
    EXPECT_EQ(TabOrder(breakdown, breakdown->DayTable),
              (QStringList{"DayTable", "CopyButton", "SaveButton", "IcsButton", "CloseButton"}));
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        // The previous pass moved the focus to CopyButton, so each pass has to start again from
        // the table.
        breakdown->DayTable->setFocus(Qt::TabFocusReason);
        QTest::keyClick(breakdown->DayTable, Qt::Key_Tab, modifiers);
        EXPECT_EQ(QApplication::focusWidget(), breakdown->CopyButton) << int(modifiers);
    }
}

// Every button of these windows has an access key of its own: a marked
// letter, or where the button is too narrow for one, a shortcut its tool
// tip names.
TEST_F(AccessibilityTest, ButtonsHaveAccessKeys)
{
    // These calls bring up the list, breakdown and calendar windows. ClosureDialog is only looked
    // up, since its buttons can be read without showing it.
    Mainform->ShowListForm();
    Mainform->ShowBreakdown();
    Mainform->ShowYearCalendar();
    for (QWidget* window : std::initializer_list<QWidget*>{kSetForm, Mainform->Breakdown(),
                                                          Mainform->findChild<QWidget*>(QStringLiteral("YearCalendarWindow")),
                                                          Mainform->findChild<QWidget*>(QStringLiteral("ClosureDialog"))}) {
        ASSERT_NE(window, nullptr);
        // A new set for each window: a key has to be unique within its window, and two windows may
        // use the same letter.
        QSet<QString> keys;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            // findChildren also returns buttons of dialogs owned by this window; their keys belong
            // to another set.
            if (button->window() != window) continue;
            // The letter after & gives the key: a text with &S yields Alt+S, and a text without a
            // marked letter yields an empty sequence.
            QKeySequence key = QKeySequence::mnemonic(button->text());
            if (key.isEmpty()) {
                key = button->shortcut();
                EXPECT_TRUE(button->toolTip().contains(key.toString())) << button->objectName().toStdString();
            }
            EXPECT_FALSE(key.isEmpty()) << window->objectName().toStdString() << " " << button->objectName().toStdString();
            // When two buttons share a key, Qt finds it ambiguous and only moves the focus between
            // them instead of clicking one.
            EXPECT_FALSE(keys.contains(key.toString())) << button->objectName().toStdString();
            keys.insert(key.toString());
        }
    }
}

TEST_F(AccessibilityTest, EscapeClosesEveryDialogWithoutStoring)
{
    ShowModeless(*iSetForm);
    // An unsaved change for Escape to discard; the check on weekday 3 below would fail if closing
    // stored it.
    iSetForm->CheckBoxes[3]->setChecked(true);
    ShowModeless(*kSetForm);
    ShowModeless(*AboutBox);
    for (QWidget* dialog : {static_cast<QWidget*>(iSetForm), static_cast<QWidget*>(kSetForm), static_cast<QWidget*>(AboutBox)}) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
    }
    EXPECT_FALSE(Settings().SettingFlags.IsWeekdayExcluded(3));

    bool closed = false;
    // exec() blocks, so the key press is queued first. The timer fires once the dialog's event
    // loop runs, and Escape then lets exec() return.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(DayInputForm, Qt::Key_Escape);
        closed = !DayInputForm->isVisible();
    });
    DayInputForm->exec();
    EXPECT_TRUE(closed);
    // Leaving the dialog with Escape must not add its date to the excluded days.
    EXPECT_EQ(Settings().ExcludedCount, 0);
}

}  // namespace

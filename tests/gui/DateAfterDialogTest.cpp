/*
 * Checks the dialog that finds a date so many days, weeks, months or years before or after a start
 * date. The tests set the start, number, direction, unit, end rule, roll rule and closed-day
 * preset, then read the result, the explanation line and whether the result may be used. Changes
 * in the dialog's own controls take effect at once, while a change in the settings needs a
 * recalculation. The button hands the final, moved date to the main window's second picker. The
 * second fixture reuses the first one's `Open()` and adds a helper that sets the four combo boxes.
 */
#include "app/main.h"
#include "dialogs/DateAfterDialog.h"
#include "count/DueDate.h"
#include "settings/ClosedDaysPreset.h"
#include "settings/Wording.h"
#include "widgets/DatePicker.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cstdlib>

namespace {

class DateAfterDialogTest : public GuiTest {
protected:
    DateAfterDialog* Open()
    {
        Find<QAction>(Mainform, "D1")->trigger();
        // The dialog is looked up by type and object name, so both must match; nullptr means that
        // none was found.
        return Mainform->findChild<DateAfterDialog*>("DateAfterForm");
    }
};

TEST_F(DateAfterDialogTest, StartsAtTheFirstPickerAndFollowsTheNumberAsTyped)
{
    Settings().SettingFlags.SetWeekdayExcluded(1, true);
    Settings().SettingFlags.SetWeekdayExcluded(7, true);
    Settings().SettingFlags.SetHolidaysExcluded(true);
    Mainform->DateTimePicker1->SetDay(EncodeDate(2026, 1, 1));
    DateAfterDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("日付を求める"));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);  // a tool window: above the main window only
    EXPECT_EQ(dialog->StartPicker->Day(), EncodeDate(2026, 1, 1));

    struct Row { int days; bool back; QString result; };
    // The start day is not counted. From Thursday 1 January 2026, six counted days are 2, 5, 6, 7,
    // 8 and 9 January; the seventh skips 10 to 12 and lands on the 13th. Zero gives the start
    // itself, even though it is a holiday.
    const Row rows[] = {
        {1, false, QStringLiteral("2026/01/02（金）")},
        {6, false, QStringLiteral("2026/01/09（金）")},
        {7, false, QStringLiteral("2026/01/13（火）")},  // past the weekend and 成人の日
        {0, false, QStringLiteral("2026/01/01（木）")},
        {1, true, QStringLiteral("2025/12/31（水）")},
    };
    for (const Row& r : rows) {
        dialog->DaysBox->setValue(r.days);
        dialog->DirectionBox->setCurrentIndex(r.back ? 1 : 0);
        EXPECT_EQ(dialog->ResultLabel->text(), r.result) << r.days;
    }
    // The last row left the direction at 前, so it is turned back before the 6 days are used.
    dialog->DirectionBox->setCurrentIndex(0);

    dialog->DaysBox->setValue(6);
    dialog->UseButton->click();
    EXPECT_EQ(Mainform->DateTimePicker2->Day(), EncodeDate(2026, 1, 9));
}

TEST_F(DateAfterDialogTest, ImpossibleResultsAreSaidAndCannotBeUsed)
{
    // With all seven weekdays excluded no day can ever count, so the search must end with a
    // message and not run on.
    for (int w = 1; w <= 7; ++w) Settings().SettingFlags.SetWeekdayExcluded(w, true);
    DateAfterDialog* dialog = Open();
    EXPECT_EQ(dialog->ResultLabel->text(), QStringLiteral("数える日がありません"));
    EXPECT_FALSE(dialog->UseButton->isEnabled());

    // Only Wednesdays count now. After 20 December 9999 there are two left, the 22nd and the 29th,
    // so five cannot be reached.
    Settings().SettingFlags.SetWeekdayExcluded(4, false);
    dialog->StartPicker->SetDay(EncodeDate(9999, 12, 20));
    dialog->DaysBox->setValue(5);
    EXPECT_EQ(dialog->ResultLabel->text(), QStringLiteral("9999年を超えます"));
    EXPECT_FALSE(dialog->UseButton->isEnabled());
    const DaySerial before = Mainform->DateTimePicker2->Day();
    // Clicking a disabled button does nothing in Qt, so the picker has to keep its day.
    dialog->UseButton->click();
    EXPECT_EQ(Mainform->DateTimePicker2->Day(), before);
}

// The direction is a choice of its own: the number never has a sign, a sign
// typed in front sets the direction, the arrows change only how far, and the
// explanation line says which way.
TEST_F(DateAfterDialogTest, TheDirectionIsAChoiceThatATypedSignSets)
{
    DateAfterDialog* dialog = Open();
    dialog->StartPicker->SetDay(EncodeDate(2026, 1, 1));
    EXPECT_EQ(dialog->DaysBox->minimum(), 0);
    struct Typed { int direction; const char* text; int value; int directionAfter; };
    // Each row gives the direction before, the text, and the value and direction after. Text
    // without a sign keeps the direction, + turns it to 後 and - to 前. Full-width signs and digits
    // and a leading space are accepted as well.
    const Typed typed[] = {{1, "5", 5, 1}, {0, "5", 5, 0}, {1, "+5", 5, 0}, {0, "-5", 5, 1}, {0, "－7", 7, 1}, {1, " ＋7", 7, 0}};
    // The spin box's inner line edit is used because `setValue` would bypass the reading of the
    // text.
    auto* edit = dialog->DaysBox->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    for (const Typed& t : typed) {
        dialog->DirectionBox->setCurrentIndex(t.direction);
        edit->selectAll();
        edit->insert(QString::fromUtf8(t.text));
        // Makes the spin box take in the typed text now, before its value is read.
        dialog->DaysBox->interpretText();
        EXPECT_EQ(dialog->DaysBox->value(), t.value) << t.text;
        EXPECT_EQ(dialog->DaysBox->text(), QString::number(t.value)) << t.text;
        EXPECT_EQ(dialog->DirectionBox->currentIndex(), t.directionAfter) << t.text;
    }
    // The arrows go further or nearer the same way and stop at 0.
    dialog->UnitBox->setCurrentIndex(int(StepUnit::Days));
    // With 前 chosen, stepping up goes further back: from 3 to 4 days before 1 January 2026, which
    // is 28 December 2025.
    dialog->DirectionBox->setCurrentIndex(1);
    dialog->DaysBox->setValue(3);
    dialog->DaysBox->stepUp();
    EXPECT_EQ(dialog->DaysBox->value(), 4);
    EXPECT_EQ(dialog->ResultLabel->text(), QStringLiteral("2025/12/28（日）"));
    EXPECT_EQ(dialog->ReasonLabel->text(), QStringLiteral("2026/01/01（木）の4日前"));
    // Six steps down from 4 are two more than needed. The extra ones must neither go below 0 nor
    // flip the direction, which the next step up confirms.
    for (int i = 0; i < 6; ++i) dialog->DaysBox->stepDown();
    EXPECT_EQ(dialog->DaysBox->value(), 0);
    dialog->DaysBox->stepUp();
    EXPECT_EQ(dialog->DirectionBox->currentText(), QStringLiteral("前"));
    EXPECT_EQ(dialog->DaysUnit->text(), QStringLiteral("日"));
    // Reopened, it starts at 後 again, the number kept.
    dialog->hide();
    Find<QAction>(Mainform, "D1")->trigger();
    EXPECT_EQ(dialog->DirectionBox->currentText(), QStringLiteral("後"));
    EXPECT_EQ(dialog->DaysBox->value(), 1);
}

}  // namespace

namespace {

class DueDateInTheDialog : public DateAfterDialogTest {
protected:
    // `end`: 0 the same day, 1 the month's end, 2 the period's last day.
    void Choose(DateAfterDialog* dialog, StepUnit unit, int end, RollRule roll, ClosedDaysPreset preset)
    {
        // These three boxes are set by position. For the unit and the roll rule the order of the
        // entries therefore has to match the order of the enums.
        dialog->UnitBox->setCurrentIndex(int(unit));
        dialog->EndBox->setCurrentIndex(end);
        dialog->RollBox->setCurrentIndex(int(roll));
        // This box is searched by the preset stored with each entry, so its order is free. A
        // preset without an entry gives -1, which clears the selection.
        dialog->ClosedBox->setCurrentIndex(dialog->ClosedBox->findData(int(preset)));
    }
};

// No weekday or holiday is excluded in the settings here, so the closed days in these rows come
// from the preset alone. That is why a Sunday stays as the result when the preset is None.
TEST_F(DueDateInTheDialog, MonthsMonthEndsAndRollsSayWhichDayMovedAndWhy)
{
    DateAfterDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    struct Row {
        const char* name;
        DaySerial start;
        int n;
        StepUnit unit;
        int end;
        RollRule roll;
        ClosedDaysPreset preset;
        const char16_t* result;
        const char16_t* reason;
        const char16_t* unitWords;
    };
    using enum StepUnit;
    const auto banks = ClosedDaysPreset::Banks, admin = ClosedDaysPreset::Administrative, none = ClosedDaysPreset::None;
    // Months are added first, then the day is fixed, and only then rolled. 31 January 2027 plus a
    // month, at the month's end, is Sunday 28 February; the preceding business day is Friday the
    // 26th. 10 January 2027 is a Sunday and the 11th a holiday, so following gives the 12th. 31
    // December 2026 is closed for banks, and the next open day, 4 January, lies in another month,
    // so the modified rule goes back to the 30th. A period after 29 January starts on the 30th;
    // three months later it ends the day before 30 April.
    const Row rows[] = {
        {"翌月末払い, 前営業日", EncodeDate(2027, 1, 31), 1, Months, 1, RollRule::Preceding, banks, u"2027/02/26（金）",
         u"2027/01/31（日）の1か月後の月末\n2027/02/28（日）は休日のため 2027/02/26（金）\n（前営業日）", u"か月後"},
        {"翌月10日払い, 翌営業日", EncodeDate(2026, 12, 10), 1, Months, 0, RollRule::Following, banks, u"2027/01/12（火）",
         u"2026/12/10（木）の1か月後\n2027/01/10（日）は休日のため 2027/01/12（火）\n（翌営業日）", u"か月後"},
        {"年末, 月をまたぐ場合は前営業日", EncodeDate(2026, 11, 30), 1, Months, 1, RollRule::ModifiedFollowing, banks,
         u"2026/12/30（水）", u"2026/11/30（月）の1か月後の月末\n2026/12/31（木）は休日のため 2026/12/30（水）\n（翌営業日は月をまたぐため前営業日）", u"か月後"},
        {"期限, 行政機関の休日", EncodeDate(2026, 1, 31), 1, Months, 0, RollRule::Following, admin, u"2026/03/02（月）",
         u"2026/01/31（土）の1か月後\n2026/02/28（土）は休日のため 2026/03/02（月）\n（翌営業日）", u"か月後"},
        {"そのまま", EncodeDate(2027, 1, 31), 1, Months, 1, RollRule::None, banks, u"2027/02/28（日）", u"2027/01/31（日）の1か月後の月末", u"か月後"},
        {"no preset: Sunday counts", EncodeDate(2027, 1, 31), 1, Months, 1, RollRule::Preceding, none, u"2027/02/28（日）",
         u"2027/01/31（日）の1か月後の月末", u"か月後"},
        {"a year back from 2/29", EncodeDate(2024, 2, 29), -1, Years, 0, RollRule::None, none, u"2023/02/28（火）", u"2024/02/29（木）の1年前", u"年前"},
        {"weeks", EncodeDate(2026, 12, 15), 2, Weeks, 0, RollRule::Following, admin, u"2027/01/04（月）",
         u"2026/12/15（火）の2週後\n2026/12/29（火）は休日のため 2027/01/04（月）\n（翌営業日）", u"週後"},
        {"営業日 with a preset", EncodeDate(2026, 12, 30), 1, CountedDays, 1, RollRule::None, banks, u"2027/01/04（月）",
         u"2026/12/30（水）の1営業日後", u"日後"},
        // 期間の満了日: the start date is the event day, the period starts the next day.
        {"期間, 月末に始まる", EncodeDate(2027, 2, 28), 1, Months, 2, RollRule::None, none, u"2027/03/31（水）",
         u"2027/03/01（月）に始まる期間は 2027/03/31（水）に満了", u"か月後"},
        {"期間, 第142条", EncodeDate(2027, 4, 30), 3, Months, 2, RollRule::Following, admin, u"2027/08/02（月）",
         u"2027/05/01（土）に始まる期間は 2027/07/31（土）に満了\n2027/07/31（土）は休日のため 2027/08/02（月）\n（民法第142条により延長）",
         u"か月後"},
        {"期間, 応当日の前日", EncodeDate(2027, 1, 29), 3, Months, 2, RollRule::None, admin, u"2027/04/29（木）",
         u"2027/01/30（土）に始まる期間は 2027/04/29（木）に満了", u"か月後"},
        {"期間, うるう年", EncodeDate(2027, 2, 28), 1, Years, 2, RollRule::None, none, u"2028/02/29（火）",
         u"2027/03/01（月）に始まる期間は 2028/02/29（火）に満了", u"年後"},
        {"期間, 営業日 has no period", EncodeDate(2027, 2, 26), 1, CountedDays, 2, RollRule::None, banks, u"2027/03/01（月）",
         u"2027/02/26（金）の1営業日後", u"日後"},
    };
    for (const Row& r : rows) {
        dialog->StartPicker->SetDay(r.start);
        // The number box holds no sign, so a negative n is split into its size and the direction.
        dialog->DaysBox->setValue(std::abs(r.n));
        dialog->DirectionBox->setCurrentIndex(r.n < 0 ? 1 : 0);
        // A disabled combo box can still be set from code, so the CountedDays rows also show that
        // an end rule left at 1 or 2 is ignored.
        Choose(dialog, r.unit, r.end, r.roll, r.preset);
        EXPECT_EQ(dialog->ResultLabel->text(), QString::fromUtf16(r.result)) << r.name;
        // The second line of the reason appears only when the day was moved; it names the closed
        // day and the rule applied.
        EXPECT_EQ(dialog->ReasonLabel->text(), QString::fromUtf16(r.reason)) << r.name;
        EXPECT_EQ(dialog->DaysUnit->text() + dialog->DirectionBox->currentText(), QString::fromUtf16(r.unitWords)) << r.name;
        EXPECT_EQ(dialog->EndBox->isEnabled(), r.unit != CountedDays) << r.name;
    }
    // A period is not counted back.
    dialog->StartPicker->SetDay(EncodeDate(2027, 1, 29));
    dialog->DaysBox->setValue(3);
    dialog->DirectionBox->setCurrentIndex(1);
    Choose(dialog, Months, 2, RollRule::None, none);
    // The other choices would give a date, so it is the direction alone that is refused here.
    EXPECT_EQ(dialog->ResultLabel->text(), QStringLiteral("期間の満了日は「後」にだけ数えます"));
    EXPECT_FALSE(dialog->UseButton->isEnabled());
    // The moved date is the one the main window takes.
    dialog->DirectionBox->setCurrentIndex(0);
    dialog->StartPicker->SetDay(EncodeDate(2027, 1, 31));
    dialog->DaysBox->setValue(1);
    Choose(dialog, Months, 1, RollRule::Preceding, banks);
    dialog->UseButton->click();
    // The picker gets Friday the 26th, after rolling, not Sunday 28 February.
    EXPECT_EQ(Mainform->DateTimePicker2->Day(), EncodeDate(2027, 2, 26));
}

TEST_F(DueDateInTheDialog, TheSettingsAddToThePresetAndAFullListIsSaid)
{
    DateAfterDialog* dialog = Open();
    dialog->StartPicker->SetDay(EncodeDate(2027, 1, 31));
    dialog->DaysBox->setValue(1);
    Choose(dialog, StepUnit::Months, 1, RollRule::Following, ClosedDaysPreset::Banks);
    // 28 February 2027 is a Sunday, and the next open day is Monday 1 March.
    EXPECT_EQ(dialog->ResultLabel->text(), QStringLiteral("2027/03/01（月）"));
    Settings().SettingFlags.SetWeekdayExcluded(2, true);  // Mondays
    // The dialog is not told of changes in the settings, so it has to be asked to calculate again.
    // With Mondays closed too, the result moves on to the 2nd.
    dialog->Recalculate();
    EXPECT_EQ(dialog->ResultLabel->text(), QStringLiteral("2027/03/02（火）"));

    // A list with no room for the year's end of the banks.
    for (int i = 0; i < MaxExcludedDates; ++i) Settings().AppendDate(EncodeDate(2000, 1, 1) + i);
    dialog->StartPicker->SetDay(EncodeDate(2026, 11, 30));
    dialog->Recalculate();
    // The preset's year-end days need places in the list of dates, and all are taken. The user
    // gets a message instead of a date worked out without those days.
    EXPECT_EQ(dialog->ResultLabel->text(), Wording::ClosedDaysOverfillList());
    EXPECT_FALSE(dialog->UseButton->isEnabled());
    // Without a roll rule the closed days do not matter to a month's end, so the same full list no
    // longer prevents a result.
    Choose(dialog, StepUnit::Months, 1, RollRule::None, ClosedDaysPreset::Banks);
    EXPECT_EQ(dialog->ResultLabel->text(), QStringLiteral("2026/12/31（木）"));
    EXPECT_TRUE(dialog->UseButton->isEnabled());
}

TEST_F(DueDateInTheDialog, TheNewControlsAreNamedAndInTheTabOrder)
{
    DateAfterDialog* dialog = Open();
    const struct {
        QWidget* control;
        const char16_t* name;
    } rows[] = {{dialog->DirectionBox, u"向き"}, {dialog->UnitBox, u"単位"}, {dialog->EndBox, u"着く日"}, {dialog->RollBox, u"休日の場合"}, {dialog->ClosedBox, u"加える休日"}};
    for (const auto& r : rows) EXPECT_EQ(r.control->accessibleName(), QString::fromUtf16(r.name));
    // A label's buddy is the control that gets the focus from the label's shortcut key.
    EXPECT_EQ(dialog->UnitLabel->buddy(), dialog->UnitBox);
    EXPECT_EQ(dialog->RollLabel->buddy(), dialog->RollBox);
    EXPECT_EQ(dialog->ClosedLabel->buddy(), dialog->ClosedBox);
    EXPECT_EQ(dialog->ClosedBox->count(), 3);
    QList<QWidget*> order;
    QWidget* w = dialog->DaysBox;
    // The focus chain is a ring, so the walk stops at nine controls, or after 200 steps if there
    // are fewer.
    for (int step = 0; step < 200 && order.size() < 9; ++step, w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && w->parentWidget() == dialog) order << w;
    // The walk begins at the number box, so the start picker, which comes just before it in the
    // ring, is last.
    const QList<QWidget*> expected{dialog->DaysBox, dialog->DirectionBox, dialog->UnitBox, dialog->EndBox, dialog->RollBox,
                                   dialog->ClosedBox, dialog->UseButton, dialog->CloseButton, dialog->StartPicker};
    EXPECT_EQ(order, expected);
}

}  // namespace

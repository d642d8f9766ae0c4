// 日付を求める with calendar units and rolls, driven from the keyboard on a
// real X server with a window manager.
#include "Desktop.h"
#include "ProgramOnDesktop.h"
#include "app/main.h"
#include "dialogs/DateAfterDialog.h"
#include "dialogs/HelpWindow.h"
#include "widgets/DateDisplay.h"
#include "widgets/DatePicker.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace {

class DueDateOnTheDesktop : public ProgramOnDesktop {};

QString Shown(DaySerial day, const char16_t* weekday)
{
    return DateDisplay::Instance().Shown(DateText::System()).Write(day) + QStringLiteral("（%1）").arg(QString::fromUtf16(weekday));
}

TEST_F(DueDateOnTheDesktop, MonthsAndPrecedingShowTheMovedDateAndTheReason)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 1, 31));
    Mainform->Action(MainCommand::DateAfter)->trigger();
    auto* dialog = Mainform->findChild<DateAfterDialog*>(QStringLiteral("DateAfterForm"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Desktop::WaitUntilShown(dialog));
    Desktop::Activate(dialog);

    // Each choice through its label's access key, as a user without a mouse makes it.
    Desktop::Click(dialog->DaysBox);
    Desktop::Key(QStringLiteral("ctrl+a"));
    Desktop::Type(QStringLiteral("1"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return dialog->DaysBox->value() == 1; }));
    Desktop::Key(QStringLiteral("alt+u"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return dialog->UnitBox->hasFocus(); }));
    for (int i = 0; i < 3; ++i) Desktop::Key(QStringLiteral("Down"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return dialog->UnitBox->currentText() == QStringLiteral("か月"); }));
    Desktop::Key(QStringLiteral("alt+e"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return dialog->EndBox->hasFocus(); }));
    Desktop::Key(QStringLiteral("Down"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return dialog->EndBox->currentText() == QStringLiteral("月末"); }));
    Desktop::Key(QStringLiteral("alt+r"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return dialog->RollBox->hasFocus(); }));
    for (int i = 0; i < 2; ++i) Desktop::Key(QStringLiteral("Down"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return dialog->RollBox->currentText() == QStringLiteral("前営業日"); }));
    Desktop::Key(QStringLiteral("alt+h"));
    ASSERT_TRUE(Desktop::WaitFor([&] { return dialog->ClosedBox->hasFocus(); }));
    for (int i = 0; i < 2; ++i) Desktop::Key(QStringLiteral("Down"));

    // 2027-01-31 + 1 month, the month's end: 2027-02-28, a Sunday, a bank holiday.
    const QString moved = Shown(EncodeDate(2027, 2, 26), u"金");
    EXPECT_TRUE(Desktop::WaitFor([&] { return dialog->ResultLabel->text() == moved; }))
        << dialog->ResultLabel->text().toStdString();
    EXPECT_EQ(dialog->ReasonLabel->text(), Shown(EncodeDate(2027, 1, 31), u"日") + QStringLiteral("の1か月後の月末\n") +
                                               Shown(EncodeDate(2027, 2, 28), u"日") + QStringLiteral("は休日のため ") + moved +
                                               QStringLiteral("\n（前営業日）"));
    EXPECT_TRUE(dialog->ReasonLabel->isVisible());
    Desktop::Screenshot(QStringLiteral("date-after-due"), {dialog});

    // The period's end, extended off a Saturday: four lines of explanation, none cut off.
    dialog->StartPicker->SetDay(EncodeDate(2027, 4, 30));
    dialog->DaysBox->setValue(3);
    dialog->EndBox->setCurrentIndex(2);
    dialog->RollBox->setCurrentIndex(1);
    dialog->ClosedBox->setCurrentIndex(1);
    EXPECT_TRUE(Desktop::WaitFor([&] { return dialog->ResultLabel->text() == Shown(EncodeDate(2027, 8, 2), u"月"); }))
        << dialog->ResultLabel->text().toStdString();
    EXPECT_EQ(dialog->ReasonLabel->text().count('\n'), 2);
    EXPECT_LE(dialog->ReasonLabel->heightForWidth(dialog->ReasonLabel->width()), dialog->ReasonLabel->height());
    EXPECT_LE(dialog->EndBox->sizeHint().width(), dialog->EndBox->width());
    Desktop::Screenshot(QStringLiteral("date-after-period"), {dialog});

    // F1 opens the dialog's own help page.
    Desktop::Key(QStringLiteral("F1"));
    EXPECT_TRUE(Desktop::WaitFor([] {
        return ExistingHelpWindow() && ExistingHelpWindow()->isVisible() &&
               ExistingHelpWindow()->CurrentPage() == QStringLiteral("date-after.html");
    }));
}

// The direction is a choice on screen: a typed sign sets it, ▲ never turns
// it, the explanation says it, and a reopened dialog starts at 後 again.
TEST_F(DueDateOnTheDesktop, TheDirectionIsAChoiceThatATypedSignSetsAndArrowsKeep)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 1, 20));
    Mainform->Action(MainCommand::DateAfter)->trigger();
    auto* dialog = Mainform->findChild<DateAfterDialog*>(QStringLiteral("DateAfterForm"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Desktop::WaitUntilShown(dialog));
    // Found by name, so that a dialog without the choice fails each step below rather than the build.
    auto* direction = dialog->findChild<QComboBox*>(QStringLiteral("DirectionBox"));
    EXPECT_NE(direction, nullptr);
    const auto shownDirection = [&] { return direction ? direction->currentText() : QStringLiteral("(none)"); };
    EXPECT_EQ(shownDirection(), QStringLiteral("後"));
    Desktop::Activate(dialog);
    dialog->UnitBox->setCurrentIndex(1);  // 日: every day counts

    // "-3" as typed reads as one direction: 3 日 前.
    Desktop::Click(dialog->DaysBox);
    Desktop::Key(QStringLiteral("ctrl+a"));
    Desktop::Type(QStringLiteral("-"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return shownDirection() == QStringLiteral("前"); }));
    Desktop::Type(QStringLiteral("3"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return dialog->ResultLabel->text() == Shown(EncodeDate(2027, 1, 17), u"日"); }))
        << dialog->ResultLabel->text().toStdString();
    EXPECT_EQ(dialog->DaysBox->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->DaysUnit->text() + shownDirection(), QStringLiteral("日前"));
    EXPECT_EQ(dialog->ReasonLabel->text(), Shown(EncodeDate(2027, 1, 20), u"水") + QStringLiteral("の3日前"));

    // ▲ goes further the same way; it never turns the direction.
    Desktop::Key(QStringLiteral("Up"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return dialog->DaysBox->text() == QStringLiteral("4"); }))
        << dialog->DaysBox->text().toStdString();
    EXPECT_EQ(shownDirection(), QStringLiteral("前"));
    EXPECT_EQ(dialog->ResultLabel->text(), Shown(EncodeDate(2027, 1, 16), u"土"));
    for (int i = 0; i < 6; ++i) Desktop::Key(QStringLiteral("Down"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return dialog->DaysBox->text() == QStringLiteral("0"); }));
    Desktop::Key(QStringLiteral("Up"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return dialog->DaysBox->text() == QStringLiteral("1"); }));
    EXPECT_EQ(shownDirection(), QStringLiteral("前"));
    Desktop::Screenshot(QStringLiteral("date-after-direction"), {dialog});

    // Closed and opened again: 後, shown; a number typed counts forward.
    dialog->CloseButton->click();
    ASSERT_TRUE(Desktop::WaitFor([&] { return !dialog->isVisible(); }));
    Mainform->Action(MainCommand::DateAfter)->trigger();
    ASSERT_TRUE(Desktop::WaitUntilShown(dialog));
    Desktop::Activate(dialog);
    EXPECT_EQ(shownDirection(), QStringLiteral("後"));
    Desktop::Click(dialog->DaysBox);
    Desktop::Key(QStringLiteral("ctrl+a"));
    Desktop::Type(QStringLiteral("10"));
    EXPECT_TRUE(Desktop::WaitFor([&] { return dialog->ResultLabel->text() == Shown(EncodeDate(2027, 1, 30), u"土"); }))
        << dialog->ResultLabel->text().toStdString();
    EXPECT_EQ(dialog->ReasonLabel->text(), Shown(EncodeDate(2027, 1, 20), u"水") + QStringLiteral("の10日後"));
}

}  // namespace

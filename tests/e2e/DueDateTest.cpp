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
    EXPECT_EQ(dialog->ReasonLabel->text(),
              Shown(EncodeDate(2027, 2, 28), u"日") + QStringLiteral("は休日のため ") + moved + QStringLiteral("\n（前営業日）"));
    EXPECT_TRUE(dialog->ReasonLabel->isVisible());
    Desktop::Screenshot(QStringLiteral("date-after-due"), {dialog});

    // F1 opens the dialog's own help page.
    Desktop::Key(QStringLiteral("F1"));
    EXPECT_TRUE(Desktop::WaitFor([] {
        return ExistingHelpWindow() && ExistingHelpWindow()->isVisible() &&
               ExistingHelpWindow()->CurrentPage() == QStringLiteral("date-after.html");
    }));
}

}  // namespace

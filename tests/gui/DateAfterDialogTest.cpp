#include "app/main.h"
#include "dialogs/DateAfterDialog.h"
#include "widgets/DatePicker.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

class DateAfterDialogTest : public GuiTest {
protected:
    DateAfterDialog* Open()
    {
        Find<QAction>(Mainform, "D1")->trigger();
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
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->StartPicker->Day(), EncodeDate(2026, 1, 1));

    struct Row { int days; QString result; };
    const Row rows[] = {
        {1, QStringLiteral("2026/01/02（金）")},
        {6, QStringLiteral("2026/01/09（金）")},
        {7, QStringLiteral("2026/01/13（火）")},  // past the weekend and 成人の日
        {0, QStringLiteral("2026/01/01（木）")},
        {-1, QStringLiteral("2025/12/31（水）")},
    };
    for (const Row& r : rows) {
        dialog->DaysBox->setValue(r.days);
        EXPECT_EQ(dialog->ResultLabel->text(), r.result) << r.days;
    }

    dialog->DaysBox->setValue(6);
    dialog->UseButton->click();
    EXPECT_EQ(Mainform->DateTimePicker2->Day(), EncodeDate(2026, 1, 9));
}

TEST_F(DateAfterDialogTest, ImpossibleResultsAreSaidAndCannotBeUsed)
{
    for (int w = 1; w <= 7; ++w) Settings().SettingFlags.SetWeekdayExcluded(w, true);
    DateAfterDialog* dialog = Open();
    EXPECT_EQ(dialog->ResultLabel->text(), QStringLiteral("数える日がありません"));
    EXPECT_FALSE(dialog->UseButton->isEnabled());

    Settings().SettingFlags.SetWeekdayExcluded(4, false);
    dialog->StartPicker->SetDay(EncodeDate(9999, 12, 20));
    dialog->DaysBox->setValue(5);
    EXPECT_EQ(dialog->ResultLabel->text(), QStringLiteral("9999年を超えます"));
    EXPECT_FALSE(dialog->UseButton->isEnabled());
    const DaySerial before = Mainform->DateTimePicker2->Day();
    dialog->UseButton->click();
    EXPECT_EQ(Mainform->DateTimePicker2->Day(), before);
}

TEST_F(DateAfterDialogTest, TheUnitSaysTheDirectionAndTheNumberHasNoSign)
{
    DateAfterDialog* dialog = Open();
    struct Row { int value; const char* shown; const char* unit; };
    const Row rows[] = {{3, "3", "日後"}, {0, "0", "日後"}, {-3, "3", "日前"}, {-120, "120", "日前"}};
    for (const Row& r : rows) {
        dialog->DaysBox->setValue(r.value);
        EXPECT_EQ(dialog->DaysBox->text(), QString::fromUtf8(r.shown)) << r.value;
        EXPECT_EQ(dialog->DaysUnit->text(), QString::fromUtf8(r.unit)) << r.value;
    }
    // Typed without a sign, a number keeps the direction shown; with one, it sets it.
    struct Typed { int before; const char* text; int after; };
    const Typed typed[] = {{-3, "5", -5}, {3, "5", 5}, {-3, "+5", 5}, {3, "-5", -5}};
    auto* edit = dialog->DaysBox->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    for (const Typed& t : typed) {
        dialog->DaysBox->setValue(t.before);
        edit->setText(QString::fromUtf8(t.text));
        dialog->DaysBox->interpretText();
        EXPECT_EQ(dialog->DaysBox->value(), t.after) << t.before << " then " << t.text;
    }
}

}  // namespace

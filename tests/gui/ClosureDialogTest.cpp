/*
 * Opens the closure dialog from the settings form, fills it in and checks which dates reach the
 * list of excluded dates. `OpenClosureDialog` runs a test's steps while the dialog is modal; the
 * prompts, the settings, the list box and the summary are read after it returns. A successful
 * addition closes the dialog and reports how many dates were new. A refusal warns, keeps the
 * dialog open and leaves the list as it was. The list's limit, 1000 dates, is shared by yearly and
 * monthly closures.
 */
#include "app/main.h"
#include "dialogs/ClosureDialog.h"
#include "widgets/DatePicker.h"
#include "widgets/DialogFrame.h"
#include "widgets/ListBox.h"
#include "dialogs/kSetF.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"
#include "support/SettingsBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

class ClosureDialogTest : public GuiTest {
protected:
    void OpenClosureDialog(const std::function<void(ClosureDialog&)>& inside)
    {
        ShowModeless(*kSetForm);
        // The click does not return while the dialog is modal, so the steps are passed in to run
        // meanwhile. `ClosureForm` is read inside the second lambda, not before the click.
        WhileModal([] { kSetForm->Button6->click(); }, [&] { inside(*kSetForm->ClosureForm); });
    }
};

TEST_F(ClosureDialogTest, StartsWithTheNewYearAndThePeriodsYears)
{
    // The pickers are set in reverse order on purpose: the dialog still has to offer the earlier
    // year, 2025, as its first.
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 3, 1));
    Mainform->DateTimePicker2->SetDay(EncodeDate(2025, 6, 1));
    OpenClosureDialog([](ClosureDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("定休日追加"));
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(dialog.KindBox->currentText(), QStringLiteral("年末年始（12/29〜1/3）"));
        EXPECT_EQ(dialog.FirstYear->value(), 2025);
        EXPECT_EQ(dialog.LastYear->value(), 2027);
        // For a ready-made period the day fields show its dates but are locked; only kind 3 lets
        // the user enter them.
        EXPECT_FALSE(dialog.FromMonth->isEnabled());
        dialog.KindBox->setCurrentIndex(2);
        EXPECT_EQ(dialog.FromMonth->value(), 8);
        EXPECT_EQ(dialog.ToDay->value(), 16);
        dialog.KindBox->setCurrentIndex(3);
        EXPECT_TRUE(dialog.FromMonth->isEnabled());
    });
}

TEST_F(ClosureDialogTest, AddsTheDaysSkipsListedOnesAndRefreshesListAndSummary)
{
    // お盆 covers 13 to 16 August, four days. With the 14th listed already, 3 are added, 1 is
    // skipped and the list ends at 4.
    AddDates({EncodeDate(2009, 8, 14)});
    OpenClosureDialog([&](ClosureDialog& dialog) {
        dialog.KindBox->setCurrentIndex(2);  // お盆
        dialog.FirstYear->setValue(2009);
        dialog.LastYear->setValue(2009);
        dialog.AddButton->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(prompts->Last().kind, "information");
    EXPECT_EQ(prompts->Last().text, QStringLiteral("3件追加しました。（登録済みの1件は除きました）"));
    EXPECT_EQ(Settings().ExcludedCount, 4);
    EXPECT_EQ(kSetForm->ListBox1->count(), 4);
    EXPECT_EQ(kSetForm->ListBox1->item(3)->text(), QStringLiteral("2009/08/16"));
    EXPECT_TRUE(Mainform->Memo1->toPlainText().contains(QStringLiteral("2009/08/13")));
}

TEST_F(ClosureDialogTest, RefusalsChangeNothing)
{
    // This leaves room for exactly 5 dates. The 995 listed days run from 2000 into 2002, so none
    // coincides with the years tried below.
    const std::vector<TDateTime> listed = DaysFrom(EncodeDate(2000, 1, 1), MaxExcludedDates - 5);
    for (TDateTime day : listed) Settings().AppendDate(day);
    struct Row { const char* name; int kind, fromMonth, fromDay, toMonth, toDay, firstYear, lastYear; QString text; };
    // The new year takes 6 days, 12/29 to 1/3, so two years need 12, more than the 5 left. The
    // month and day columns are entered only for kind 3.
    const Row rows[] = {
        {"too many days", 0, 12, 29, 1, 3, 2009, 2010, QStringLiteral("追加する日付が12件ありますが、あと5件しか登録できません！\n年の範囲を狭めて下さい。")},
        {"no such day", 3, 2, 30, 3, 2, 2009, 2009, QStringLiteral("存在しない日付が指定されています！")},
        {"years backwards", 0, 12, 29, 1, 3, 2010, 2009, QStringLiteral("開始年は終了年以前にして下さい！")},
    };
    for (const Row& r : rows) {
        OpenClosureDialog([&](ClosureDialog& dialog) {
            dialog.KindBox->setCurrentIndex(r.kind);
            if (r.kind == 3) {
                dialog.FromMonth->setValue(r.fromMonth);
                dialog.FromDay->setValue(r.fromDay);
                dialog.ToMonth->setValue(r.toMonth);
                dialog.ToDay->setValue(r.toDay);
            }
            dialog.FirstYear->setValue(r.firstYear);
            dialog.LastYear->setValue(r.lastYear);
            dialog.AddButton->click();
            EXPECT_TRUE(dialog.isVisible()) << r.name;
        });
        EXPECT_EQ(prompts->Last().kind, "warning") << r.name;
        EXPECT_EQ(prompts->Last().text, r.text) << r.name;
        // Nothing is added in part: even the request for 12 days does not use up the 5 free
        // places.
        EXPECT_EQ(Settings().ExcludedCount, MaxExcludedDates - 5) << r.name;
    }
}

TEST_F(ClosureDialogTest, MonthlyClosureAddsItsDaysAndSaysHowMany)
{
    AddDates({EncodeDate(2026, 3, 14)});  // the second Saturday of March, listed already
    OpenClosureDialog([&](ClosureDialog& dialog) {
        dialog.KindBox->setCurrentIndex(4);
        EXPECT_EQ(dialog.KindBox->currentText(), QStringLiteral("毎月（第n ○曜日）"));
        EXPECT_TRUE(dialog.WeekdayBox->isVisible());
        EXPECT_FALSE(dialog.FromMonth->isVisible());
        EXPECT_EQ(dialog.WeekdayBox->currentText(), QStringLiteral("土曜日"));
        // The boxes count from 0, so these are the second and the fourth week.
        dialog.OrdinalBoxes[1]->setChecked(true);
        dialog.OrdinalBoxes[3]->setChecked(true);
        dialog.FirstYear->setValue(2026);
        dialog.LastYear->setValue(2026);
        dialog.AddButton->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(prompts->Last().text, QStringLiteral("23件追加しました。（登録済みの1件は除きました）"));
    // Two Saturdays in each of 12 months make 24; one was listed before, so 23 are new.
    ASSERT_EQ(Settings().ExcludedCount, 24);
    for (TDateTime date : Settings().Dates()) {
        const CivilDate d = DecodeDate(DayOf(date));
        EXPECT_EQ(DayOfWeek(DayOf(date)), 7);
        // The second Saturday of a month falls on the 8th to 14th, the fourth on the 22nd to 28th.
        EXPECT_TRUE((d.day >= 8 && d.day <= 14) || (d.day >= 22 && d.day <= 28)) << d.month << "/" << d.day;
    }
    EXPECT_EQ(kSetForm->ListBox1->count(), 24);
}

TEST_F(ClosureDialogTest, MonthlyClosureRefusalsChangeNothing)
{
    const std::vector<TDateTime> listed = DaysFrom(EncodeDate(2000, 1, 1), MaxExcludedDates - 5);
    for (TDateTime day : listed) Settings().AppendDate(day);
    struct Row { const char* name; std::vector<int> ordinals; QString text; };
    // Box 5 means the last such weekday, not the fifth. Each month has one, hence 12 dates; 2026
    // has only four months with a fifth Friday, and those would have fitted into the 5 places.
    const Row rows[] = {
        {"no ordinal chosen", {}, QStringLiteral("第何週の曜日かを選んで下さい！")},
        {"a year of last Fridays is more than the room", {5},
         QStringLiteral("追加する日付が12件ありますが、あと5件しか登録できません！\n年の範囲を狭めて下さい。")},
    };
    for (const Row& r : rows) {
        OpenClosureDialog([&](ClosureDialog& dialog) {
            dialog.KindBox->setCurrentIndex(4);
            dialog.WeekdayBox->setCurrentIndex(5);
            // Ticks are cleared first so that a row does not depend on the row before it.
            for (QCheckBox* box : dialog.OrdinalBoxes) box->setChecked(false);
            for (int i : r.ordinals) dialog.OrdinalBoxes[std::size_t(i)]->setChecked(true);
            dialog.FirstYear->setValue(2026);
            dialog.LastYear->setValue(2026);
            dialog.AddButton->click();
            EXPECT_TRUE(dialog.isVisible()) << r.name;
        });
        EXPECT_EQ(prompts->Last().text, r.text) << r.name;
        EXPECT_EQ(Settings().ExcludedCount, MaxExcludedDates - 5) << r.name;
    }
}

TEST_F(ClosureDialogTest, AFullListSaysItIsFull)
{
    for (TDateTime day : DaysFrom(EncodeDate(2000, 1, 1), MaxExcludedDates)) Settings().AppendDate(day);
    OpenClosureDialog([](ClosureDialog& dialog) {
        dialog.FirstYear->setValue(2009);
        dialog.LastYear->setValue(2009);
        dialog.AddButton->click();
    });
    EXPECT_EQ(prompts->Last().kind, "warning");
    // A full list gets its own message instead of being told that 0 more dates fit, though the new
    // year would need 6.
    EXPECT_EQ(prompts->Last().text, QStringLiteral("現在1000件登録されていますので、これ以上登録できません！"));
    EXPECT_EQ(Settings().ExcludedCount, MaxExcludedDates);
}

}  // namespace

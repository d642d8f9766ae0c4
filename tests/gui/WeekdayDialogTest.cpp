/*
 * Drives the weekday dialog through its check boxes and buttons and checks the result in the
 * settings' cells and in the main window's summary. Showing the dialog copies the cells into the
 * ticks, OK writes the ticks back and redraws the summary, and CANCEL or the close box drops them.
 * Ticks therefore have to be set after the dialog is shown. Boxes 1 to 7 are Sunday to Saturday,
 * in cells (6, 1) to (6, 7); box 8 is the holiday switch in (7, 1) and box 9 the choice of law in
 * (7, 2).
 */
#include "app/main.h"
#include "widgets/DatePicker.h"
#include "widgets/DialogFrame.h"
#include "dialogs/ISetF.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class WeekdayDialogTest : public GuiTest {};

TEST_F(WeekdayDialogTest, LooksAsDesigned)
{
    ShowModeless(*iSetForm);
    EXPECT_EQ(iSetForm->windowTitle(), QStringLiteral("除外曜日設定"));
    // Above the main window only (transient for it), not above questions or other programs.
    EXPECT_FALSE(iSetForm->windowFlags() & Qt::WindowStaysOnTopHint);
    // Equal limits mean that the user cannot resize the dialog.
    EXPECT_EQ(iSetForm->minimumSize(), iSetForm->maximumSize());
    QStringList captions;
    for (int i = 1; i <= 9; ++i) captions << iSetForm->CheckBoxes[i]->text();
    EXPECT_EQ(captions, (QStringList{"日", "月", "火", "水", "木", "金", "土", "祝日を除外する。", "現行の祝日法で判定する"}));
    EXPECT_EQ(iSetForm->Button1->text(), "&OK");
    EXPECT_EQ(iSetForm->Button2->text(), "&CANCEL");
    EXPECT_TRUE(iSetForm->Button1->isDefault());
    // The Tab key has to visit the boxes in the order they are read and then reach OK.
    EXPECT_EQ(iSetForm->CheckBoxes[7]->nextInFocusChain(), iSetForm->CheckBoxes[8]);
    EXPECT_EQ(iSetForm->CheckBoxes[8]->nextInFocusChain(), iSetForm->CheckBoxes[9]);
    EXPECT_EQ(iSetForm->CheckBoxes[9]->nextInFocusChain(), iSetForm->Button1);
    EXPECT_EQ(iSetForm->CheckBoxes[9]->y(), iSetForm->CheckBoxes[8]->y() + 20);
}

TEST_F(WeekdayDialogTest, OkStoresTheEightCellsAndRedrawsTheSummary)
{
    Settings().SettingFlags.SetWeekdayExcluded(3, true);
    Settings().SettingFlags(2, 2) = true;  // a cell the dialog does not show
    ShowModeless(*iSetForm);
    EXPECT_TRUE(iSetForm->CheckBoxes[3]->isChecked());
    iSetForm->CheckBoxes[3]->setChecked(false);
    iSetForm->CheckBoxes[6]->setChecked(true);
    iSetForm->CheckBoxes[7]->setChecked(true);
    iSetForm->CheckBoxes[8]->setChecked(true);
    iSetForm->Button1->click();

    EXPECT_FALSE(iSetForm->isVisible());
    TSettingFlags expected;
    // Cells for Friday, Saturday and the holidays come from the new ticks, and (6, 3) is missing
    // because its tick was taken away. Cell (2, 2) was set before the showing and must survive, so
    // OK may write only the cells that have a box.
    expected(6, 6) = expected(6, 7) = expected(7, 1) = expected(2, 2) = true;
    expected(7, 2) = true;  // new settings' choice of the current law, left ticked
    EXPECT_EQ(Settings().SettingFlags, expected);
    EXPECT_TRUE(Mainform->Memo1->toPlainText().startsWith(QStringLiteral("曜日除外日：金、土\n\n祝日除外：指定あり")));
}

TEST_F(WeekdayDialogTest, OkWithNothingTickedClearsAllNine)
{
    for (int w = 1; w <= 7; ++w) Settings().SettingFlags.SetWeekdayExcluded(w, true);
    Settings().SettingFlags.SetHolidaysExcluded(true);
    ShowModeless(*iSetForm);
    // Box 9 is disabled while box 8 is off, but setChecked still changes it, and OK has to store
    // it as well.
    for (int i = 1; i <= 9; ++i) iSetForm->CheckBoxes[i]->setChecked(false);
    iSetForm->Button1->click();
    // A default TSettingFlags has (7, 2) off, while new settings start with it on, so this also
    // shows that the ninth cell was cleared.
    EXPECT_EQ(Settings().SettingFlags, TSettingFlags{});
    EXPECT_TRUE(Mainform->Memo1->toPlainText().startsWith(QStringLiteral("曜日除外日：なし")));
}

TEST_F(WeekdayDialogTest, CancelChangesNothingAndTheNextShowingReloads)
{
    ShowModeless(*iSetForm);
    iSetForm->CheckBoxes[1]->setChecked(true);
    iSetForm->Button2->click();
    EXPECT_FALSE(iSetForm->isVisible());
    EXPECT_FALSE(Settings().SettingFlags(6, 1));
    // The summary is still blank because CANCEL does not redraw it.
    EXPECT_TRUE(Mainform->Memo1->toPlainText().isEmpty());

    ShowModeless(*iSetForm);
    EXPECT_FALSE(iSetForm->CheckBoxes[1]->isChecked());
    iSetForm->CheckBoxes[1]->setChecked(true);
    iSetForm->close();  // the close box
    EXPECT_FALSE(Settings().SettingFlags(6, 1));
}

TEST_F(WeekdayDialogTest, ChangesWhileShownDoNotReachTheTicks)
{
    ShowModeless(*iSetForm);
    iSetForm->CheckBoxes[2]->setChecked(true);
    Settings().SettingFlags.SetWeekdayExcluded(5, true);  // as a file opened meanwhile would
    // Showing a dialog that is already open does not load the cells again. Box 5 stays unticked
    // although its cell was just set, and OK then writes the ticks over the cells: (6, 2) becomes
    // true and (6, 5) false.
    ShowModeless(*iSetForm);
    EXPECT_FALSE(iSetForm->CheckBoxes[5]->isChecked());
    iSetForm->Button1->click();
    EXPECT_TRUE(Settings().SettingFlags(6, 2));
    EXPECT_FALSE(Settings().SettingFlags(6, 5));
}

TEST_F(WeekdayDialogTest, TheCurrentLawSwitchIsCellSevenTwo)
{
    Settings().SettingFlags.SetUsesCurrentLaw(true);
    ShowModeless(*iSetForm);
    EXPECT_TRUE(iSetForm->CheckBoxes[9]->isChecked());
    EXPECT_FALSE(iSetForm->CheckBoxes[8]->isChecked());
    iSetForm->CheckBoxes[8]->setChecked(true);
    iSetForm->Button1->click();
    EXPECT_TRUE(Settings().SettingFlags.UsesCurrentLaw());
    EXPECT_TRUE(Mainform->Memo1->toPlainText().contains(QStringLiteral("祝日除外：指定あり\n祝日の判定：現行の祝日法")));

    ShowModeless(*iSetForm);
    iSetForm->CheckBoxes[9]->setChecked(false);
    iSetForm->Button1->click();
    EXPECT_FALSE(Settings().SettingFlags(7, 2));
    EXPECT_TRUE(Mainform->Memo1->toPlainText().contains(QStringLiteral("祝日除外：指定あり\n祝日の判定：固定の規則表\n")));
}

TEST_F(WeekdayDialogTest, TheCurrentLawSwitchIsPartOfTheHolidaySwitch)
{
    // Box 9 is indented under box 8, which it depends on.
    EXPECT_GT(iSetForm->CheckBoxes[9]->x(), iSetForm->CheckBoxes[8]->x());
    Settings().SettingFlags.SetUsesCurrentLaw(true);
    ShowModeless(*iSetForm);
    EXPECT_FALSE(iSetForm->CheckBoxes[9]->isEnabled());
    iSetForm->CheckBoxes[8]->setChecked(true);
    EXPECT_TRUE(iSetForm->CheckBoxes[9]->isEnabled());
    iSetForm->CheckBoxes[8]->setChecked(false);
    EXPECT_FALSE(iSetForm->CheckBoxes[9]->isEnabled());
    // Disabled, it keeps its tick and its cell.
    EXPECT_TRUE(iSetForm->CheckBoxes[9]->isChecked());
    // OK with the holidays off still stores the choice of law, so it is there when they are
    // switched on again.
    iSetForm->Button1->click();
    EXPECT_TRUE(Settings().SettingFlags.IsCurrentLawChosen());

    // Box 9 must also be enabled by loading the cells, not only by a click on box 8.
    Settings().SettingFlags.SetHolidaysExcluded(true);
    ShowModeless(*iSetForm);
    EXPECT_TRUE(iSetForm->CheckBoxes[9]->isEnabled());
}

TEST_F(WeekdayDialogTest, NewSettingsCountHolidaysByTheCurrentLaw)
{
    ShowModeless(*iSetForm);
    EXPECT_FALSE(iSetForm->CheckBoxes[8]->isChecked());
    EXPECT_TRUE(iSetForm->CheckBoxes[9]->isChecked());
    iSetForm->CheckBoxes[8]->setChecked(true);
    iSetForm->Button1->click();

    // 2026: 23 February and 11 August are holidays by the law, not by the fixed rules.
    Mainform->DateTimePicker1->SetDay(EncodeDate(2026, 2, 22));
    // A result of 0 means that the starting day is not counted and that the 23rd, the one day
    // left, was excluded as a holiday. By the fixed rules it would be 1.
    Mainform->DateTimePicker2->SetDay(EncodeDate(2026, 2, 23));
    Mainform->Calculate();
    EXPECT_TRUE(Mainform->Label2->text().startsWith(QStringLiteral("結果：あと0日"))) << Mainform->Label2->text().toStdString();
}

TEST_F(WeekdayDialogTest, EachShowingFocusesTheFirstControlWithItsFrame)
{
    Mainform->show();
    // The second round matters most: the first leaves the focus on box 6, and the next showing has
    // to bring it back to box 1.
    for (int round = 0; round < 2; ++round) {
        Mainform->Action(MainCommand::Weekdays)->trigger();
        QApplication::setActiveWindow(iSetForm);
        EXPECT_EQ(iSetForm->focusWidget(), iSetForm->CheckBoxes[1]) << "showing " << round + 1;
        EXPECT_TRUE(iSetForm->testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus frame is drawn";
        iSetForm->CheckBoxes[6]->setFocus(Qt::MouseFocusReason);  // the user went on to 金
        iSetForm->Button2->click();
    }
}

}  // namespace

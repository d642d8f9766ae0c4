// Every view of the settings follows every change, whichever command made
// it: a view shown beside the one that changed the settings never goes stale.
#include "app/main.h"
#include "dialogs/DateAfterDialog.h"
#include "dialogs/DayInF.h"
#include "dialogs/ISetF.h"
#include "dialogs/YearCalendarWindow.h"
#include "dialogs/kSetF.h"
#include "widgets/DatePicker.h"
#include "widgets/ListBox.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>

namespace {

using Answer = Prompts::Answer;

// Opens the views once and keeps them open during the test. A view is judged against one made
// afresh from the same settings, so no expected text has to be written down for each command.
class SettingsViewsTest : public GuiTest {
protected:
    void SetUp() override
    {
        // Everything after this uses Mainform, so the base fixture goes first. The date chosen in
        // the picker, Tuesday 15 December 2026, is set before the actions that open the views.
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Mainform->DateTimePicker1->SetDay(EncodeDate(2026, 12, 15));
        Find<QAction>(Mainform, "D1")->trigger();
        // Looked up only after the action has run. Both views found here are descendants of
        // Mainform, which deletes them, so the fixture keeps plain pointers.
        dateAfter = Mainform->findChild<DateAfterDialog*>("DateAfterForm");
        dateAfter->DaysBox->setValue(10);
        Find<QAction>(Mainform, "Y1")->trigger();
        year = Mainform->findChild<YearCalendarWindow*>("YearCalendarWindow");
        Find<QAction>(Mainform, "N5")->trigger();
    }

    // What a view made now would show for the settings in force.
    QString FreshDateAfter() const
    {
        // The cast is needed because Document() is not const. The new dialog gets the start day
        // and the number of days of the open one; with the inputs equal, a difference in the
        // result can only come from the settings.
        DateAfterDialog fresh(const_cast<SettingsViewsTest*>(this)->Document(), slashes, nullptr);
        fresh.Preset(dateAfter->StartPicker->Day());
        fresh.DaysBox->setValue(dateAfter->DaysBox->value());
        return fresh.ResultLabel->text();
    }
    // What the list box shows, line by line. It is compared with SettingsLines() as a whole, so
    // the order counts as well as the dates.
    QStringList ListLines() const
    {
        QStringList lines;
        for (int i = 0; i < kSetForm->ListBox1->count(); ++i) lines << kSetForm->ListBox1->item(i)->text();
        return lines;
    }
    QStringList SettingsLines()
    {
        QStringList lines;
        for (TDateTime date : Settings().Dates()) lines << slashes.Write(date);
        return lines;
    }
    // Returns the full path for use as a scripted file choice. The file closes on return, so its
    // content is complete before a command reads it. EXPECT is used because ASSERT cannot stand in
    // a function that returns a value.
    QString Write(const char* name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    const DateText slashes{QStringLiteral("yyyy/MM/dd")};
    DateAfterDialog* dateAfter = nullptr;
    YearCalendarWindow* year = nullptr;
};

// The rows run in one test and build on each other: each starts from the settings the one before
// left behind. 削除 takes the first line of the list, for instance, so a date must have been added
// before it. Reordering rows can leave a step with nothing to work on.
TEST_F(SettingsViewsTest, ShownViewsFollowEveryCommandThatChangesTheSettings)
{
    struct Row { const char* name; std::function<void()> change; };
    const Row rows[] = {
        {"除外曜日設定 OK",
         [] {
             Mainform->Action(MainCommand::Weekdays)->trigger();
             iSetForm->CheckBoxes[1]->setChecked(true);
             iSetForm->CheckBoxes[7]->setChecked(true);
             iSetForm->CheckBoxes[8]->setChecked(true);
             iSetForm->Button1->click();
         }},
        {"日付－追加",
         [] {
             DayInputForm->Preset(TDayInputForm::AddCaption, QString(), EncodeDate(2026, 12, 16), 0);
             DayInputForm->Button1Click();
         }},
        {"year calendar double-click", [this] { year->ToggleDay(EncodeDate(2026, 12, 17)); }},
        {"削除",
         [this] {
             kSetForm->ListBox1->setCurrentRow(0);
             // Scripted answers and file choices are queued before the command, because the
             // command asks for them while it runs.
             prompts->choices.push_back(Answer::Yes);
             kSetForm->DeleteDate();
         }},
        {"インポート",
         [this] {
             prompts->choices.push_back(Answer::Yes);
             prompts->files.push_back({Write("list.csv", "2026/12/21\r\n2026/12/22\r\n"), 1});
             Mainform->I1Click();
         }},
        {"開く",
         [this] {
             // The settings are saved and their dates then emptied, so that opening the file
             // brings back dates other than those on screen. Opening a file equal to the settings
             // in force would change nothing, and a stale view would go unnoticed.
             prompts->files.push_back({dir.filePath("saved.khl"), 1});
             Mainform->SaveAs1Click();
             EditSettings([](ExclusionSettings& s) { s.SetDates({}); });
             prompts->choices.push_back(Answer::No);
             prompts->files.push_back({dir.filePath("saved.khl"), 1});
             Mainform->Open1Click();
         }},
        {"設定をクリア",
         [this] {
             prompts->choices.push_back(Answer::Yes);
             Mainform->N3Click();
         }},
    };
    for (const Row& r : rows) {
        r.change();
        EXPECT_EQ(dateAfter->ResultLabel->text(), FreshDateAfter()) << r.name;
        EXPECT_EQ(ListLines(), SettingsLines()) << r.name;
        // Turned to the same year as the open calendar before the totals are compared, since
        // another year would give other totals.
        YearCalendarWindow freshYear(Document(), *DayInputForm, nullptr);
        freshYear.ShowYear(year->YearBox->value());
        freshYear.show();
        EXPECT_EQ(year->TotalsLabel->text(), freshYear.TotalsLabel->text()) << r.name;
    }
}

// The weekday dialog shown: after 除外曜日設定 OK the result of 日付を求める
// is that of the new weekdays, not the old one.
TEST_F(SettingsViewsTest, DateAfterLeftOpenFollowsTheWeekdays)
{
    // Ten days after the 15th with no weekday excluded is simply the 25th.
    EXPECT_EQ(dateAfter->ResultLabel->text(), QStringLiteral("2026/12/25（金）"));
    Mainform->Action(MainCommand::Weekdays)->trigger();
    // Boxes 1 and 7 are the weekend. Counting on from the 15th, the 16th to 18th make three days,
    // the 21st to 25th bring it to eight, and the 28th and 29th to ten; the 19th, 20th, 26th and
    // 27th are passed over.
    iSetForm->CheckBoxes[1]->setChecked(true);
    iSetForm->CheckBoxes[7]->setChecked(true);
    iSetForm->Button1->click();
    EXPECT_EQ(dateAfter->ResultLabel->text(), QStringLiteral("2026/12/29（火）"));
}

}  // namespace

/*
 * Feeds lists of holidays to the dialog and checks what it shows, applies and takes back.
 * WriteList makes a file from the built-in holidays with some lines changed, and the queued file
 * prompt hands it to OpenButton, which fills the table of differences. ApplyButton then puts the
 * list in force for the whole program and stores a copy, and RevertButton undoes both. Because the
 * data in force outlives a test and the copy is a real file, the fixture redirects the data folder
 * and resets the data afterwards.
 */
#include "app/About.h"
#include "app/main.h"
#include "count/DayCounter.h"
#include "count/DayMarks.h"
#include "widgets/DatePicker.h"
#include "dialogs/HolidayDataDialog.h"
#include "dialogs/ISetF.h"
#include "files/HolidayDataStore.h"
#include "settings/DateText.h"
#include "settings/HolidayData.h"
#include "support/GuiFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

class HolidayDataDialogTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        previous_ = qgetenv("XDG_DATA_HOME");
        // The stored copy is written below this folder, so the user's own data stays untouched.
        qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // The next test expects to start from the built-in holidays.
        SetActiveHolidayData(HolidayData{});
        qputenv("XDG_DATA_HOME", previous_);
        GuiTest::TearDown();
    }
    HolidayDataDialog* Open()
    {
        Find<QAction>(Mainform, "HolidayData1")->trigger();
        return Mainform->findChild<HolidayDataDialog*>("HolidayDataDialog");
    }
    // The program's own holidays of `year` as the Cabinet Office writes them,
    // with `changes` applied to the lines (a line to drop, add or replace).
    QString WriteList(int year, const std::function<void(QStringList&)>& change)
    {
        QStringList lines{OfficialListHeader};
        const HolidaySource rules;
        for (DaySerial day : rules.DaysBetween(EncodeDate(year, 1, 1), EncodeDate(year, 12, 31))) {
            const CivilDate date = DecodeDate(day);
            // Numbers are written without leading zeros, as in "2026/1/1". The changes look for
            // whole lines in this form; with padded dates they would find nothing and leave the
            // list as it was.
            lines << QStringLiteral("%1/%2/%3,%4").arg(date.year).arg(date.month).arg(date.day).arg(QString::fromUtf8(rules.NameOf(day)));
        }
        change(lines);
        // The counter gives each list of a test a file of its own.
        const QString path = files_.filePath(QStringLiteral("list%1.csv").arg(++written_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the function returns, so the text is complete on disk before the
        // dialog reads it.
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return path;
    }
    // The columns are the date, the built-in name and the name in the list.
    static QStringList Row(QTableWidget* table, int row)
    {
        QStringList cells;
        for (int column = 0; column < 3; ++column) cells << table->item(row, column)->text();
        return cells;
    }

    QTemporaryDir dataHome_, files_;
    QByteArray previous_;
    int written_ = 0;
};

TEST_F(HolidayDataDialogTest, ShowsEachDifferenceAndAppliesTheListUntilRevoked)
{
    HolidayDataDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->InForceLabel->text(), QStringLiteral("祝日データ：内蔵"));
    EXPECT_FALSE(dialog->ApplyButton->isEnabled());
    EXPECT_FALSE(dialog->RevertButton->isEnabled());

    // One holiday dropped, one renamed and one added make three differences. The added line stands
    // last in the file.
    prompts->files = {{WriteList(2026, [](QStringList& lines) {
        lines.removeAll(QStringLiteral("2026/11/3,文化の日"));
        lines.replaceInStrings(QStringLiteral("2026/1/1,元日"), QStringLiteral("2026/1/1,正月"));
        lines << QStringLiteral("2026/12/15,記念日");
    }), 1}};
    dialog->OpenButton->click();
    QTableWidget* table = dialog->DifferenceTable;
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(Row(table, 0), (QStringList{"2026/01/01", "元日", "正月"}));
    EXPECT_EQ(Row(table, 1), (QStringList{"2026/11/03", "文化の日", "（載っていない）"}));
    EXPECT_EQ(Row(table, 2), (QStringList{"2026/12/15", "（祝日でない）", "記念日"}));
    EXPECT_TRUE(dialog->FileLabel->text().contains(QStringLiteral("3か所違います")));
    EXPECT_TRUE(ActiveHolidayData().source.IsBuiltIn());  // read, not yet applied

    dialog->ApplyButton->click();
    // A copy, so the checks below do not depend on later changes to the data in force.
    const HolidayData applied = ActiveHolidayData();
    ASSERT_FALSE(applied.source.IsBuiltIn());
    EXPECT_TRUE(applied.source.Contains(EncodeDate(2026, 12, 15)));
    EXPECT_FALSE(applied.source.Contains(EncodeDate(2026, 11, 3)));
    EXPECT_TRUE(applied.source.Contains(EncodeDate(2027, 11, 3)));  // the rules outside the list's years
    EXPECT_TRUE(QFile::exists(dataHome_.filePath(QStringLiteral("zendaly/syukujitsu.csv"))));
    // Both years are 2026 because the list covers that year alone.
    const QString inForce = QStringLiteral("祝日データ：内閣府の一覧（%1 読込、2026〜2026年）")
                                .arg(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(dialog->InForceLabel->text(), inForce);
    EXPECT_TRUE(dialog->RevertButton->isEnabled());
    Find<QAction>(Mainform, "N4")->trigger();
    EXPECT_EQ(iSetForm->HolidayDataLabel->text(), inForce);
    iSetForm->hide();
    Find<QAction>(Mainform, "About1")->trigger();
    EXPECT_EQ(AboutBox->HolidayData->text(), inForce);
    AboutBox->hide();

    // The next start finds the copy.
    SetActiveHolidayData(HolidayData{});
    // The reset above clears only what is in memory, so the added holiday can come back only from
    // the stored file.
    LoadStoredHolidayData();
    EXPECT_TRUE(ActiveHolidayData().source.Contains(EncodeDate(2026, 12, 15)));

    dialog->RevertButton->click();
    EXPECT_TRUE(ActiveHolidayData().source.IsBuiltIn());
    EXPECT_FALSE(QFile::exists(dataHome_.filePath(QStringLiteral("zendaly/syukujitsu.csv"))));
    EXPECT_EQ(dialog->InForceLabel->text(), QStringLiteral("祝日データ：内蔵"));
    EXPECT_FALSE(dialog->RevertButton->isEnabled());
    // With the copy deleted, loading must leave the built-in holidays in force.
    LoadStoredHolidayData();
    EXPECT_TRUE(ActiveHolidayData().source.IsBuiltIn());
    EXPECT_TRUE(prompts->Kinds().filter(QStringLiteral("error")).isEmpty());
}

// Once applied, the list decides the current law's holidays of its years in
// the count already shown, a new count, the calendars' marks and the date
// N counted days on; the fixed rules stay as they are.
TEST_F(HolidayDataDialogTest, TheAppliedListDrivesEveryCount)
{
    Settings().SettingFlags.SetHolidaysExcluded(true);
    Settings().SettingFlags.SetUsesCurrentLaw(true);
    Mainform->DateTimePicker1->SetDay(EncodeDate(2026, 11, 1));
    Mainform->DateTimePicker2->SetDay(EncodeDate(2026, 12, 31));
    Mainform->Calculate();
    // Made before the list is applied and used again after it, to show that a counter keeps the
    // holidays it was made with.
    const DayCounter builtIn(Settings());
    // Expected counts are given relative to this one, so the test does not depend on which other
    // days the settings exclude.
    const int before = builtIn.Count(EncodeDate(2026, 11, 1), EncodeDate(2026, 12, 31));
    EXPECT_TRUE(Mainform->Label2->text().startsWith(QStringLiteral("結果：あと%1日").arg(before)));

    HolidayDataDialog* dialog = Open();
    prompts->files = {{WriteList(2026, [](QStringList& lines) {
        lines.removeAll(QStringLiteral("2026/11/3,文化の日"));
        lines << QStringLiteral("2026/12/15,記念日") << QStringLiteral("2026/12/16,記念日");
    }), 1}};
    dialog->OpenButton->click();
    // Calculate() is not called again, so applying the list must itself refresh the count on the
    // main window.
    dialog->ApplyButton->click();

    // One day more (11/3), two fewer (12/15, 12/16).
    EXPECT_TRUE(Mainform->Label2->text().startsWith(QStringLiteral("結果：あと%1日").arg(before - 1)))
        << Mainform->Label2->text().toStdString();
    const DayCounter applied(Settings());
    // The three changed dates fall on a Tuesday or Wednesday, so excluding weekends would not
    // alter the sum: before + 1 - 2.
    EXPECT_EQ(applied.Count(EncodeDate(2026, 11, 1), EncodeDate(2026, 12, 31)), before - 1);
    EXPECT_EQ(applied.MarksOf(EncodeDate(2026, 12, 15)).holidayName, QStringLiteral("記念日"));
    EXPECT_FALSE(applied.MarksOf(EncodeDate(2026, 11, 3)).IsHoliday());
    EXPECT_TRUE(applied.MarksOf(EncodeDate(2027, 11, 3)).IsHoliday());
    // 12/15 and 12/16 are now holidays and are passed over, so the first counted day after 12/14
    // is 12/17.
    EXPECT_EQ(applied.StepFrom(EncodeDate(2026, 12, 14), 1).day, EncodeDate(2026, 12, 17));
    EXPECT_EQ(builtIn.StepFrom(EncodeDate(2026, 12, 14), 1).day, EncodeDate(2026, 12, 15));  // made before: keeps its data

    // A copy, so switching the law off here does not touch the shared settings.
    ExclusionSettings fixedRules = Settings();
    fixedRules.SettingFlags.SetUsesCurrentLaw(false);
    EXPECT_TRUE(DayCounter(fixedRules).MarksOf(EncodeDate(2026, 11, 3)).IsHoliday());
    EXPECT_EQ(DayCounter(fixedRules).StepFrom(EncodeDate(2026, 12, 14), 1).day, EncodeDate(2026, 12, 15));

    // Going back must refresh the shown count too, again without Calculate().
    dialog->RevertButton->click();
    EXPECT_TRUE(Mainform->Label2->text().startsWith(QStringLiteral("結果：あと%1日").arg(before)));
}

TEST_F(HolidayDataDialogTest, AListThatAgreesSaysSoAndAFileThatIsNoneCannotBeApplied)
{
    HolidayDataDialog* dialog = Open();
    struct Case {
        std::function<void(QStringList&)> change;
        const char16_t* says;
        bool applicable;
    };
    const Case cases[] = {
        {[](QStringList&) {}, u"このプログラムの祝日と同じです。", true},
        {[](QStringList& lines) { lines.insert(2, QStringLiteral("2026/2/30,建国記念の日")); }, u"3行目：ありえない日付です", false},
        {[](QStringList& lines) { lines.insert(3, QStringLiteral("祝日")); }, u"4行目：日付（yyyy/m/d）と名称ではありません", false},
        {[](QStringList& lines) { lines.removeFirst(); }, u"1行目：見出し", false},
    };
    for (const Case& c : cases) {
        prompts->files = {{WriteList(2026, c.change), 1}};
        dialog->OpenButton->click();
        EXPECT_TRUE(dialog->FileLabel->text().contains(QString::fromUtf16(c.says))) << dialog->FileLabel->text().toStdString();
        // One dialog serves all the cases, so the second also checks that a rejected file switches
        // off the button the first had enabled.
        EXPECT_EQ(dialog->ApplyButton->isEnabled(), c.applicable);
        // Empty for two reasons: the first list has no differences, and a rejected file shows
        // none.
        EXPECT_EQ(dialog->DifferenceTable->rowCount(), 0);
    }
}

}  // namespace

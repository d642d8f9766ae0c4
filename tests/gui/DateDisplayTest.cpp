/*
 * Switches between Western and Japanese era dates and reads the result off the windows, the stored
 * settings and a saved CSV file. The choice is one value shared by the whole application: a menu
 * action changes it, and windows that are already open must redraw from it. So the window tests
 * open their windows first and toggle afterwards. The title functions take the choice as an
 * argument and are tested without windows.
 */
#include "app/main.h"
#include "dialogs/BreakdownWindow.h"
#include "dialogs/DateAfterDialog.h"
#include "dialogs/YearCalendarWindow.h"
#include "print/YearCalendarPage.h"
#include "widgets/DateDisplay.h"
#include "widgets/DatePicker.h"
#include "widgets/MonthGrid.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

namespace {

class DateDisplayTest : public GuiTest {
protected:
    void TearDown() override
    {
        DateDisplay::Instance().SetEraDates(false);  // the choice outlives a test's windows
        GuiTest::TearDown();
    }
    void ChooseEras(bool eras) { Find<QAction>(Mainform, eras ? "EraDates1" : "WesternDates1")->trigger(); }
};

TEST_F(DateDisplayTest, TheChoiceIsTwoCheckedItemsRememberedPerUser)
{
    QAction* western = Find<QAction>(Mainform, "WesternDates1");
    QAction* eras = Find<QAction>(Mainform, "EraDates1");
    EXPECT_TRUE(western->isChecked());
    EXPECT_FALSE(eras->isChecked());
    ChooseEras(true);
    EXPECT_TRUE(eras->isChecked());
    EXPECT_FALSE(western->isChecked());
    EXPECT_TRUE(DateDisplay::Instance().EraDates());
    EXPECT_TRUE(QSettings().value(QStringLiteral("display/eraDates")).toBool());
    ChooseEras(false);
    EXPECT_FALSE(QSettings().value(QStringLiteral("display/eraDates")).toBool());
}

TEST_F(DateDisplayTest, MemoBreakdownAndDateAfterFollowTheChoice)
{
    Settings().SettingFlags.SetWeekdayExcluded(1, true);
    Settings().SettingFlags.SetWeekdayExcluded(7, true);
    // Both excluded days sit on the change of era: 30 April 2019 is the last day of Heisei, 1 May
    // the first of Reiwa.
    AddDates({EncodeDate(2019, 4, 30), EncodeDate(2019, 5, 1)});
    Mainform->ShowSettings();
    Mainform->DateTimePicker1->SetDay(EncodeDate(2019, 4, 26));
    Mainform->DateTimePicker2->SetDay(EncodeDate(2019, 5, 3));
    Mainform->Calculate();
    Find<QAction>(Mainform, "B1")->trigger();
    auto* breakdown = Mainform->findChild<BreakdownWindow*>("BreakdownWindow");
    Find<QAction>(Mainform, "D1")->trigger();
    auto* dateAfter = Mainform->findChild<DateAfterDialog*>("DateAfterForm");
    ASSERT_TRUE(breakdown && dateAfter);
    dateAfter->StartPicker->SetDay(EncodeDate(2019, 4, 29));
    // One counted day after Monday 29 April skips the excluded 30 April and 1 May and lands on
    // Thursday 2 May, so the start is in Heisei and the answer in Reiwa.
    dateAfter->DaysBox->setValue(1);

    struct Shown {
        bool eras;
        const char16_t* memoDate;
        const char16_t* period;
        const char16_t* firstRow;
        const char16_t* dateAfter;
    };
    // The period leaves out its first day: from 26 April to 3 May means 27 April to 3 May, 7 days,
    // which makes 27 April row 0 of the breakdown.
    const Shown table[] = {
        {true, u"平成31年4月30日", u"期間：平成31年4月26日 の翌日から 令和元年5月3日 まで（7日）", u"平成31年4月27日",
         u"令和元年5月2日（木）"},
        {false, u"2019/04/30", u"期間：2019/04/26 の翌日から 2019/05/03 まで（7日）", u"2019/04/27", u"2019/05/02（木）"},
    };
    for (const Shown& s : table) {
        ChooseEras(s.eras);
        EXPECT_TRUE(Mainform->Memo1->toPlainText().contains(QString::fromUtf16(s.memoDate))) << s.eras;
        EXPECT_EQ(breakdown->PeriodLabel->text(), QString::fromUtf16(s.period));
        EXPECT_EQ(breakdown->DayTable->model()->index(0, 0).data().toString(), QString::fromUtf16(s.firstRow));
        EXPECT_EQ(dateAfter->ResultLabel->text(), QString::fromUtf16(s.dateAfter));
    }
}

TEST_F(DateDisplayTest, TheBreakdownCsvHasAnEraColumnEitherWay)
{
    // Only weekday 7, Saturday, is excluded. The count starts on 6 January, so the file lists the
    // 7th and the 14th but not Sunday the 8th, the day on which Showa 64 becomes Heisei 1.
    Settings().SettingFlags.SetWeekdayExcluded(7, true);
    Mainform->DateTimePicker1->SetDay(EncodeDate(1989, 1, 5));
    Mainform->DateTimePicker2->SetDay(EncodeDate(1989, 1, 14));
    Mainform->Calculate();
    Find<QAction>(Mainform, "B1")->trigger();
    auto* breakdown = Mainform->findChild<BreakdownWindow*>("BreakdownWindow");
    ASSERT_NE(breakdown, nullptr);
    for (bool eras : {false, true}) {
        ChooseEras(eras);
        QTemporaryDir folder;
        // The chosen name has no extension, yet the file is read back as breakdown.csv, so saving
        // must add it.
        prompts->files = {{folder.filePath("breakdown"), 1}};
        breakdown->SaveButton->click();
        QFile saved(folder.filePath("breakdown.csv"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n日付,曜日,理由,和暦\r\n1989/01/07,土,土曜日,昭和64年1月7日\r\n"
                                                 "1989/01/14,土,土曜日,平成元年1月14日\r\n")))
            << text.toStdString();
    }
}

TEST_F(DateDisplayTest, TheYearCalendarIsTitledInItsEra)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 1, 1));
    Find<QAction>(Mainform, "Y1")->trigger();
    auto* window = Mainform->findChild<YearCalendarWindow*>("YearCalendarWindow");
    ASSERT_NE(window, nullptr);
    // Index 3 is April, so the year runs to March and the title takes 年度. Reiwa 9 is 2027 - 2018.
    window->StartMonthBox->setCurrentIndex(3);
    ChooseEras(true);
    EXPECT_EQ(window->TitleEdit->text(), QStringLiteral("令和9年度 年間休日カレンダー"));
    EXPECT_TRUE(window->Sheet().months[0].eraDates);
    EXPECT_TRUE(window->Grid(11)->Sheet().eraDates);
    ChooseEras(false);
    EXPECT_EQ(window->TitleEdit->text(), QStringLiteral("2027年度 年間休日カレンダー"));
    EXPECT_FALSE(window->Grid(0)->Sheet().eraDates);
}

TEST(YearCalendarTitles, InEraAndWestern)
{
    struct Row {
        int year, startMonth;
        bool eras;
        const char16_t* title;
    };
    // January gives a plain year, April a 年度, and another start month a range. A plain year or 年度
    // takes a single era: 2019 from April is 令和元年度 although that April is still 平成31年. A range
    // names each end by its own era. 1872 stays Western even with eras on, since the era form
    // starts with 1873.
    const Row rows[] = {
        {2027, 1, true, u"令和9年 年間休日カレンダー"},
        {2027, 4, true, u"令和9年度 年間休日カレンダー"},
        {2019, 4, true, u"令和元年度 年間休日カレンダー"},
        {2018, 4, true, u"平成30年度 年間休日カレンダー"},
        {2018, 5, true, u"平成30年5月〜平成31年4月 年間休日カレンダー"},
        {2019, 5, true, u"令和元年5月〜令和2年4月 年間休日カレンダー"},
        {1872, 1, true, u"1872年 年間休日カレンダー"},
        {1873, 1, true, u"明治6年 年間休日カレンダー"},
        {2027, 4, false, u"2027年度 年間休日カレンダー"},
        {2027, 5, false, u"2027年5月〜2028年4月 年間休日カレンダー"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DefaultCalendarTitle(r.year, r.startMonth, r.eras), QString::fromUtf16(r.title)) << r.year << "/" << r.startMonth;
    EXPECT_EQ(MonthTitle(2019, 4, true), QStringLiteral("平成31年4月"));
    // January 1989 holds both Showa and Heisei days; the month is named by the era of its first
    // day.
    EXPECT_EQ(MonthTitle(1989, 1, true), QStringLiteral("昭和64年1月"));
    EXPECT_EQ(MonthTitle(1989, 2, true), QStringLiteral("平成元年2月"));
}

}  // namespace

/*
 * Drives the year calendar window with clicks, keys and scripted prompts, and compares what it
 * shows with the program's own counting and marking functions. Most tests set the first date
 * picker and then open the window through the main window's action; the picker comes first because
 * the opening year is taken from it. The dialogs, the main window and the calendar work on the
 * same settings, so figures are read again after each change to see that an open window follows.
 * The print and PDF tests run pdftotext and pdfinfo on the finished file, so those tools have to
 * be on the path.
 */
#include "app/main.h"
#include "count/DayCounter.h"
#include "dialogs/ClosureDialog.h"
#include "dialogs/ISetF.h"
#include "dialogs/YearCalendarWindow.h"
#include "widgets/WindowPlacement.h"
#include "dialogs/kSetF.h"
#include "widgets/CalendarMarks.h"
#include "widgets/DatePicker.h"
#include "widgets/DialogFrame.h"
#include "widgets/ListBox.h"
#include "widgets/MonthGrid.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QAccessible>
#include <QTest>
#include <QScreen>
#include <QToolBar>

namespace {

class YearCalendarWindowTest : public GuiTest {
protected:
    // Goes through the action rather than building the window directly, then looks it up by object
    // name among the main window's children. The result is null when no such child exists, which
    // is why the first test asserts on it before using it.
    YearCalendarWindow* Open()
    {
        Find<QAction>(Mainform, "Y1")->trigger();
        return Mainform->findChild<YearCalendarWindow*>("YearCalendarWindow");
    }
    // Every month's label and the year's totals against the count.
    void ExpectFiguresEqualTheCount(YearCalendarWindow* window)
    {
        const YearSheet& sheet = window->Sheet();
        int counted = 0, removed = 0;
        for (int i = 0; i < 12; ++i) {
            // The months are in display order, not calendar order: with an April start, index 0 is
            // April and index 11 is March of the next year. The year therefore has to come from
            // the month's own sheet and not from the year box.
            const MonthSheet& month = sheet.months[std::size_t(i)];
            const DaySerial first = EncodeDate(month.year, month.month, 1);
            const DaySerial last = first + int(month.days.size()) - 1;
            // The count leaves out its first argument and takes in its last, so it starts from the
            // day before the month. For January 2019 it runs from 2018/12/31 to 2019/01/31 and
            // covers all 31 days; the days off are those 31 less the count.
            const int count = CountRemainingDays(first - 1, last, Settings());
            // The label names run from 1 to 12 while the sheet's months and the grids are indexed
            // from 0.
            EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("MonthTotals%1").arg(i + 1))->text(),
                      QStringLiteral("稼働日 %1日　休日 %2日").arg(count).arg(last - first + 1 - count))
                << month.year << "/" << month.month;
            EXPECT_EQ(window->Grid(i)->Sheet().month, month.month);
            counted += count;
            removed += last - first + 1 - count;
        }
        // The year's line is checked against the sum of the twelve separate counts, so a day lost
        // or counted twice where two months meet would show up here.
        EXPECT_EQ(window->TotalsLabel->text(), QStringLiteral("稼働日数 %1日　年間休日数 %2日").arg(counted).arg(removed));
    }
    // Finds the grid that shows the day's month and double-clicks the centre of the day's cell. A
    // day outside the twelve months shown fails the test but does not end it, because ADD_FAILURE
    // is not fatal.
    void DoubleClick(YearCalendarWindow* window, DaySerial day)
    {
        for (int i = 0; i < 12; ++i) {
            MonthGrid* grid = window->Grid(i);
            const CivilDate date = DecodeDate(day);
            if (grid->Sheet().year != date.year || grid->Sheet().month != date.month) continue;
            QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->CentreOf(day));
            return;
        }
        ADD_FAILURE() << "the day is not on the calendar";
    }
};

TEST_F(YearCalendarWindowTest, OpensOnTheFirstPickersYearBesideTheMainWindow)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 6, 1));
    // The second picker is given an earlier year on purpose: had the window taken the second
    // picker, or the earlier of the two dates, it would open on 2025 instead of 2027.
    Mainform->DateTimePicker2->SetDay(EncodeDate(2025, 6, 1));
    EXPECT_NE(Mainform->ToolBar1->findChild<QWidget*>("ToolButton11"), nullptr);
    YearCalendarWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("年間カレンダー"));
    EXPECT_EQ(window->YearBox->value(), 2027);
    EXPECT_EQ(window->Sheet().months[0].month, 1);
    EXPECT_EQ(window->TitleEdit->text(), QStringLiteral("2027年 年間休日カレンダー"));
    // Beside the main window, as far as the screen allows, the frame wholly on it.
    const QRect screen = Mainform->screen()->availableGeometry();
    // The expected place is worked out by the same function that WindowPlacementTest checks with
    // fixed numbers, so this holds on a screen of any size. Frame geometry is used throughout,
    // since a window's plain geometry leaves out the title bar.
    EXPECT_EQ(window->frameGeometry(), FrameBeside(Mainform->frameGeometry(), window->frameGeometry().size(), screen));
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
}

TEST_F(YearCalendarWindowTest, EveryFigureEqualsTheCountAndFollowsTheSettings)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2019, 5, 1));
    YearCalendarWindow* window = Open();
    ExpectFiguresEqualTheCount(window);
    const QString before = window->TotalsLabel->text();

    // The weekday dialog: Saturday, Sunday and holidays out.
    iSetForm->show();
    // Boxes 1 and 7 are the weekdays, numbered from Sunday as 1 to Saturday as 7, and box 8 is the
    // holidays. Nothing reaches the settings' figures in this test until Button1 is clicked.
    for (int box : {1, 7, 8}) iSetForm->CheckBoxes[std::size_t(box)]->setChecked(true);
    iSetForm->Button1->click();
    EXPECT_NE(window->TotalsLabel->text(), before);
    ExpectFiguresEqualTheCount(window);
    // Each day off is put under one reason only. 2019 has 52 Saturdays and 52 Sundays, which makes
    // 104; of its 22 holidays five fall on a weekend and are already among those, which leaves 17.
    EXPECT_EQ(window->ReasonsLabel->text(), QStringLiteral("内訳：曜日 104日　祝日 17日　個別除外日 0日"));

    // A year on and back by the keys, from the year box and from a month.
    QTest::keyClick(window->YearBox, Qt::Key_PageDown);
    EXPECT_EQ(window->YearBox->value(), 2020);
    ExpectFiguresEqualTheCount(window);
    QTest::keyClick(window->YearBox, Qt::Key_PageUp);
    EXPECT_EQ(window->YearBox->value(), 2019);
    QTest::keyClick(window->StartMonthBox, Qt::Key_PageDown);
    EXPECT_EQ(window->YearBox->value(), 2020);
    QTest::keyClick(window->Grid(3), Qt::Key_PageUp);
    EXPECT_EQ(window->YearBox->value(), 2019);

    // The fiscal year, with a closure from the list dialog: of 12/29..1/3
    // the Monday, Tuesday, Thursday and Friday are the list's.
    window->StartMonthBox->setCurrentIndex(3);
    // An untouched title follows the start month: a year that begins in April is named 年度 instead
    // of 年. The box's index is zero-based, so 3 is April and the last month shown is March 2020.
    EXPECT_EQ(window->TitleEdit->text(), QStringLiteral("2019年度 年間休日カレンダー"));
    EXPECT_EQ(window->Sheet().months[11].year, 2020);
    EXPECT_EQ(window->Sheet().months[11].month, 3);
    ShowModeless(*kSetForm);
    // The button opens a modal dialog and does not return until it closes, so the steps inside
    // that dialog are handed over as a second function to be run while it is open.
    WhileModal([] { kSetForm->Button6->click(); }, [&] {
        kSetForm->ClosureForm->FirstYear->setValue(2019);
        kSetForm->ClosureForm->LastYear->setValue(2020);
        kSetForm->ClosureForm->AddButton->click();
    });
    ExpectFiguresEqualTheCount(window);
    // 2019/12/29 is a Sunday and 2020/01/01 a holiday, so those two keep their own reasons. Only
    // 12/30, 12/31, 1/2 and 1/3 are left for the list, which gives the 4.
    EXPECT_TRUE(window->ReasonsLabel->text().endsWith(QStringLiteral("個別除外日 4日"))) << window->ReasonsLabel->text().toStdString();

    // Clearing the settings.
    Find<QAction>(Mainform, "N3")->trigger();
    ExpectFiguresEqualTheCount(window);
    EXPECT_EQ(window->ReasonsLabel->text(), QStringLiteral("内訳：曜日 0日　祝日 0日　個別除外日 0日"));
}

TEST_F(YearCalendarWindowTest, DaysAreMarkedAsTheDropDownsMarkThem)
{
    // The settings are changed directly, without a dialog to announce it, so this has to happen
    // before the window is opened and reads them.
    Settings().SettingFlags.SetWeekdayExcluded(1, true);
    Settings().SettingFlags.SetHolidaysExcluded(true);
    AddDates({EncodeDate(2009, 2, 12)});
    Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 1));
    YearCalendarWindow* window = Open();
    MonthGrid* february = window->Grid(1);
    EXPECT_EQ(february->ToolTipOf(EncodeDate(2009, 2, 11)), QStringLiteral("建国記念の日"));
    EXPECT_EQ(february->ToolTipOf(EncodeDate(2009, 2, 12)), QStringLiteral("個別除外日"));
    EXPECT_EQ(february->ToolTipOf(EncodeDate(2009, 2, 13)), QString());
    // Position and day must be inverses of each other: DoubleClick aims at the centre of a cell
    // and relies on the grid finding the same day there.
    EXPECT_EQ(february->DayAt(february->CentreOf(EncodeDate(2009, 2, 12))), EncodeDate(2009, 2, 12));
    const CalendarColours colours = MarkColours(february->palette());
    // Looks up the day's class in the grid's sheet and turns it into colours with the shared
    // marking function. A day that is not in the month gives an empty look, which would fail the
    // colour checks below.
    const auto look = [&](DaySerial day) {
        for (const DayClass& d : february->Sheet().days)
            if (d.day == day) return LookOf(d, colours);
        return DayLook{};
    };
    EXPECT_EQ(look(EncodeDate(2009, 2, 1)).text, colours.dimmed);   // a Sunday
    EXPECT_EQ(look(EncodeDate(2009, 2, 11)).text, colours.holiday);
    // A listed day is marked by its background, whereas weekdays out and holidays are marked by
    // the colour of their text. An ordinary day has the plain text colour and no fill at all.
    EXPECT_EQ(look(EncodeDate(2009, 2, 12)).fill, colours.listed);
    EXPECT_EQ(look(EncodeDate(2009, 2, 13)).text, colours.text);
    EXPECT_FALSE(look(EncodeDate(2009, 2, 13)).fill);
}

TEST_F(YearCalendarWindowTest, DoubleClickEditsTheListAsTheEntryDialogDoes)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 1));
    YearCalendarWindow* window = Open();
    // The entry dialog is open during the edits, so its list box has to follow changes made in the
    // calendar.
    ShowModeless(*kSetForm);
    DoubleClick(window, EncodeDate(2009, 3, 10));
    ASSERT_EQ(Settings().ExcludedCount, 1);
    // The list of dates is indexed from 1. Its entries carry a time of day as the fraction, so
    // DayOf is needed before comparing with a plain day.
    EXPECT_EQ(DayOf(Settings().ExcludedDates[1]), EncodeDate(2009, 3, 10));
    EXPECT_NEAR(Settings().ExcludedDates[1] - EncodeDate(2009, 3, 10), 0.3536138194, 1e-9);  // the entry dialog's time
    EXPECT_EQ(kSetForm->ListBox1->count(), 1);
    EXPECT_TRUE(Mainform->Memo1->toPlainText().contains(QStringLiteral("2009/03/10")));
    EXPECT_EQ(window->Sheet().totals.months[2].listed, 1);

    // The second double click on the same day takes it off again, and the list box and the month's
    // figure must follow in that direction too. Neither edit may ask anything.
    DoubleClick(window, EncodeDate(2009, 3, 10));
    EXPECT_EQ(Settings().ExcludedCount, 0);
    EXPECT_EQ(kSetForm->ListBox1->count(), 0);
    EXPECT_EQ(window->Sheet().totals.months[2].listed, 0);
    EXPECT_TRUE(prompts->shown.empty());

    // A full list refuses with the entry dialog's message and changes nothing.
    for (int i = 0; i < MaxExcludedDates; ++i) Settings().AppendDate(EncodeDate(2000, 1, 1) + i);
    DoubleClick(window, EncodeDate(2009, 3, 11));
    EXPECT_EQ(Settings().ExcludedCount, MaxExcludedDates);
    // Exactly one prompt is expected in the whole test, as the earlier edits showed none.
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->Last().text, Wording::ListFull());
}

// Tab reaches the months; the arrows, Home and End move the day, from one
// month into the next; Enter and Space do what a double click does.
TEST_F(YearCalendarWindowTest, TheKeyboardReachesAndTogglesEveryDay)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 1));
    YearCalendarWindow* window = Open();
    // Qt reports a focus widget only for the active window, so without this the focus checks below
    // would have nothing to look at.
    QApplication::setActiveWindow(window);
    window->TitleEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->TitleEdit, Qt::Key_Tab);
    MonthGrid* january = window->Grid(0);
    ASSERT_EQ(QApplication::focusWidget(), january) << "Tab goes from the title to the first month";
    // The current day starts on the first of the grid's own month, although the picker stands on
    // 2009/02/01.
    EXPECT_EQ(january->CurrentDay(), EncodeDate(2009, 1, 1));

    struct Step { Qt::Key key; DaySerial current; };
    // Right moves by a day and Down and Up by a week; End and Home go to the ends of the month
    // that has the focus. The fourth step leaves 1/31 for 2/1 in the next grid, and Up from there
    // lands on 1/25, back in January.
    const Step steps[] = {
        {Qt::Key_Right, EncodeDate(2009, 1, 2)}, {Qt::Key_Down, EncodeDate(2009, 1, 9)},
        {Qt::Key_End, EncodeDate(2009, 1, 31)},  {Qt::Key_Right, EncodeDate(2009, 2, 1)},
        {Qt::Key_Up, EncodeDate(2009, 1, 25)},   {Qt::Key_Home, EncodeDate(2009, 1, 1)},
        {Qt::Key_Down, EncodeDate(2009, 1, 8)},
    };
    for (const Step& s : steps) {
        // Each key goes to whatever has the focus at that moment, because a step across the end of
        // a month hands the focus to another grid.
        QTest::keyClick(QApplication::focusWidget(), s.key);
        auto* grid = qobject_cast<MonthGrid*>(QApplication::focusWidget());
        ASSERT_NE(grid, nullptr) << s.key;
        EXPECT_EQ(grid->CurrentDay(), s.current) << s.key;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(Settings().ExcludedCount, 1);
    EXPECT_EQ(DayOf(Settings().ExcludedDates[1]), EncodeDate(2009, 1, 8));
    EXPECT_TRUE(window->isVisible()) << "Enter on a day is no dialog's default button";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(Settings().ExcludedCount, 0);
    // The accessible name gives the current day, here the 8 January on which the steps ended, so a
    // screen reader can announce it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(january)->text(QAccessible::Name), QStringLiteral("1月8日"));
}

TEST_F(YearCalendarWindowTest, StartMonthAndWeekStartAreRemembered)
{
    YearCalendarWindow* window = Open();
    EXPECT_EQ(window->Grid(0)->Sheet().mondayFirst, false);
    window->StartMonthBox->setCurrentIndex(3);
    window->MondayFirstBox->setChecked(true);
    EXPECT_TRUE(window->Grid(0)->Sheet().mondayFirst);
    // With Monday first, column 0 is Monday and column 6 is Sunday.
    EXPECT_EQ(ColumnLetter(0, true), QStringLiteral("月"));
    EXPECT_EQ(ColumnLetter(6, true), QStringLiteral("日"));
    Restart();
    // The window is opened afresh after the restart, so the values read below are remembered ones
    // and not those of the widgets set above.
    window = Open();
    EXPECT_EQ(window->StartMonthBox->currentIndex(), 3);
    EXPECT_TRUE(window->MondayFirstBox->isChecked());
    EXPECT_EQ(window->Sheet().months[0].month, 4);
}

TEST_F(YearCalendarWindowTest, PdfAsksBeforeReplacingAndHoldsTheTypedTitle)
{
    Settings().SettingFlags.SetWeekdayExcluded(1, true);
    Settings().SettingFlags.SetWeekdayExcluded(7, true);
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 6, 1));
    YearCalendarWindow* window = Open();
    window->StartMonthBox->setCurrentIndex(3);
    QTemporaryDir folder;
    const QString name = folder.filePath("calendar.pdf");
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // Typed without its .pdf: the file dialog asks only about the name chosen in it.
    prompts->files.push_back({folder.filePath("calendar"), 1});
    prompts->answers.push_back(false);
    window->PdfButton->click();
    EXPECT_EQ(prompts->Last().kind, "question");
    QFile kept(name);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    kept.close();

    window->TitleEdit->setText(QStringLiteral("株式会社サンプル 2027年度 年間休日カレンダー"));
    // QLineEdit::setText clears the modified flag, so it is set by hand to make the title count as
    // typed by the user.
    window->TitleEdit->setModified(true);
    prompts->files.push_back({folder.filePath("calendar"), 1});  // the .pdf is added
    window->PdfButton->click();
    EXPECT_EQ(prompts->Last().kind, "question");
    QProcess text;
    // The dash makes pdftotext write to its standard output, which is read below without a second
    // file.
    text.start("pdftotext", {name, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("株式会社サンプル 2027年度 年間休日カレンダー"))) << words.toStdString();
    // The year starts in April 2027, so March 2028 is the last month; finding it shows that the
    // page runs to the end of the year.
    EXPECT_TRUE(words.contains(QStringLiteral("2028年3月")));
    const PeriodTotals& total = window->Sheet().totals.total;
    EXPECT_TRUE(words.contains(QStringLiteral("稼働日数 %1日").arg(total.counted))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("年間休日数 %1日").arg(total.Removed())));
}

// With no printer installed 印刷 says so and offers the PDF instead.
TEST_F(YearCalendarWindowTest, PrintWithoutAPrinterOffersThePdf)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 6, 1));
    YearCalendarWindow* window = Open();
    QTemporaryDir folder;
    // No comes first, so that the file cannot yet exist when its absence is checked. Yes then
    // leads to one more prompt and leaves the file behind.
    for (const bool yes : {false, true}) {
        prompts->shown.clear();
        prompts->answers = {yes};
        prompts->files.push_back({folder.filePath("暦.pdf"), 1});
        window->PrintButton->click();
        ASSERT_FALSE(prompts->shown.empty());
        EXPECT_EQ(prompts->shown[0].kind, QStringLiteral("question"));
        EXPECT_EQ(prompts->shown[0].text, QStringLiteral("プリンターがインストールされていません。\nPDFに保存しますか？"));
        EXPECT_EQ(prompts->shown[0].caption, QStringLiteral("印刷"));
        EXPECT_EQ(prompts->shown.size(), yes ? 2u : 1u);
        EXPECT_EQ(QFile::exists(folder.filePath("暦.pdf")), yes);
        // After a no the queued file name has not been used, and it must not be left over for the
        // next round.
        prompts->files.clear();
    }
}

TEST_F(YearCalendarWindowTest, PrintsOneA4LandscapePageOfTheYear)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2027, 6, 1));
    YearCalendarWindow* window = Open();
    QPrinter printer(QPrinter::HighResolution);
    // The page setup is done apart from the drawing, so it can be checked before anything is
    // printed.
    window->SetUpPrinter(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.docName(), QStringLiteral("2027年 年間休日カレンダー"));
    // The printer's own PDF output stands in for a printer here.
    QTemporaryDir folder;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    window->PrintOn(printer);
    QProcess info;
    info.start("pdfinfo", {folder.filePath("printed.pdf")});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    // The line break in the pattern keeps a count such as 10 or 12 from passing as 1.
    EXPECT_TRUE(facts.contains(QRegularExpression("Pages:\\s+1\\n"))) << facts.toStdString();
    // A4 landscape is 297 by 210 mm, or 841.89 by 595.28 points, so the width may be reported as
    // 841 or 842.
    EXPECT_TRUE(facts.contains(QRegularExpression("Page size:\\s+84[12].* x 595"))) << facts.toStdString();
    QProcess text;
    text.start("pdftotext", {folder.filePath("printed.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("2027年 年間休日カレンダー")));
    EXPECT_TRUE(words.contains(QStringLiteral("2027年12月")));
}

}  // namespace

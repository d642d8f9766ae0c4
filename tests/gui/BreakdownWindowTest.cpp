/*
 * Drives the main window through its action, pickers and `Calculate()` and checks what the
 * breakdown window shows, copies and saves. The fixture writes the settings and the two pickers, a
 * count takes them in, and the window then shows that last count, not the current settings. So the
 * tests count before they open the window, except the one about the state before a count. The
 * shared month gives 27 days, 9 of them taken out and 18 left; two tests move the pickers to other
 * periods.
 */
#include "app/main.h"
#include "dialogs/BreakdownWindow.h"
#include "widgets/DatePicker.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextBlock>

#include <algorithm>

namespace {

class BreakdownWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand,
        // and before the lines below touch the settings and the main window.
        GuiTest::SetUp();
        // February 2009, weekends and holidays out, one listed Thursday.
        Settings().SettingFlags.SetWeekdayExcluded(1, true);
        // Weekdays are numbered from 1 for Sunday to 7 for Saturday.
        Settings().SettingFlags.SetWeekdayExcluded(7, true);
        Settings().SettingFlags.SetHolidaysExcluded(true);
        AddDates({EncodeDate(2009, 2, 12)});
        // The first day itself is not counted: the period runs from 2 to 28 February, which makes
        // 27 days.
        Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 1));
        Mainform->DateTimePicker2->SetDay(EncodeDate(2009, 2, 28));
    }
    BreakdownWindow* Open()
    {
        Find<QAction>(Mainform, "B1")->trigger();
        // The window is found among the main window's children by type and object name, and a
        // missing one comes back as nullptr.
        return Mainform->findChild<BreakdownWindow*>("BreakdownWindow");
    }
    static QString Cell(BreakdownWindow* window, int row, int column)
    {
        return window->DayTable->model()->index(row, column).data().toString();
    }
};

TEST_F(BreakdownWindowTest, BeforeAnyCountItSaysSo)
{
    BreakdownWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("内訳"));
    // SetUp fills in the pickers but counts nothing, so the table has no rows and there is nothing
    // to copy.
    EXPECT_EQ(window->DayTable->model()->rowCount(), 0);
    EXPECT_FALSE(window->CopyButton->isEnabled());
}

TEST_F(BreakdownWindowTest, ShowsTheLastCountAndFollowsEachNewCountOnly)
{
    Mainform->Calculate();
    BreakdownWindow* window = Open();
    EXPECT_EQ(window->PeriodLabel->text(), QStringLiteral("期間：2009/02/01 の翌日から 2009/02/28 まで（27日）"));
    EXPECT_EQ(window->ResultLabel->text(), QStringLiteral("結果：あと18日"));
    EXPECT_EQ(window->RulesLabel->text(), QStringLiteral("祝日の判定：現行の祝日法"));
    // The label holds rich text with word joiners and no-break spaces. Parsing it and folding
    // those away leaves plain words to compare.
    QTextDocument totals;
    totals.setHtml(window->TotalsLabel->text());
    EXPECT_EQ(totals.toPlainText().remove(QChar(0x2060)).replace(QChar(0x00A0), ' ').simplified(),
              QStringLiteral("除外した日：日曜日 3日 土曜日 4日 祝日 1日 個別除外日 1日 計 9日"));
    // Saturdays 7, 14, 21 and 28, Sundays 8, 15 and 22, the holiday on the 11th and the listed
    // 12th make 9 rows. They stand in date order, so row 3 is the 12th.
    ASSERT_EQ(window->DayTable->model()->rowCount(), 9);
    EXPECT_EQ(Cell(window, 0, 0), QStringLiteral("2009/02/07"));
    EXPECT_EQ(Cell(window, 0, 1), QStringLiteral("土"));
    EXPECT_EQ(Cell(window, 0, 2), QStringLiteral("土曜日"));
    EXPECT_EQ(Cell(window, 3, 2), QStringLiteral("個別除外日"));

    // A change of the settings alone leaves the window as the result label.
    Settings().SettingFlags.SetWeekdayExcluded(7, false);
    EXPECT_EQ(window->DayTable->model()->rowCount(), 9);
    Mainform->Calculate();
    // Without the four Saturdays 5 rows stay, and 27 - 5 gives the 22 days.
    EXPECT_EQ(window->DayTable->model()->rowCount(), 5);
    EXPECT_EQ(window->ResultLabel->text(), QStringLiteral("結果：あと22日"));
}

// The lines of the totals as the label lays them out at `width` pixels.
QStringList TotalsLines(const QLabel& label, int width)
{
    QTextDocument document;
    document.setDefaultFont(label.font());
    // A QTextDocument has a margin by default, which would narrow the text and move the breaks.
    document.setDocumentMargin(0);
    document.setHtml(label.text());
    document.setTextWidth(width);
    document.size();  // lays the text out
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060)).replace(QChar(0x00A0), ' ');
        }
    }
    return lines;
}

// Under the fixed table the window names the days the current law judges
// otherwise and marks those it took out.
TEST_F(BreakdownWindowTest, MarksTheCurrentLawsOtherJudgementsUnderTheFixedTable)
{
    Settings().SettingFlags.SetUsesCurrentLaw(false);
    Mainform->DateTimePicker1->SetDay(EncodeDate(2020, 2, 20));
    Mainform->DateTimePicker2->SetDay(EncodeDate(2020, 2, 25));
    Mainform->Calculate();
    BreakdownWindow* window = Open();
    // 02-23 (a Sunday) is 天皇誕生日 and 02-24 its substitute by the law only.
    EXPECT_EQ(window->RulesLabel->text(), QStringLiteral("祝日の判定：固定の規則表（※ 現行法と異なる日 2日）"));
    // The 24th is a Monday that the fixed table keeps in the count, so it is one of the 2
    // differing days but has no row.
    ASSERT_EQ(window->DayTable->model()->rowCount(), 2);
    EXPECT_EQ(Cell(window, 0, 2), QStringLiteral("土曜日"));
    EXPECT_EQ(Cell(window, 1, 2), QStringLiteral("日曜日　※現行法では天皇誕生日"));
    Settings().SettingFlags.SetUsesCurrentLaw(true);
    Mainform->Calculate();
    EXPECT_EQ(window->RulesLabel->text(), QStringLiteral("祝日の判定：現行の祝日法"));
    // By the law the 23rd is both a Sunday and a holiday; the weekday is the reason shown.
    EXPECT_EQ(Cell(window, 1, 2), QStringLiteral("日曜日"));
}

TEST_F(BreakdownWindowTest, TheTotalsBreakBetweenTotalsNeverInsideOne)
{
    Mainform->Calculate();
    BreakdownWindow* window = Open();
    const QStringList totals{QStringLiteral("日曜日 3日"), QStringLiteral("土曜日 4日"), QStringLiteral("祝日 1日"),
                             QStringLiteral("個別除外日 1日"), QStringLiteral("計 9日")};
    for (int width : {90, 130, 200, 260}) {
        const QStringList lines = TotalsLines(*window->TotalsLabel, width);
        EXPECT_GT(lines.size(), 1) << width << " pixels: wide enough not to break, so this row tests nothing";
        for (const QString& total : totals) {
            // A total is whole if a single line contains all of it; 祝日 at one line's end and 1日 on
            // the next would fail.
            const bool whole = std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(total); });
            EXPECT_TRUE(whole) << total.toStdString() << " broken at " << width << " pixels: " << lines.join(" | ").toStdString();
        }
    }
}

TEST_F(BreakdownWindowTest, CopiesAsTabsAndSavesUtf8CsvWithBom)
{
    Mainform->Calculate();
    BreakdownWindow* window = Open();
    // In Qt a window's shortcut fires only while that window is active.
    QApplication::setActiveWindow(window);
    QTest::keySequence(window, QKeySequence::Copy);
    const QStringList copied = QApplication::clipboard()->text().split('\n');
    EXPECT_EQ(copied.value(4), QStringLiteral("日付\t曜日\t理由"));
    EXPECT_EQ(copied.value(5), QStringLiteral("2009/02/07\t土\t土曜日"));
    // Four lines of summary and the column heads come first, then 9 days; the final newline leaves
    // one empty string after the split.
    EXPECT_EQ(copied.size(), 5 + 9 + 1);

    QTemporaryDir folder;
    // The name is given without an extension, and the file is then expected with .csv added.
    prompts->files = {{folder.filePath("breakdown"), 1}};
    window->SaveButton->click();
    QFile saved(folder.filePath("breakdown.csv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The file has a fourth column, the date in the Japanese era, which the copied text lacks; its
    // rows end in CRLF.
    EXPECT_TRUE(bytes.contains(QStringLiteral("2009/02/12,木,個別除外日,平成21年2月12日\r\n").toUtf8()));
    EXPECT_EQ(prompts->Kinds(), QStringList{"save"});
}

TEST_F(BreakdownWindowTest, TheWholeCalendarOpensAtOnce)
{
    Mainform->DateTimePicker1->SetDay(MinDaySerial);
    Mainform->DateTimePicker2->SetDay(MaxDaySerial);
    Mainform->Calculate();
    BreakdownWindow* window = Open();
    const int rows = window->DayTable->model()->rowCount();
    EXPECT_GT(rows, 1'000'000);  // the weekends of 10,000 years and their holidays
    EXPECT_EQ(Cell(window, rows - 1, 0), QStringLiteral("9999/12/26"));  // the last weekend day, a Sunday
    EXPECT_EQ(Cell(window, 0, 0), QStringLiteral("0001/01/06"));  // the first Saturday
    // Rows on either side of a page boundary, fetched in either order, ascend.
    for (int row : {rows / 2 + 511, rows / 2 + 512, 511, 512})
        EXPECT_LT(Cell(window, row - 1, 0), Cell(window, row, 0)) << row;
}

}  // namespace

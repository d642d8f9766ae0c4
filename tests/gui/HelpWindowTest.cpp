/*
 * Drives the help window through its contents list, links, Back and Forward, find bar and F1, and
 * checks the page it ends on. The page tests open it with ShowHelpPage, act on its controls and
 * read CurrentPage() back; two of them also read the page files from the resources to compare
 * headings and link targets. The F1 suite goes the other way: it opens a window of the program,
 * presses F1 there and expects that window's page. Modal windows block the code that opens them,
 * so their key press runs inside WhileModal.
 */
#include "app/main.h"
#include "dialogs/BreakdownWindow.h"
#include "dialogs/DayInF.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/IcsExport.h"
#include "dialogs/IcsImport.h"
#include "dialogs/YearCalendarWindow.h"
#include "dialogs/ISetF.h"
#include "dialogs/kSetF.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include <functional>

namespace {

class HelpWindowTest : public GuiTest {
protected:
    static HelpWindow* Help()
    {
        HelpWindow* help = ExistingHelpWindow();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. A
        // null pointer therefore reaches the caller, which has to check it before use.
        EXPECT_NE(help, nullptr);
        return help;
    }
    // F1 in the window's focused control, or in the window itself.
    static void PressF1(QWidget* window)
    {
        // The key goes to the focused child where there is one, so the test also covers the way
        // from that control up to the window's help.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_F1);
    }
    static QString Text(QTextBrowser* browser) { return browser->document()->toPlainText(); }
};

QString PageTitle(const QString& page)
{
    QFile file(QStringLiteral(":/help/") + page);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    // Takes the text of the first h1. A heading with a tag inside it does not match, since the
    // text may hold no "<"; the result is then empty, which the contents test reports.
    static const QRegularExpression h1(QStringLiteral("<h1[^>]*>([^<]*)</h1>"));
    return h1.match(QString::fromUtf8(file.readAll())).captured(1);
}

TEST_F(HelpWindowTest, TheContentsListEveryPageWithTheTitleItShows)
{
    const QList<HelpTopic> topics = HelpContents();
    // Fatal, because the loop below uses one row number for both the topics and the list's items.
    ASSERT_EQ(topics.size(), 11);
    HelpWindow* help = ShowHelpPage(QStringLiteral("index.html"), Mainform);
    ASSERT_EQ(help->ContentsList->count(), 11);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("ゼンダリ ヘルプ"));
    for (int row = 0; row < topics.size(); ++row) {
        const HelpTopic& topic = topics[row];
        EXPECT_EQ(help->ContentsList->item(row)->text(), topic.title);
        help->ContentsList->setCurrentRow(row);
        // Selecting a row from code does not send itemActivated, so the signal is sent by hand, as
        // when the user activates the entry.
        emit help->ContentsList->itemActivated(help->ContentsList->item(row));
        EXPECT_EQ(help->CurrentPage(), topic.page);
        // The page is there, and the one the contents name: its heading.
        const QString heading = PageTitle(topic.page);
        EXPECT_FALSE(heading.isEmpty()) << topic.page.toStdString();
        EXPECT_TRUE(Text(help->Browser).contains(heading)) << topic.page.toStdString();
        // Either text may be the longer one, so containing the other is enough. The first page is
        // left out of this comparison.
        if (topic.page != QLatin1String("index.html"))
            EXPECT_TRUE(heading.contains(topic.title) || topic.title.contains(heading))
                << topic.title.toStdString() << " / " << heading.toStdString();
    }
}

TEST_F(HelpWindowTest, EveryLinkBetweenPagesLeadsToAPageAndItsPlace)
{
    HelpWindow* help = ShowHelpPage(QStringLiteral("index.html"), Mainform);
    // The first group is the page, the second the place in it: href="settings.html#dates" gives
    // "settings.html" and "dates". Excluding ":" and "#" from the page leaves out links with a
    // scheme and links within the same page.
    static const QRegularExpression link(QStringLiteral(R"re(href="([^"#:]+\.html)(?:#([^"]+))?")re"));
    int links = 0;
    for (const HelpTopic& topic : HelpContents()) {
        QFile file(QStringLiteral(":/help/") + topic.page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const auto& match : link.globalMatch(QString::fromUtf8(file.readAll()))) {
            ++links;
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + match.captured(1)))
                << topic.page.toStdString() << " links to " << match.captured(1).toStdString();
            if (match.hasCaptured(2)) {
                help->ShowPage(match.captured(1));
                // The place is looked for in the loaded document as Qt writes it out again, where
                // an anchor takes the form name="...".
                EXPECT_TRUE(help->Browser->document()->toHtml().contains(QStringLiteral("name=\"%1\"").arg(match.captured(2))))
                    << match.captured(0).toStdString();
            }
        }
    }
    // Also keeps the test from passing with nothing checked if the pattern should stop matching.
    EXPECT_GT(links, 9 * 9);  // each page's bar of links at least
}

TEST_F(HelpWindowTest, BackAndForwardRetraceThePagesFollowed)
{
    HelpWindow* help = ShowHelpPage(QStringLiteral("index.html"), Mainform);
    // Holds only while the history begins with this page, so the window must not bring pages from
    // an earlier test.
    EXPECT_FALSE(help->BackAction->isEnabled());
    help->ShowPage(QStringLiteral("settings.html"));
    help->ShowPage(QStringLiteral("closures.html"));
    help->BackAction->trigger();
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("settings.html"));
    // Going back moves the mark in the contents too, not just the page.
    EXPECT_EQ(help->ContentsList->currentItem()->text(), QStringLiteral("除外の設定"));
    help->BackAction->trigger();
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("index.html"));
    EXPECT_FALSE(help->BackAction->isEnabled());
    help->ForwardAction->trigger();
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("settings.html"));
    // closures.html still lies ahead: two steps back and one forward leave the history at the
    // second of its three pages.
    EXPECT_TRUE(help->ForwardAction->isEnabled());
}

TEST_F(HelpWindowTest, TheContentsMarkThePageShown)
{
    HelpWindow* help = ShowHelpPage(QStringLiteral("index.html"), Mainform);
    struct Row { const char* page; int row; };
    // The place after "#" counts for CurrentPage() but not for the mark, so the three forms of
    // settings.html share row 1. The index in between makes the mark leave that row and return to
    // it.
    const Row rows[] = {{"settings.html#weekdays", 1}, {"index.html", 0}, {"settings.html#dates", 1}, {"settings.html", 1},
                        {"messages.html", 10}, {"index.html", 0}};
    for (const Row& r : rows) {
        // The result is not needed: `help` is expected to be the same window, now on another page.
        ShowHelpPage(QString::fromLatin1(r.page), Mainform);
        EXPECT_EQ(help->CurrentPage(), QString::fromLatin1(r.page));
        EXPECT_EQ(help->ContentsList->currentRow(), r.row) << r.page;
    }
}

// The arrow keys in the contents open the page they move to; Back then
// retraces them one by one.
TEST_F(HelpWindowTest, ArrowKeysInTheContentsOpenThePage)
{
    HelpWindow* help = ShowHelpPage(QStringLiteral("index.html"), Mainform);
    // A widget gets the keyboard focus only in the active window, so this comes before setFocus().
    QApplication::setActiveWindow(help);
    help->ContentsList->setFocus();
    // Each item carries its page name under UserRole, which gives the expected pages without
    // naming them here.
    const QString first = help->ContentsList->item(1)->data(Qt::UserRole).toString();
    const QString second = help->ContentsList->item(2)->data(Qt::UserRole).toString();
    QTest::keyClick(help->ContentsList, Qt::Key_Down);
    EXPECT_EQ(help->CurrentPage(), first);
    QTest::keyClick(help->ContentsList, Qt::Key_Down);
    EXPECT_EQ(help->CurrentPage(), second);
    QTest::keyClick(help->ContentsList, Qt::Key_Up);
    EXPECT_EQ(help->CurrentPage(), first);
    EXPECT_EQ(help->ContentsList->currentRow(), 1);
    // Back follows the order of the visits, not of the rows. The visits were index, row 1, row 2,
    // row 1, so one step back is row 2.
    help->BackAction->trigger();
    EXPECT_EQ(help->CurrentPage(), second);
    EXPECT_EQ(help->ContentsList->currentRow(), 2);
}

TEST_F(HelpWindowTest, FindInPageSelectsTheTextRoundTheEndOrSaysItIsNotThere)
{
    HelpWindow* help = ShowHelpPage(QStringLiteral("settings.html"), Mainform);
    QAction* find = help->findChild<QAction*>(QStringLiteral("FindAction"));
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->shortcut(), QKeySequence(QKeySequence::Find));
    find->trigger();
    EXPECT_TRUE(help->FindBar->isVisible());
    const auto type = [help](const QString& text) {
        help->FindField->setText(text);
        // setText() does not send textEdited, which Qt keeps for the user's own typing, so the
        // search is started by hand.
        emit help->FindField->textEdited(text);
    };
    type(QStringLiteral("1000件"));
    EXPECT_EQ(help->Browser->textCursor().selectedText(), QStringLiteral("1000件"));
    // The cursor stands at the end of the match. Comparing positions tells the two occurrences
    // apart, as their selected text is the same.
    const int first = help->Browser->textCursor().position();
    // Twice on this page: the next, then round the end to the first again.
    QTest::keyClick(help->FindField, Qt::Key_Return);
    EXPECT_GT(help->Browser->textCursor().position(), first);
    EXPECT_EQ(help->Browser->textCursor().selectedText(), QStringLiteral("1000件"));
    QTest::keyClick(help->FindField, Qt::Key_Return);
    EXPECT_EQ(help->Browser->textCursor().position(), first);
    // Going round the end is still a find, so no message is expected.
    EXPECT_TRUE(help->FindStatus->text().isEmpty());
    type(QStringLiteral("存在しない言葉"));
    EXPECT_EQ(help->FindStatus->text(), QStringLiteral("見つかりません"));
    QTest::keyClick(help->FindField, Qt::Key_Escape);
    EXPECT_FALSE(help->FindBar->isVisible());
}

TEST_F(HelpWindowTest, TheHelpCommandOpensTheWindowOnTheFirstPage)
{
    Mainform->show();
    Find<QAction>(Mainform, "Help2")->trigger();
    ASSERT_NE(Help(), nullptr);
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_EQ(Help()->CurrentPage(), QStringLiteral("index.html"));
    EXPECT_TRUE(prompts->shown.empty()) << "needs no viewer and no file";
    // family() returns the name asked for, not that of the font Qt found, so this holds on a
    // machine without the font.
    EXPECT_EQ(Help()->Browser->document()->defaultFont().family(), QStringLiteral("ＭＳ Ｐゴシック"));
}

struct WindowPage {
    const char* name;
    // For a modal row this returns only after the dialog has closed, and the null result is not
    // used.
    std::function<QWidget*()> open;  // shows the window
    bool modal;
    const char* page;
};

// Lets the test library print a row by its name. It is found by argument type, so it has to stay
// in the same namespace as WindowPage.
void PrintTo(const WindowPage& row, std::ostream* os) { *os << row.name; }

class F1 : public HelpWindowTest, public testing::WithParamInterface<WindowPage> {};

TEST_P(F1, OpensThePageForTheWindow)
{
    const WindowPage& row = GetParam();
    Mainform->show();
    // Must return void for the ASSERTs inside it. A modal window is already open when this runs
    // and is taken from the application; any other window is opened here.
    const auto press = [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!row.modal) window = row.open();
        ASSERT_NE(window, nullptr);
        PressF1(window);
        ASSERT_NE(ExistingHelpWindow(), nullptr);
        EXPECT_TRUE(ExistingHelpWindow()->isVisible());
        EXPECT_EQ(ExistingHelpWindow()->CurrentPage(), QString::fromLatin1(row.page));
    };
    // row.open() sits in the dialog's event loop until the dialog closes, so pressing F1 after it
    // would be too late.
    if (row.modal)
        WhileModal([&] { row.open(); }, press);
    else
        press();
}

// The rows are built before any fixture is set up, so Mainform and the other forms may only be
// read inside the lambdas, when a test runs. The last lambda turns the row's name into part of the
// test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Windows, F1,
    testing::Values(
        WindowPage{"MainWindow", [] { return static_cast<QWidget*>(Mainform); }, false, "index.html"},
        WindowPage{"Weekdays", [] { Mainform->Action(MainCommand::Weekdays)->trigger(); return static_cast<QWidget*>(iSetForm); }, false,
                   "settings.html#weekdays"},
        WindowPage{"Dates", [] { Mainform->Action(MainCommand::Dates)->trigger(); return static_cast<QWidget*>(kSetForm); }, false,
                   "settings.html#dates"},
        WindowPage{"DateEntry", [] { Mainform->Action(MainCommand::Dates)->trigger(); kSetForm->Button1->click(); return static_cast<QWidget*>(nullptr); },
                   true, "settings.html#date-entry"},
        WindowPage{"Closures", [] { Mainform->Action(MainCommand::Dates)->trigger(); kSetForm->Button6->click(); return static_cast<QWidget*>(nullptr); },
                   true, "closures.html"},
        WindowPage{"Breakdown", [] { Mainform->Action(MainCommand::Breakdown)->trigger(); return static_cast<QWidget*>(Mainform->Breakdown()); },
                   false, "breakdown.html"},
        WindowPage{"DateAfter", [] { Mainform->Action(MainCommand::DateAfter)->trigger(); return Mainform->findChild<QWidget*>("DateAfterForm"); },
                   false, "date-after.html"},
        WindowPage{"YearCalendar", [] { Mainform->Action(MainCommand::YearCalendar)->trigger(); return Mainform->findChild<QWidget*>("YearCalendarWindow"); },
                   false, "year-calendar.html"},
        WindowPage{"HolidayData", [] { Mainform->findChild<QAction*>("HolidayData1")->trigger(); return Mainform->findChild<QWidget*>("HolidayDataDialog"); },
                   false, "holidays.html#update"},
        WindowPage{"IcsImport", [] { AskIcsImport(Mainform, 2027, 2028); return static_cast<QWidget*>(nullptr); }, true,
                   "icalendar.html#import"},
        // Opened from the year calendar, it still has its own page.
        WindowPage{"IcsExport", [] {
                       // Two windows deep: the calendar is opened first, then its button opens the
                       // modal export dialog, and click() returns once that has closed.
                       Mainform->Action(MainCommand::YearCalendar)->trigger();
                       Mainform->findChild<YearCalendarWindow*>("YearCalendarWindow")->IcsButton->click();
                       return static_cast<QWidget*>(nullptr); },
                   true, "icalendar.html#export"}),
    [](const testing::TestParamInfo<WindowPage>& info) { return info.param.name; });

}  // namespace

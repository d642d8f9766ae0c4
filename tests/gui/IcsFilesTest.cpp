/*
 * Drives iCalendar export and import through the application's own windows and checks the files
 * written and the list of excluded days. A test queues the file names and answers in `prompts`,
 * runs a command, then compares the kinds of dialog and message that appeared, in order. The
 * fixtures build on one another: the first sets a February 2009 period with two listed days, the
 * second answers the years dialog, the third adds large files and a timer that looks for the
 * progress dialog. Exports are judged by parsing them back with ReadIcs. Names and answers must be
 * queued before the command, which asks for them while it runs.
 */
#include "app/main.h"
#include "dialogs/BreakdownWindow.h"
#include "dialogs/IcsExport.h"
#include "dialogs/IcsImport.h"
#include "dialogs/YearCalendarWindow.h"
#include "dialogs/kSetF.h"
#include "files/IcsCalendar.h"
#include "settings/Wording.h"
#include "support/GuiFixture.h"
#include "widgets/DatePicker.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <set>

namespace {

// A file that can't be opened gives the same empty array as an empty file, so a missing export
// shows up in the caller's checks and not here.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The status check is an EXPECT because GoogleTest's ASSERT macros return without a value and
// can't be used in a function that returns one. After a failure the caller still compares whatever
// days came back.
std::vector<DaySerial> DaysIn(const QString& path)
{
    const IcsRead read = ReadIcs(Bytes(path), {});
    EXPECT_EQ(read.status, IcsReadStatus::Read) << path.toStdString();
    return read.days;
}

// `lines` must hold whole content lines, each with its own CRLF, because END:VEVENT is appended
// directly behind them.
QByteArray Event(const QByteArray& uid, const QByteArray& lines)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20090101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

// An empty argument gives a calendar that is properly closed but has no events, which the refusal
// test uses.
QByteArray Calendar(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

class IcsFilesTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // February 2009 without weekends and holidays; a listed Thursday and a listed Saturday.
        Settings().SettingFlags.SetWeekdayExcluded(1, true);
        Settings().SettingFlags.SetWeekdayExcluded(7, true);
        Settings().SettingFlags.SetHolidaysExcluded(true);
        AddDates({EncodeDate(2009, 2, 12), EncodeDate(2009, 2, 14)});
        // The import tests depend on this year as well: the years dialog starts from the pickers,
        // and Import expects 2009 there.
        Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 1));
        Mainform->DateTimePicker2->SetDay(EncodeDate(2009, 2, 28));
    }
    BreakdownWindow* CountAndOpenBreakdown()
    {
        // The count comes first because the breakdown window shows the days which that count
        // removed. The result is null if the command opened no window.
        Mainform->Calculate();
        Find<QAction>(Mainform, "B1")->trigger();
        return Mainform->findChild<BreakdownWindow*>("BreakdownWindow");
    }
    void Choose(const QString& name) { prompts->files.push_back(FileChoice{name, 1}); }
    // The breakdown's days, those of the reasons asked for.
    static std::vector<DaySerial> BreakdownDays(const BreakdownWindow& window, std::set<RemovalReason> reasons)
    {
        // The days keep the order in which ForEach visits them. The tests compare them with
        // ascending lists, so they count on the breakdown running forward in time.
        std::vector<DaySerial> days;
        window.Breakdown()->ForEach([&](const RemovedDay& removed) {
            if (reasons.contains(removed.reason)) days.push_back(removed.day);
        });
        return days;
    }
    QTemporaryDir dir;
};

TEST_F(IcsFilesTest, BreakdownExportGivesItsHolidaysAndListedDays)
{
    BreakdownWindow* window = CountAndOpenBreakdown();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IcsButton->isEnabled());
    const QString path = dir.filePath("february.ics");
    Choose(path);
    window->SaveAsIcs(IcsExportChoice{QStringLiteral("二月"), false});
    // The holiday and the listed Thursday of the breakdown, and the listed
    // Saturday the count takes out for its weekday.
    std::vector<DaySerial> expected = BreakdownDays(*window, {RemovalReason::Holiday, RemovalReason::Listed});
    ASSERT_EQ(expected, (std::vector<DaySerial>{EncodeDate(2009, 2, 11), EncodeDate(2009, 2, 12)}));
    expected.push_back(EncodeDate(2009, 2, 14));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DaysIn(path), expected);
    EXPECT_TRUE(Bytes(path).contains("X-WR-CALNAME:" + QStringLiteral("二月").toUtf8()));
    EXPECT_TRUE(Bytes(path).contains("SUMMARY:" + QStringLiteral("建国記念の日").toUtf8()));
    EXPECT_EQ(prompts->Kinds(), QStringList{"save"});

    // Replacing asks first (the file dialog asks about the name chosen in
    // it; here the .ics is added); No keeps the file, Yes writes the weekends
    // too: then every day of the breakdown.
    const QByteArray before = Bytes(path);
    // Without its extension the name still leads to the february.ics written above, so both
    // exports below meet an existing file.
    Choose(dir.filePath("february"));
    prompts->answers = {false};
    window->SaveAsIcs(IcsExportChoice{QStringLiteral("二月"), true});
    EXPECT_EQ(prompts->Kinds(), (QStringList{"save", "save", "question"}));
    EXPECT_EQ(Bytes(path), before);
    Choose(dir.filePath("february"));
    prompts->answers = {true};
    window->SaveAsIcs(IcsExportChoice{QStringLiteral("二月"), true});
    EXPECT_EQ(DaysIn(path), BreakdownDays(*window, {RemovalReason::Weekday, RemovalReason::Holiday, RemovalReason::Listed}));
    // Nine days are the 11th, the 12th and seven weekend days. February 2009 has eight weekend
    // days, with the 1st and the 28th among them, so one end of the period is not counted.
    EXPECT_EQ(DaysIn(path).size(), 9u);
}

TEST_F(IcsFilesTest, TheButtonAsksTitleAndWeekdaysFirst)
{
    BreakdownWindow* window = CountAndOpenBreakdown();
    const QString path = dir.filePath("asked");
    Choose(path);
    // The second function runs while the dialog opened by the first is up. It has to close that
    // dialog, since the click does not return before then.
    WhileModal([&] { window->IcsButton->click(); }, [] {
        auto* dialog = qobject_cast<IcsExportDialog*>(QApplication::activeModalWidget());
        // A failed ASSERT in a lambda leaves only the lambda; the test around it goes on.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->IcsTitleEdit->text(), QStringLiteral("ゼンダリ 2009年"));
        EXPECT_FALSE(dialog->IcsWeekdaysBox->isChecked());
        dialog->IcsTitleEdit->setText(QStringLiteral("総務部"));
        dialog->IcsWeekdaysBox->setChecked(true);
        dialog->accept();
    });
    EXPECT_EQ(DaysIn(path + ".ics").size(), 9u) << "the extension is added";
    EXPECT_TRUE(Bytes(path + ".ics").contains("X-WR-CALNAME:" + QStringLiteral("総務部").toUtf8()));
    // Cancelled: no file dialog at all.
    prompts->shown.clear();
    // No file name is queued here, and the empty record afterwards shows that closing the title
    // dialog ends the export before a name is asked for.
    WhileModal([&] { window->IcsButton->click(); }, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(IcsFilesTest, YearCalendarExportsTheYearShown)
{
    Find<QAction>(Mainform, "Y1")->trigger();
    auto* window = Mainform->findChild<YearCalendarWindow*>();
    ASSERT_NE(window, nullptr);
    window->YearBox->setValue(2009);
    const QString path = dir.filePath("2009.ics");
    Choose(path);
    // The pickers still span February only, so the January, May and December days found below show
    // that this export goes by the year in the window and not by the counted period.
    window->SaveAsIcs(IcsExportChoice{QStringLiteral("2009"), false});
    // 2009's seventeen holidays (3 May on a Sunday, the 6 May substitute and
    // the 22 September citizens' holiday among them) and the two listed days.
    const std::vector<DaySerial> days = DaysIn(path);
    EXPECT_EQ(days.size(), 19u);
    for (DaySerial day : {EncodeDate(2009, 1, 1), EncodeDate(2009, 5, 3), EncodeDate(2009, 5, 6), EncodeDate(2009, 2, 14),
                          EncodeDate(2009, 12, 23)})
        EXPECT_TRUE(std::binary_search(days.begin(), days.end(), day)) << day;
}

class IcsImportTest : public IcsFilesTest {
protected:
    // Runs the import from `trigger`, answering the years dialog.
    void Import(const std::function<void()>& trigger, int firstYear, int lastYear, bool timed)
    {
        // The years dialog is modal, so it has to be filled in and accepted from the second
        // function while `trigger` is still running. When WhileModal returns, the import has ended
        // and its message is in `prompts`.
        WhileModal(trigger, [&] {
            auto* dialog = qobject_cast<IcsImportDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->FirstYearBox->value(), 2009) << "the pickers' years";
            dialog->FirstYearBox->setValue(firstYear);
            dialog->LastYearBox->setValue(lastYear);
            dialog->TimedEventsBox->setChecked(timed);
            dialog->accept();
        });
    }
    std::vector<DaySerial> ListedDays()
    {
        std::vector<DaySerial> days;
        for (TDateTime date : Settings().Dates()) days.push_back(DayOf(date));
        return days;
    }
};

TEST_F(IcsImportTest, MergesTheCalendarsDaysIntoTheList)
{
    // Four kinds of event: one repeating yearly, one of three days (DTEND is exclusive, so 30 and
    // 31 December and 1 January), one that repeats 31 December and must not list it twice, and one
    // with a time of day, taken only when the box for timed events is ticked.
    const QByteArray calendar = Calendar(
        Event("founding", "DTSTART;VALUE=DATE:20050619\r\nRRULE:FREQ=YEARLY\r\n") +
        Event("newyear", "DTSTART;VALUE=DATE:20091230\r\nDTEND;VALUE=DATE:20100102\r\n") +
        Event("again", "DTSTART;VALUE=DATE:20091231\r\n") +
        Event("meeting", "DTSTART:20090301T010000Z\r\nDTEND:20090301T020000Z\r\n"));
    const QString path = dir.filePath("company.ics");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(calendar);
    file.close();
    enum From { Menu, ListButton, DroppedOnList };
    struct Row {
        From from;
        int firstYear, lastYear;
        bool timed;
        std::vector<DaySerial> days;
        QString done;
    };
    // With timed events and both years: the meeting on 1 March, 19 June in each year, and the
    // three days at the turn of the year. 31 December is in two events but is listed once, which
    // makes six days from four events.
    const std::vector<DaySerial> both = {EncodeDate(2009, 3, 1), EncodeDate(2009, 6, 19), EncodeDate(2009, 12, 30),
                                         EncodeDate(2009, 12, 31), EncodeDate(2010, 1, 1), EncodeDate(2010, 6, 19)};
    // In the first row the meeting is left out, so the message reports four days from three events
    // and one timed event skipped. 1 January 2010 stays although only 2009 is asked for, because
    // it belongs to an event that starts in 2009.
    const Row rows[] = {
        {Menu, 2009, 2009, false,
         {EncodeDate(2009, 6, 19), EncodeDate(2009, 12, 30), EncodeDate(2009, 12, 31), EncodeDate(2010, 1, 1)},
         Wording::ICalendarImportDone(4, 3, 1, 1)},
        {ListButton, 2010, 2009, true, both, Wording::ICalendarImportDone(6, 4, 0, 1)},  // the years in either order
        {DroppedOnList, 2009, 2010, true, both, Wording::ICalendarImportDone(6, 4, 0, 1)},
    };
    // The rows need no reset between them: an import replaces the list, so neither the fixture's
    // two February days nor the days of the row before may be left in it.
    for (const Row& r : rows) {
        prompts->shown.clear();
        QStringList kinds{"question", "open", "information"};
        switch (r.from) {
        case Menu:
            Choose(path);
            Import([] { Find<QAction>(Mainform, "IcsImport1")->trigger(); }, r.firstYear, r.lastYear, r.timed);
            break;
        case ListButton:
            Choose(path);
            kSetForm->show();
            Import([] { kSetForm->Button7->click(); }, r.firstYear, r.lastYear, r.timed);
            break;
        case DroppedOnList:
            // The calendar import, not the date list's: no file dialog, the years asked.
            kSetForm->show();
            Import([&] { EXPECT_TRUE(Drop(kSetForm, {QUrl::fromLocalFile(path)})); }, r.firstYear, r.lastYear, r.timed);
            // The dropped file already supplies the name, so the open dialog must be missing while
            // the question and the final message stay.
            kinds.removeAll("open");
            break;
        }
        // This has to stop the test on failure, because the next line indexes the first recorded
        // prompt.
        ASSERT_EQ(prompts->Kinds(), kinds) << r.from;
        EXPECT_EQ(prompts->shown[0].text, Wording::ImportReplaces);
        EXPECT_EQ(prompts->Last().text, r.done);
        EXPECT_EQ(ListedDays(), r.days);
    }
    EXPECT_TRUE(Mainform->Memo1->toPlainText().contains(QStringLiteral("2010/06/19"))) << "the summary follows";
}

// A yearly event from 29 December to 3 January imported for one year brings
// that year's first days too: the occurrence that began the year before.
TEST_F(IcsImportTest, AYearlyEventAcrossTheNewYearBringsJanuary)
{
    const QString path = dir.filePath("nenmatsu.ics");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // DTEND is exclusive, so each occurrence covers the six days from 29 December to 3 January.
    file.write(Calendar(Event("nenmatsu", "DTSTART;VALUE=DATE:20201229\r\nDTEND;VALUE=DATE:20210104\r\nRRULE:FREQ=YEARLY\r\n")));
    file.close();
    Choose(path);
    Import([] { Find<QAction>(Mainform, "IcsImport1")->trigger(); }, 2027, 2027, false);
    EXPECT_EQ(prompts->Last().text, Wording::ICalendarImportDone(12, 1, 0, 1));
    std::vector<DaySerial> expected;
    // Asking for 2027 gives the occurrence of 2026, which reaches into January 2027, and that of
    // 2027, which runs on into January 2028. Both are taken whole: 2 × 6 = 12 days from one event.
    for (int year : {2026, 2027})
        for (int i = 0; i < 6; ++i) expected.push_back(EncodeDate(year, 12, 29) + i);
    EXPECT_EQ(ListedDays(), expected);
}

// The file is read on a thread of its own behind a progress dialog: the
// window goes on answering (the test's timer runs meanwhile), キャンセル stops
// the read and leaves the list as it was, without a message.
class IcsSlowImportTest : public IcsImportTest {
protected:
    // `events` one-day events on as many days from 2009-03-01.
    QString WriteCalendar(const char* name, int events)
    {
        QByteArray body;
        for (int i = 0; i < events; ++i)
            body += Event(QByteArray::number(i),
                          "DTSTART;VALUE=DATE:" + QDate(2009, 3, 1).addDays(i).toString("yyyyMMdd").toLatin1() + "\r\n");
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Calendar(body));
        // The QFile is closed by its destructor on return, so the calendar is completely on disk
        // before a caller imports it.
        return path;
    }
    // Imports through the menu; `whileReading` runs on the window's thread
    // each time the timer finds the progress dialog.
    void ImportWatching(const QString& path, const std::function<void(QProgressDialog&)>& whileReading)
    {
        // The timer lives on this thread and has to be started before the import, which returns
        // only when it is finished. It fires only if the import lets the event loop run while it
        // reads. Being local, it stops with this function, so `whileReading` isn't called after
        // its captures are gone.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* progress = Mainform->findChild<QProgressDialog*>("IcsImportProgress")) whileReading(*progress);
        });
        poll.start(5);
        Choose(path);
        Import([] { Find<QAction>(Mainform, "IcsImport1")->trigger(); }, 2009, 2009, false);
    }
};

TEST_F(IcsSlowImportTest, CancelLeavesTheListAsItWas)
{
    // The file has to be large enough that the read outlasts several 5 ms ticks; with a short one
    // the progress dialog could be gone before the timer sees it.
    const QString path = WriteCalendar("slow.ics", 100'001);
    const std::vector<DaySerial> before = ListedDays();
    const bool modifiedBefore = Document().IsModified();
    int answered = 0;
    ImportWatching(path, [&](QProgressDialog& progress) {
        ++answered;
        EXPECT_EQ(progress.windowModality(), Qt::ApplicationModal);
        auto* cancel = progress.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
        // The click comes from inside a timer callback, in the middle of the read, just as a
        // user's click would.
        cancel->click();
    });
    EXPECT_GE(answered, 1) << "the window's thread ran while the file was read";
    EXPECT_EQ(prompts->Kinds(), (QStringList{"question", "open"})) << "no message after キャンセル";
    EXPECT_EQ(ListedDays(), before);
    // Besides the list itself, the document's modified mark must stay as it was, or a cancelled
    // import would look like an edit.
    EXPECT_EQ(Document().IsModified(), modifiedBefore);
}

TEST_F(IcsSlowImportTest, AnImportThatRunsToItsEndTakesTheDays)
{
    const QString path = WriteCalendar("medium.ics", 20'000);  // on 20,000 days: too many for the list
    int answered = 0, highest = 0;
    ImportWatching(path, [&](QProgressDialog& progress) {
        ++answered;
        // Only an upper bound is checked below, since how many values the timer sees depends on
        // the speed of the machine.
        highest = std::max(highest, progress.value());
    });
    EXPECT_GE(answered, 1);
    EXPECT_LE(highest, 1000);
    EXPECT_EQ(prompts->Kinds(), (QStringList{"question", "open", "warning"}));
    EXPECT_EQ(prompts->Last().text, Wording::TooManyToImport());
    // And one the list takes, read to its end on the thread too.
    prompts->shown.clear();
    // This file may be read before the first tick, so the callback checks nothing.
    ImportWatching(WriteCalendar("year.ics", 365), [](QProgressDialog&) {});
    EXPECT_EQ(prompts->Kinds(), (QStringList{"question", "open", "information"}));
    // The 365 days run from 1 March 2009 to 28 February 2010, yet all are taken with 2009 as the
    // only year asked for. The chosen years therefore don't cut off events that happen once.
    EXPECT_EQ(ListedDays().size(), 365u);
    EXPECT_EQ(ListedDays().front(), EncodeDate(2009, 3, 1));
}

TEST_F(IcsImportTest, RefusesBrokenFilesAndChangesNothing)
{
    // 1001 different days, from 1 January 2009 to 28 September 2011, all within the years asked
    // for below. It is their number alone that gets the file refused.
    QByteArray thousandAndOne;
    for (int i = 0; i < 1001; ++i)
        thousandAndOne += Event(QByteArray::number(i), "DTSTART;VALUE=DATE:" +
                                                           QDate(2009, 1, 1).addDays(i).toString("yyyyMMdd").toLatin1() + "\r\n");
    struct Row {
        const char* name;
        QByteArray bytes;
        QString kind, message;
    };
    const Row rows[] = {
        {"list.ics", "2009/03/03\r\n", "warning", Wording::NotICalendar},
        {"cut.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20090303\r\n", "warning",
         Wording::BrokenICalendarAt(3, IcsProblemWords(IcsProblem::Unclosed))},
        {"empty.ics", Calendar(""), "warning", Wording::NothingToImport},
        {"timed.ics", Calendar(Event("t", "DTSTART:20090301T010000Z\r\n")), "warning", Wording::NothingFromICalendar(1, 0, 0)},
        {"many.ics", Calendar(thousandAndOne), "warning", Wording::TooManyToImport()},
    };
    const std::vector<DaySerial> before = ListedDays();
    for (const Row& r : rows) {
        const QString path = dir.filePath(r.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(r.bytes);
        file.close();
        prompts->shown.clear();
        Choose(path);
        // The years are asked for every row, even for the file that is no calendar at all, so the
        // verdict on the contents comes after that dialog.
        Import([] { Find<QAction>(Mainform, "IcsImport1")->trigger(); }, 2009, 2012, false);
        ASSERT_EQ(prompts->Kinds(), (QStringList{"question", "open", r.kind})) << r.name;
        EXPECT_EQ(prompts->Last().text, r.message) << r.name;
        EXPECT_EQ(ListedDays(), before) << r.name;
    }
    // No to the question: no file is asked for.
    prompts->shown.clear();
    // The command is triggered directly and not through Import, because after a No there is no
    // years dialog to answer.
    prompts->answers = {false};
    Find<QAction>(Mainform, "IcsImport1")->trigger();
    EXPECT_EQ(prompts->Kinds(), QStringList{"question"});
}

}  // namespace

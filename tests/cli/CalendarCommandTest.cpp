/*
 * Checks the calendar command, which prints twelve months and a total as tab-separated lines or as
 * a PDF, and the monthly and yearly closure options it shares with count and date. The text tests
 * go through Cli, which gives back status, output and error text, and compare the calendar with
 * count or with fixed results. The PDF tests start the built program as a process of its own,
 * because they depend on its environment, on signals and on a helper program, and then look at
 * what it left on the disk.
 */
#include "cli/CommandLine.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>

#ifndef _WIN32
#include <csignal>
#include <unistd.h>
#endif

namespace {

QString Iso(QDate date) { return date.toString(Qt::ISODate); }

// The columns are month, days in the month, counted days, and the days taken out by weekday, by
// holiday and by list or closure. The expected figures are asked of count with the same options,
// so the two commands cannot drift apart unnoticed.
TEST(CalendarCommand, EveryMonthAndTheTotalEqualTheCount)
{
    struct Row { std::string name; QString year, startMonth; QStringList options; };
    // A year runs from its start month: 2027 with month 4 covers 2027-04 to 2028-03. In the third
    // row 2019-08-13 is both a listed date and part of the yearly span, and must still be taken
    // out once.
    const Row rows[] = {
        {"fiscal 2027, weekends, holidays, closures, current law", "2027", "4",
         {"--weekdays", "sat,sun", "--holidays", "--yearly", "12-29..01-03", "--monthly", "2wed,lastfri"}},
        {"fiscal 2027, the same by the fixed rules", "2027", "4",
         {"--weekdays", "sat,sun", "--holidays", "--fixed-rules", "--yearly", "12-29..01-03", "--monthly", "2wed,lastfri"}},
        {"calendar 2019 (the enthronement holidays), current law", "2019", "1",
         {"--weekdays", "日,土", "--holidays", "--dates", "2019-05-07,2019-08-13", "--yearly", "08-13..08-16"}},
        {"calendar 2019, fixed rules", "2019", "01", {"--weekdays", "1,7", "--holidays", "--fixed-rules"}},
        {"from October over the new year, no weekdays", "2024", "10", {"--holidays", "--monthly", "1mon,3mon"}},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(QStringList{"calendar", r.year, "--start-month", r.startMonth, "--tsv"} + r.options);
        ASSERT_EQ(run.status, 0) << r.name << run.err.toStdString();
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        // Fatal, because the lines are indexed below: twelve months and the total.
        ASSERT_EQ(lines.size(), 13) << r.name;
        const QDate start(r.year.toInt(), r.startMonth.toInt(), 1);
        int sum[5] = {};
        for (int i = 0; i < 12; ++i) {
            const QDate first = start.addMonths(i);
            const QStringList cells = lines[i].split('\t');
            ASSERT_EQ(cells.size(), 6) << r.name;
            EXPECT_EQ(cells[0], first.toString("yyyy-MM")) << r.name;
            EXPECT_EQ(cells[1].toInt(), first.daysInMonth()) << r.name;
            // count leaves out FROM and takes in TO, so a month is counted from the day before it:
            // April 2027 is count 2027-03-31 2027-04-30.
            const CliRun count = Cli(QStringList{"count", Iso(first.addDays(-1)), Iso(first.addMonths(1).addDays(-1))} + r.options);
            EXPECT_EQ(cells[2], count.out.trimmed()) << r.name << " " << cells[0].toStdString();
            // A day is either counted or taken out for a single reason, however many apply, so the
            // last four columns add up to the days of the month.
            EXPECT_EQ(cells[1].toInt(), cells[2].toInt() + cells[3].toInt() + cells[4].toInt() + cells[5].toInt()) << r.name;
            for (int c = 0; c < 5; ++c) sum[c] += cells[c + 1].toInt();
        }
        const QStringList total = lines[12].split('\t');
        ASSERT_EQ(total.size(), 6) << r.name;
        EXPECT_EQ(total[0], "total");
        for (int c = 0; c < 5; ++c) EXPECT_EQ(total[c + 1].toInt(), sum[c]) << r.name << " column " << c;
        // The total is also held against one count over the whole year, not only against the sum
        // of the lines above it.
        const CliRun year = Cli(QStringList{"count", Iso(start.addDays(-1)), Iso(start.addYears(1).addDays(-1))} + r.options);
        EXPECT_EQ(total[2], year.out.trimmed()) << r.name;
    }
}

TEST(CalendarCommand, ReasonsTakeTheCountsOrder)
{
    // May 2026: 5/3 (Sunday) is 憲法記念日, 5/4..5/6 holidays; of the listed
    // days 5/2 is a Saturday's, 5/4 a holiday's and 5/13 the list's.
    const CliRun run = Cli({"calendar", "2026", "--start-month", "5", "--weekdays", "sat,sun", "--holidays", "--dates",
                            "2026-05-02,2026-05-04,2026-05-13"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // May 2026 has five Saturdays and five Sundays, 10 in all; 5/4 to 5/6 make 3 and 5/13 makes 1,
    // which leaves 31 - 14 = 17 counted days.
    EXPECT_EQ(run.out.section('\n', 0, 0), "2026-05\t31\t17\t10\t3\t1");
}

TEST(CalendarCommand, ClosureOptionsAddTheirDaysWithinThePeriod)
{
    struct Row { std::string name; QStringList arguments; QString out; };
    // Worked out: 365 - 12 = 353, and with all 52 Saturdays out already the rule changes nothing,
    // 313. 2026-01-31 is a fifth Saturday but is left out as FROM, so of the 120 days after it
    // only 5/30 goes: 119. Six of the seven days after 12-28 are closed, which leaves 1/4; two
    // steps from 12-28 are therefore 1/4 and 1/5. January's last Friday is 1/30, so two steps from
    // 1/29 are 1/31 and 2/1.
    const Row rows[] = {
        // 2026: twelve second Saturdays, none of them 1/1.
        {"monthly on count", {"count", "2025-12-31", "2026-12-31", "--monthly", "2sat"}, "353\n"},
        {"monthly already excluded by the weekday", {"count", "2025-12-31", "2026-12-31", "--weekdays", "sat", "--monthly", "2sat"}, "313\n"},
        {"a fifth Saturday only where there is one", {"count", "2026-01-31", "2026-05-31", "--monthly", "5sat"}, "119\n"},
        {"yearly over the new year", {"count", "2026-12-28", "2027-01-04", "--yearly", "12-29..01-03"}, "1\n"},
        {"yearly outside the period adds nothing", {"count", "2026-02-01", "2026-03-01", "--yearly", "12-29..01-03"}, "28\n"},
        {"date steps over the closures", {"date", "2026-12-28", "2", "--yearly", "12-29..01-03"}, "2027-01-05\n"},
        {"date backwards over the closures", {"date", "2027-01-05", "-2", "--yearly", "12-29..01-03"}, "2026-12-28\n"},
        {"date over last Fridays", {"date", "2026-01-29", "2", "--monthly", "lastfri"}, "2026-02-01\n"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.arguments);
        EXPECT_EQ(run.status, 0) << r.name << run.err.toStdString();
        EXPECT_EQ(run.out, r.out) << r.name;
    }
}

TEST(CalendarCommand, BadInputIsRefusedWithStatusTwo)
{
    struct Row { std::string name; QStringList arguments; QString message; };
    // Closures within the period and listed dates share one limit of 1000. The first row has 59
    // closed days a year over 31 years. In the second the period holds 365 + 365 + 270 = 1000
    // closed days, and 2020-01-01 makes 1001 although it lies outside the period. A calendar from
    // April 9999 would run into the year 10000.
    const Row rows[] = {
        {"more than 1000 dates in all", {"count", "2000-01-01", "2030-12-31", "--yearly", "01-01..02-28"}, "--yearly hold"},
        {"closures and listed dates together", {"count", "2025-12-31", "2028-09-26", "--yearly", "01-01..12-31", "--dates", "2020-01-01"},
         "--dates, --yearly hold 1001 dates"},
        {"monthly rule", {"count", "2026-01-01", "2026-02-01", "--monthly", "6sat"}, "not a monthly closure"},
        {"yearly rule", {"count", "2026-01-01", "2026-02-01", "--yearly", "02-30..03-01"}, "not a yearly span"},
        {"start month", {"calendar", "2026", "--start-month", "13"}, "not a month"},
        {"no year", {"calendar", "--tsv"}, "calendar needs YEAR"},
        {"tsv and pdf", {"calendar", "2026", "--tsv", "--pdf", "x.pdf"}, "exclude each other"},
        {"past 9999", {"calendar", "9999", "--start-month", "4"}, "past 9999"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.arguments);
        EXPECT_EQ(run.status, 2) << r.name;
        EXPECT_TRUE(run.out.isEmpty()) << r.name;
        EXPECT_TRUE(run.err.contains(r.message)) << r.name << ": " << run.err.toStdString();
    }
    // 1000 days of closures in the period are still allowed.
    EXPECT_EQ(Cli({"count", "2025-12-31", "2028-09-26", "--yearly", "01-01..12-31"}).out, "0\n");
}

// The PDF from the program itself, with no display and no platform chosen,
// read back as text.
TEST(CalendarCommand, PdfHoldsTitleMonthsAndTotalsWithoutADisplay)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("year.pdf");
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    cli.setProcessEnvironment(environment);
    cli.start(ZENDALY_CLI, {"calendar", "2027", "--start-month", "4", "--weekdays", "sat,sun", "--holidays", "--yearly",
                            "12-29..01-03", "--monthly", "2wed", "--pdf", pdf, "--title", "2027年度 年間休日カレンダー"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    QProcess text;
    // pdftotext has to be on the PATH. The "-" sends its text to standard output, and -layout
    // keeps what stands side by side on the page in one line.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains("2027年度 年間休日カレンダー")) << words.toStdString();
    for (int i = 0; i < 12; ++i) {
        // From i = 9 on the months belong to the next year: 2028年1月, written without a leading
        // zero.
        const QDate month = QDate(2027, 4, 1).addMonths(i);
        EXPECT_TRUE(words.contains(QStringLiteral("%1年%2月").arg(month.year()).arg(month.month()))) << i;
    }
    // The expected totals come from the text output under the same options, so PDF and text are
    // held to the same figures.
    const CliRun tsv = Cli({"calendar", "2027", "--start-month", "4", "--weekdays", "sat,sun", "--holidays", "--yearly",
                            "12-29..01-03", "--monthly", "2wed"});
    const QStringList total = tsv.out.split('\n', Qt::SkipEmptyParts).last().split('\t');
    ASSERT_EQ(total.size(), 6);
    EXPECT_TRUE(words.contains(QStringLiteral("稼働日数 %1日").arg(total[2]))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("年間休日数 %1日").arg(total[3].toInt() + total[4].toInt() + total[5].toInt())));
    EXPECT_TRUE(words.contains(QStringLiteral("個別除外日 %1日").arg(total[5])));

    // Without the title the window's own: 年度 for April.
    cli.start(ZENDALY_CLI, {"calendar", "2027", "--start-month", "4", "--pdf", pdf});
    ASSERT_TRUE(cli.waitForFinished(60000));
    // Both process objects may be started again because their earlier runs have finished; cli
    // keeps the reduced environment set above.
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("2027年度 年間休日カレンダー"));
}

// Run from cron or su, without XDG_RUNTIME_DIR: no warning from Qt and no
// runtime folder left in the temporary folder.
TEST(CalendarCommand, PdfWithoutARuntimeFolderIsQuietAndLeavesNothing)
{
    QTemporaryDir folder, temporary;
    const QString pdf = folder.filePath("year.pdf");
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) environment.remove(name);
    // Without XDG_RUNTIME_DIR Qt falls back to a runtime folder in the temporary folder and warns
    // about it. The PDF goes to the other folder, so whatever is found in this one was left behind
    // by the run.
    environment.insert("TMPDIR", temporary.path());
    cli.setProcessEnvironment(environment);
    cli.start(ZENDALY_CLI, {"calendar", "2027", "--pdf", pdf});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_EQ(cli.readAllStandardError().toStdString(), "");
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Killed while the PDF is being made, without XDG_RUNTIME_DIR: whichever of
// the two programs the signal reaches, no folder is left in the temporary
// folder, and the command ends by the signal.
TEST(CalendarCommand, PdfKilledWithoutARuntimeFolderLeavesNothing)
{
#ifdef _WIN32
    GTEST_SKIP() << "signals and /proc are POSIX's";
#else
    QTemporaryDir folder;
    // A calendar big enough to keep the helper reading for a while.
    QByteArray calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n";
    // The 100000 events fall on just 365 different days, event 365 being January 1st again: the
    // file is long to read, but its dates stay within 2027.
    for (int i = 0; i < 100000; ++i)
        calendar += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "\r\nDTSTART;VALUE=DATE:" +
                    QDate(2027, 1, 1).addDays(i % 365).toString("yyyyMMdd").toLatin1() + "\r\nEND:VEVENT\r\n";
    calendar += "END:VCALENDAR\r\n";
    QFile ics(folder.filePath("closed.ics"));
    ASSERT_TRUE(ics.open(QIODevice::WriteOnly) && ics.write(calendar) == calendar.size());
    ics.close();
    struct Case {
        const char* name;
        bool killHelper;  // else the command the user started
        int signal;
    };
    // SIGKILL cannot be caught, so in the first case the helper has no chance to remove its folder
    // itself.
    const Case cases[] = {{"helper killed", true, SIGKILL}, {"helper terminated", true, SIGTERM},
                          {"command terminated", false, SIGTERM}, {"command interrupted", false, SIGINT}};
    for (const Case& c : cases) {
        bool killed = false;
        // The helper may finish before it is found: try again.
        for (int attempt = 0; attempt < 5 && !killed; ++attempt) {
            QTemporaryDir temporary;
            QProcess cli;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
                environment.remove(name);
            environment.insert("TMPDIR", temporary.path());
            cli.setProcessEnvironment(environment);
            cli.start(ZENDALY_CLI, {"calendar", "2027", "--pdf", folder.filePath("year.pdf"), "--dates-file", ics.fileName()});
            ASSERT_TRUE(cli.waitForStarted(60000));
            // The helper runs as the command's child, or in its place; killed
            // once it runs and a folder is in the temporary folder.
            const auto read = [](const QString& path) {
                // A /proc file is gone once its process is; what cannot be opened reads as empty,
                // which the loop below takes as not found yet.
                QFile file(path);
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            };
            const qint64 command = cli.processId();
            qint64 helper = 0;
            // With 200 microseconds between looks, 20000 looks are at least 4 seconds before the
            // search gives up and leaves helper at 0.
            for (int wait = 0; wait < 20000 && helper == 0 && cli.state() == QProcess::Running; ++wait) {
                // The children file lists process ids separated by spaces. An empty one gives 0,
                // and then the command's own process is looked at, in case the helper runs in its
                // place.
                const qint64 child = read(QStringLiteral("/proc/%1/task/%1/children").arg(command)).trimmed().split(' ').value(0).toLongLong();
                const qint64 running = child > 0 ? child : command;
                // Just after a fork the child still shows the command's own arguments, so a
                // process id alone does not prove that the helper runs. Without a folder already
                // there, the case would have nothing to clean up.
                if (read(QStringLiteral("/proc/%1/cmdline").arg(running)).contains("zendaly-calendar-pdf") &&
                    !QDir(temporary.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                    helper = running;
                else
                    ::usleep(200);
            }
            // The check matters: kill with process id 0 would signal the whole process group, this
            // test included.
            if (helper > 0) ::kill(pid_t(c.killHelper ? helper : command), c.signal);
            ASSERT_TRUE(cli.waitForFinished(60000)) << c.name;
            // Qt reports an end by a signal as CrashExit, with the signal's number as exit code.
            // This is asked of the command even where only the helper was hit. A run that ended
            // normally is tried again with a fresh folder.
            killed = cli.exitStatus() == QProcess::CrashExit;
            if (killed) EXPECT_EQ(cli.exitCode(), c.signal) << c.name;
            EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
                << c.name;
        }
        EXPECT_TRUE(killed) << c.name << ": the helper always ended before it was killed";
    }
#endif
}

// zendaly-cli alone, without its PDF helper beside it or in libexec: the
// TSV still comes, a PDF is refused with the helper's name and status 2.
TEST(CalendarCommand, PdfWithoutItsHelperIsRefused)
{
    QTemporaryDir folder;
    const QString alone = folder.filePath(QFileInfo(ZENDALY_CLI).fileName()), pdf = folder.filePath("year.pdf");
    // QFile::copy takes the permissions along, so the copy can be run.
    ASSERT_TRUE(QFile::copy(ZENDALY_CLI, alone));
    QProcess cli;
    cli.start(alone, {"calendar", "2027", "--pdf", pdf});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains("zendaly-calendar-pdf"));
    EXPECT_FALSE(QFile::exists(pdf));
    // With neither --tsv nor --pdf the text is printed, from January when no start month is given.
    cli.start(alone, {"calendar", "2027"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_TRUE(cli.readAllStandardOutput().startsWith("2027-01\t"));
}

}  // namespace

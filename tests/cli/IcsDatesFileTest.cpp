#include "cli/CommandLine.h"
#include "support/CliRun.h"

#include "settings/Wording.h"
#include "support/ScratchFolder.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

QByteArray Calendar(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

QByteArray Event(const QByteArray& uid, const QByteArray& lines)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

class IcsDatesFile : public ScratchFolderTest {};

// A calendar file takes out the same days as the dates it stands for, its
// recurring events expanded over the period's years.
TEST_F(IcsDatesFile, CountsAsTheDatesItHolds)
{
    const QString company = Write(
        QStringLiteral("company.ics"),
        Calendar(Event("founding", "DTSTART;VALUE=DATE:20150619\r\nRRULE:FREQ=YEARLY\r\n") +
                 Event("saturdays", "DTSTART;VALUE=DATE:20260110\r\nRRULE:FREQ=MONTHLY;BYDAY=2SA\r\n"
                                    "EXDATE;VALUE=DATE:20270313,20270508\r\n") +
                 Event("newyear", "DTSTART;VALUE=DATE:20271229\r\nDTEND;VALUE=DATE:20280104\r\n") +
                 Event("meeting", "DTSTART:20270405T010000Z\r\n")));
    const QString saturdays2027 =
        "2027-01-09,2027-02-13,2027-04-10,2027-06-12,2027-07-10,2027-08-14,2027-09-11,2027-10-09,2027-11-13,2027-12-11";
    struct Row {
        QStringList command;
        QString dates;  // the same days as a list
    };
    const Row rows[] = {
        {{"count", "2027-01-01", "2027-12-31", "--weekdays", "sun"},
         saturdays2027 + ",2027-06-19,2027-12-29,2027-12-30,2027-12-31"},
        {{"count", "2027-12-31", "2026-12-25", "--list"},  // either order; 2026's days too
         "2026-06-19,2026-12-12," + saturdays2027 + ",2027-06-19,2027-12-29,2027-12-30,2027-12-31,2028-01-01,2028-01-02,"
                                                    "2028-01-03"},
        {{"date", "2027-01-01", "560"},  // the walk reaches 2028: its founding day counts too
         saturdays2027 + ",2027-06-19,2027-12-29,2027-12-30,2027-12-31,2028-01-01,2028-01-02,2028-01-03,2028-01-08,"
                         "2028-02-12,2028-03-11,2028-04-08,2028-05-13,2028-06-10,2028-06-19,2028-07-08"},
    };
    for (const Row& r : rows) {
        const CliRun fromFile = Cli(r.command + QStringList{"--dates-file", company});
        const CliRun fromList = Cli(r.command + QStringList{"--dates", r.dates});
        EXPECT_EQ(fromFile.status, 0) << fromFile.err.toStdString();
        EXPECT_EQ(fromList.status, 0) << fromList.err.toStdString();
        EXPECT_EQ(fromFile.out, fromList.out) << r.command.join(' ').toStdString();
    }
    // Without the calendar the last row lands elsewhere: the file mattered.
    EXPECT_NE(Cli({"date", "2027-01-01", "560"}).out, Cli({"date", "2027-01-01", "560", "--dates-file", company}).out);
}

TEST_F(IcsDatesFile, RefusesWhatCannotBeImported)
{
    QByteArray thousand;  // one more than a full list
    for (int i = 0; i < 1001; ++i)
        thousand += Event(QByteArray::number(i), "DTSTART;VALUE=DATE:" +
                                                     QDate(2020, 1, 1).addDays(i).toString("yyyyMMdd").toLatin1() + "\r\n");
    struct Row {
        QString name;
        QByteArray bytes;
        QString message;
    };
    const Row rows[] = {
        {"list.ics", "2027/01/01\r\n", Wording::NotICalendar},
        {"broken.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n", Wording::BrokenICalendar},
        {"timed.ics", Calendar(Event("t", "DTSTART:20270405T010000Z\r\n")), Wording::NothingToImport},
        {"thousand.ics", Calendar(thousand), Wording::TooManyToImport()},
    };
    for (const Row& r : rows) {
        const QString path = Write(r.name, r.bytes);
        const CliRun run = Cli({"count", "2027-01-01", "2027-12-31", "--dates-file", path});
        EXPECT_EQ(run.status, 2) << r.name.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(r.message) && run.err.contains(path)) << run.err.toStdString();
    }
    const CliRun missing = Cli({"count", "2027-01-01", "2027-12-31", "--dates-file", Path("none.ics")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains(Wording::NoSuchFile)) << missing.err.toStdString();
}

}  // namespace

/*
 * Runs the command line against iCalendar texts built on the spot and checks which days they take
 * out of a count, a date walk, a year's calendar or an ics export. Event wraps property lines,
 * Calendar wraps the events, and the test writes the bytes to its scratch folder and passes the
 * path with --dates-file. Expected values come from three sides: days collected while the events
 * were generated, the same dates given as a plain --dates list, and the answer of a batch run
 * through BatchAnswer. Periods leave out their earlier end and include the later one, which most
 * of the numbers here rest on.
 */
#include "cli/CommandLine.h"
#include "support/CliRun.h"

#include "files/IcsCalendar.h"
#include "settings/Wording.h"
#include "support/ScratchFolder.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

QByteArray Calendar(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

// `lines` holds whole properties, each closed by CRLF, because END:VEVENT follows directly. UID
// and DTSTAMP are filled in since the iCalendar standard requires both. An event with a single
// property line is five lines long in the file.
QByteArray Event(const QByteArray& uid, const QByteArray& lines)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

// Adds nothing to the fixture; the subclass gives these tests a suite name of their own on top of
// the shared scratch folder.
class IcsDatesFile : public ScratchFolderTest {};

// The zero padding matters: the text serves as a command argument, is compared with printed days,
// and loses its hyphens in ClosedDayEvents to become the eight digits of an iCalendar DATE,
// 2026-01-05 giving 20260105.
QString Iso(DaySerial day)
{
    const auto date = DecodeDate(day);
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day);
}

// The events of a company calendar as Japanese business-day calendars are
// published: one all-day event per closed day, `count` of them spread evenly
// over the days from `first` to `last`, which it adds to `days`.
QByteArray ClosedDayEvents(int count, DaySerial first, DaySerial last, std::vector<DaySerial>& days)
{
    // Both ends belong to the span, hence the + 1: 2026-01-01 to 2030-12-31 is 1,826 days.
    const long long span = last - first + 1;
    QByteArray events;
    for (long long i = 0; i < span; ++i) {
        // A day is taken when the running share i * count / span, rounded down, steps up to the
        // next whole number. With 150 of 365 days, i = 0 and i = 1 stay at 0, while i = 2 goes
        // from 300 / 365 = 0 to 450 / 365 = 1, so 3 January is the first closed day. The share
        // ends at exactly `count`, so that many days come out as long as `count` is no larger than
        // the span; the last day is then among them.
        if ((i + 1) * count / span == i * count / span) continue;
        const DaySerial day = first + DaySerial(i);
        days.push_back(day);
        const auto text = [](DaySerial d) { return Iso(d).remove('-').toLatin1(); };
        // DTEND is exclusive in iCalendar, so a one-day event ends on the day after. The UID
        // carries the day, which keeps it unique across several calls as long as their spans don't
        // overlap.
        events += Event("closed-" + text(day), "DTSTART;VALUE=DATE:" + text(day) + "\r\nDTEND;VALUE=DATE:" + text(day + 1) +
                                                   "\r\nSUMMARY:休業日\r\nTRANSP:TRANSPARENT\r\n");
    }
    return events;
}

// The answer of one row of a batch.
QString BatchAnswer(const QString& command, const QString& row, const QStringList& options, const QString& rowsFile)
{
    // Opening for writing empties the file, so one path can serve many calls in turn, each leaving
    // just its own row.
    QFile file(rowsFile);
    // The bracketed texts returned on failure match no count or date, so the caller's comparison
    // fails and prints the reason.
    if (!file.open(QIODevice::WriteOnly) || file.write(row.toUtf8() + "\n") < 0) return QStringLiteral("(not written)");
    // Closed before the command runs, so that the row has left the buffer and can be read.
    file.close();
    const CliRun run = Cli(QStringList{command, "--batch", rowsFile} + options);
    if (run.status != 0) return QStringLiteral("(status %1: %2)").arg(run.status).arg(run.err);
    // A batch line repeats the row's two fields before the answer, so the text from the third
    // field on is kept: "2027-01-01,2027-01-10,7" gives "7".
    return run.out.trimmed().section(QLatin1Char(','), 2);
}

// A published calendar of 1,221 closed days over five years holds more days
// than a list of dates: every command reads it as the rules it stands for,
// giving what a batch row gives for the same period.
TEST_F(IcsDatesFile, ACalendarOfManyYearsGivesEveryCommandTheBatchAnswer)
{
    std::vector<DaySerial> days;
    const QString company = Write("eigyobi.ics", Calendar(ClosedDayEvents(1221, EncodeDate(2026, 1, 1), EncodeDate(2030, 12, 31), days)));
    // Guards the generator itself: with another number of days the comparisons below would still
    // agree with each other but no longer test a calendar of this size.
    ASSERT_EQ(days.size(), 1221u);
    // The same days as a list of dates are more than a list holds.
    QStringList listed;
    for (DaySerial day : days) listed << Iso(day);
    // Shows that the size matters: as a text file the same days are refused with status 2 and a
    // message that names 1000, while the .ics file is accepted below.
    const CliRun list = Cli({"count", "2025-12-31", "2030-12-31", "--dates-file", Write("eigyobi.txt", listed.join('\n').toUtf8())});
    EXPECT_EQ(list.status, 2);
    EXPECT_TRUE(list.err.contains("1000")) << list.err.toStdString();
    const QString rows = Path("rows.csv");
    // The first set leaves the calendar alone to decide; the second mixes it with holidays,
    // Sundays and a monthly rule, where days can be taken out for more than one reason.
    const QStringList optionSets[] = {{"--dates-file", company},
                                      {"--dates-file", company, "--holidays", "--weekdays", "sun", "--monthly", "lastfri"}};
    struct Period {
        DaySerial from, to;
    };
    // The periods cover the whole calendar, a part inside it, a part given backwards, and one that
    // begins two years before the first closed day.
    const Period periods[] = {{EncodeDate(2025, 12, 31), EncodeDate(2030, 12, 31)},
                              {EncodeDate(2026, 3, 1), EncodeDate(2027, 2, 1)},
                              {EncodeDate(2030, 12, 31), EncodeDate(2026, 6, 15)},  // either order
                              {EncodeDate(2024, 1, 1), EncodeDate(2026, 1, 20)}};
    for (const QStringList& options : optionSets) {
        // Tells the sets apart by length: the option and its path alone make two entries. A
        // further set of two entries would be taken for the calendar alone.
        const bool calendarOnly = options.size() == 2;
        for (const Period& p : periods) {
            const QString from = Iso(p.from), to = Iso(p.to);
            const QString where = options.join(' ') + ' ' + from + ' ' + to;
            const CliRun count = Cli(QStringList{"count", from, to} + options);
            ASSERT_EQ(count.status, 0) << count.err.toStdString();
            EXPECT_EQ(count.out.trimmed(), BatchAnswer("count", from + ',' + to, options, rows)) << where.toStdString();

            const CliRun list = Cli(QStringList{"count", "--list", from, to} + options);
            ASSERT_EQ(list.status, 0) << list.err.toStdString();
            const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
            const DaySerial after = std::min(p.from, p.to), upTo = std::max(p.from, p.to);
            // Each day of the period is either listed as taken out or counted, never both. For the
            // first period with the calendar alone that is 1,221 + 605 = 1,826. A day taken out by
            // two rules must therefore be listed once.
            EXPECT_EQ(lines.size() + count.out.trimmed().toInt(), upTo - after) << where.toStdString();
            // With the other options, days outside `days` are taken out too and carry other names,
            // so the exact list and the number of exported events are checked for the calendar
            // alone.
            if (calendarOnly) {
                QStringList expected;
                // The day `after` itself stays out and `upTo` is included, the same bounds as in
                // the sum above.
                for (DaySerial day : days)
                    if (day > after && day <= upTo) expected << Iso(day) + QStringLiteral("\t個別除外日");
                EXPECT_EQ(lines, expected) << where.toStdString();
                const CliRun ics = Cli(QStringList{"ics", from, to} + options);
                ASSERT_EQ(ics.status, 0) << ics.err.toStdString();
                EXPECT_EQ(ics.out.count(QStringLiteral("BEGIN:VEVENT")), expected.size()) << where.toStdString();
            }
        }
        // Short and long walks both ways; 600 counted days from January 2026 have to cross several
        // years of the calendar.
        for (const int n : {1, 100, 600, -30, -400}) {
            // The options come before "--", which ends option reading; without it -30 and -400
            // would look like options.
            const CliRun date = Cli(QStringList{"date"} + options + QStringList{"--", "2026-01-05", QString::number(n)});
            ASSERT_EQ(date.status, 0) << date.err.toStdString();
            EXPECT_EQ(date.out.trimmed(), BatchAnswer("date", "2026-01-05," + QString::number(n), options, rows))
                << options.join(' ').toStdString() << ' ' << n;
        }
        // One year that begins in January and one that begins in April, so the total is also
        // checked across a change of calendar year.
        for (const auto& [year, startMonth] : {std::pair{2027, 1}, std::pair{2029, 4}}) {
            const CliRun calendar =
                Cli(QStringList{"calendar", QString::number(year), "--start-month", QString::number(startMonth)} + options);
            ASSERT_EQ(calendar.status, 0) << calendar.err.toStdString();
            // The last line holds the year's totals in six tab-separated fields; the third is
            // compared below with the counted days.
            const QStringList total = calendar.out.split('\n', Qt::SkipEmptyParts).last().split('\t');
            ASSERT_EQ(total.size(), 6);
            // A period leaves out its FROM, so it starts on the day before the year's first day.
            // For 2029 from April the row is 2029-03-31,2030-03-31.
            const QString row = Iso(EncodeDate(year, startMonth, 1) - 1) + ',' + Iso(EncodeDate(year + 1, startMonth, 1) - 1);
            EXPECT_EQ(total[2], BatchAnswer("count", row, options, rows)) << options.join(' ').toStdString() << ' ' << year;
        }
    }
}

// 785 closed days in a period of three years, of a file that holds more days
// than a list of dates, in the years around: of the period's 1,096 days 311
// are left to count.
TEST_F(IcsDatesFile, ThreeYearsOf785ClosedDaysAreCounted)
{
    std::vector<DaySerial> days;
    // The three calls append to the same `days`, and C++ doesn't fix the order in which the
    // operands of + are evaluated. The dates may therefore stand out of order, and the test relies
    // on nothing but their number, 150 + 785 + 120.
    const QString company = Write("closed.ics", Calendar(ClosedDayEvents(150, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31), days) +
                                                         ClosedDayEvents(785, EncodeDate(2027, 1, 1), EncodeDate(2029, 12, 31), days) +
                                                         ClosedDayEvents(120, EncodeDate(2030, 1, 1), EncodeDate(2030, 12, 31), days)));
    ASSERT_EQ(days.size(), 1055u);
    const CliRun count = Cli({"count", "2026-12-31", "2029-12-31", "--dates-file", company});
    EXPECT_EQ(count.status, 0) << count.err.toStdString();
    // FROM is the last day of 2026, so the period is exactly 2027 to 2029: 365 + 366 + 365 = 1,096
    // days, less 785.
    EXPECT_EQ(count.out, "311\n");
    EXPECT_EQ(BatchAnswer("count", "2026-12-31,2029-12-31", {"--dates-file", company}, Path("rows.csv")), "311");
}

// A calendar file takes out the same days as the dates it stands for, its
// recurring events expanded over the period's years.
TEST_F(IcsDatesFile, CountsAsTheDatesItHolds)
{
    // Four kinds of event in one file: a yearly day that began long before the period, a monthly
    // second Saturday with two dates struck out by EXDATE, a single event of six days ending on 3
    // January because DTEND is exclusive, and a timed meeting that takes out nothing without
    // --timed-events.
    const QString company = Write(
        QStringLiteral("company.ics"),
        Calendar(Event("founding", "DTSTART;VALUE=DATE:20150619\r\nRRULE:FREQ=YEARLY\r\n") +
                 Event("saturdays", "DTSTART;VALUE=DATE:20260110\r\nRRULE:FREQ=MONTHLY;BYDAY=2SA\r\n"
                                    "EXDATE;VALUE=DATE:20270313,20270508\r\n") +
                 Event("newyear", "DTSTART;VALUE=DATE:20271229\r\nDTEND;VALUE=DATE:20280104\r\n") +
                 Event("meeting", "DTSTART:20270405T010000Z\r\n")));
    // The second Saturdays of 2027 without 13 March and 8 May, the two EXDATE days: ten dates
    // instead of twelve.
    const QString saturdays2027 =
        "2027-01-09,2027-02-13,2027-04-10,2027-06-12,2027-07-10,2027-08-14,2027-09-11,2027-10-09,2027-11-13,2027-12-11";
    struct Row {
        QStringList command;
        QString dates;  // the same days as a list
    };
    // A list may name days outside the period, such as 2026-06-19 in the second row; they change
    // nothing. For the walk of 560 days it has to reach as far as the walk does: 350 days count in
    // 2027, the other 210 end on 2028-08-08, before the next second Saturday on 12 August, so the
    // list can stop at 8 July.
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

// A yearly 年末年始 from 29 December to 3 January closes the first days of
// every year, also in a period that begins after its start: the occurrence
// that began the year before reaches into it.
TEST_F(IcsDatesFile, AYearlyEventAcrossTheNewYearClosesJanuary)
{
    // The series starts in 2020, so the days closed in January 2027 belong to the occurrence of
    // December 2026, before the period asked for.
    const QString company = Write(QStringLiteral("company.ics"),
                                  Calendar(Event("nenmatsu", "DTSTART;VALUE=DATE:20201229\r\nDTEND;VALUE=DATE:20210104\r\n"
                                                             "RRULE:FREQ=YEARLY\r\nSUMMARY:年末年始\r\n")));
    const QStringList file{"--dates-file", company};
    // Nine days follow 1 January up to the 10th; the 2nd and 3rd are closed, which leaves 7.
    EXPECT_EQ(Cli(QStringList{"count", "2027-01-01", "2027-01-10"} + file).out, "7\n");
    EXPECT_EQ(Cli(QStringList{"count", "2027-01-01", "2027-12-31"} + file).out, "359\n");  // 1/2, 1/3, 12/29..12/31
    EXPECT_EQ(Cli(QStringList{"date", "2027-01-01", "1"} + file).out, "2027-01-04\n");
    EXPECT_EQ(Cli(QStringList{"count", "2027-01-01", "2027-01-10", "--list"} + file).out,
              QStringLiteral("2027-01-02\t個別除外日\n2027-01-03\t個別除外日\n"));
    // Just the first answer is compared: the second row has a 1 where count takes a date.
    const QString rows = Write(QStringLiteral("rows.csv"), "2027-01-01,2027-01-10\n2027-01-01,1\n");
    EXPECT_EQ(Cli(QStringList{"count", "--batch", rows} + file).out.section('\n', 0, 0), "2027-01-01,2027-01-10,7");
    // Both walks land on the 4th: from 1 January two closed days are passed, from 31 December
    // three.
    const QString steps = Write(QStringLiteral("steps.csv"), "2027-01-01,1\n2026-12-31,1\n");
    EXPECT_EQ(Cli(QStringList{"date", "--batch", steps} + file).out, "2027-01-01,1,2027-01-04\n2026-12-31,1,2027-01-04\n");
}

// Timed events count by the day they start when asked for, as the window's
// choice does; without it they are skipped and the message says so. A day
// written from midnight to midnight in its zone is an all-day day.
TEST_F(IcsDatesFile, TimedEventsCountByTheirFirstDayWhenAskedFor)
{
    // Event a runs from midnight to midnight in Tokyo and so is an all-day day. Event b also lasts
    // 24 hours, but from 15:00 to 15:00 in its own zone, UTC, which makes it a timed one.
    const QString holidays = Write(QStringLiteral("timed.ics"),
                                   Calendar(Event("a", "DTSTART;TZID=Asia/Tokyo:20270111T000000\r\n"
                                                       "DTEND;TZID=Asia/Tokyo:20270112T000000\r\n") +
                                            Event("b", "DTSTART:20270211T150000Z\r\nDTEND:20270212T150000Z\r\n")));
    const CliRun timed = Cli({"count", "2027-01-01", "2027-02-28", "--dates-file", holidays, "--timed-events", "--list"});
    EXPECT_EQ(timed.status, 0) << timed.err.toStdString();
    EXPECT_TRUE(timed.out.startsWith(QStringLiteral("2027-01-11\t個別除外日\n"))) << timed.out.toStdString();
    // The second line is counted but not spelled out, since 15:00 UTC on 11 February is already
    // the 12th in Tokyo and the day thus depends on the machine's zone.
    EXPECT_EQ(timed.out.count('\n'), 2);
    const CliRun allDay = Cli({"count", "2027-01-01", "2027-02-28", "--dates-file", holidays, "--list"});
    EXPECT_EQ(allDay.status, 0) << allDay.err.toStdString();
    EXPECT_EQ(allDay.out, QStringLiteral("2027-01-11\t個別除外日\n"));
    // Event c begins at midnight but ends at 09:00, so it isn't an all-day day. Both events are
    // skipped, nothing is left to take out, and the command fails rather than counting as if no
    // file had been given.
    const QString meetings = Write(QStringLiteral("meetings.ics"),
                                   Calendar(Event("b", "DTSTART:20270211T150000Z\r\nDTEND:20270212T150000Z\r\n") +
                                            Event("c", "DTSTART;TZID=Asia/Tokyo:20270111T000000\r\n"
                                                       "DTEND;TZID=Asia/Tokyo:20270111T090000\r\n")));
    const CliRun skipped = Cli({"count", "2027-01-01", "2027-02-28", "--dates-file", meetings});
    EXPECT_EQ(skipped.status, 2);
    EXPECT_TRUE(skipped.err.contains(QStringLiteral("時刻のある予定2件"))) << skipped.err.toStdString();
}

// Every time of a calendar file lands on its day in one zone: the
// machine's, or the one --time-zone names; single commands and batch alike.
TEST_F(IcsDatesFile, TimesLandInTheZoneAskedFor)
{
    // 20:00 UTC on the 5th is 05:00 on the 6th in Tokyo and 15:00 on the 5th in New York. 20:00 in
    // New York is 01:00 UTC on the 6th, so in London the two events fall on different days.
    const QString evenings = Write(QStringLiteral("evenings.ics"),
                                   Calendar(Event("u", "DTSTART:20270105T200000Z\r\n") +
                                            Event("n", "DTSTART;TZID=America/New_York:20270105T200000\r\n")));
    const QString rows = Write(QStringLiteral("rows.csv"), "2027-01-01,2027-01-31\n");
    struct Row {
        const char* zone;
        QString days;
        const char* batch;
    };
    // The period has 30 days after its FROM. Two events on one day take out a single day and leave
    // 29; in London they take out two and leave 28.
    const Row table[] = {
        {"Asia/Tokyo", QStringLiteral("2027-01-06\t個別除外日\n"), "2027-01-01,2027-01-31,29"},
        {"America/New_York", QStringLiteral("2027-01-05\t個別除外日\n"), "2027-01-01,2027-01-31,29"},
        {"Europe/London", QStringLiteral("2027-01-05\t個別除外日\n2027-01-06\t個別除外日\n"), "2027-01-01,2027-01-31,28"},
    };
    for (const Row& r : table) {
        const QStringList zone{"--dates-file", evenings, "--timed-events", "--time-zone", r.zone};
        const CliRun list = Cli(QStringList{"count", "2027-01-01", "2027-01-31", "--list"} + zone);
        EXPECT_EQ(list.status, 0) << list.err.toStdString();
        EXPECT_EQ(list.out, r.days) << r.zone;
        EXPECT_EQ(Cli(QStringList{"count", "--batch", rows} + zone).out.trimmed(), QString::fromLatin1(r.batch)) << r.zone;
    }
    // A misspelt zone is refused by name instead of falling back to the machine's, even though
    // --timed-events isn't given here.
    const CliRun wrong = Cli({"count", "2027-01-01", "2027-01-31", "--dates-file", evenings, "--time-zone", "Tokio"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.contains("Tokio")) << wrong.err.toStdString();
}

TEST_F(IcsDatesFile, RefusesWhatCannotBeImported)
{
    struct Row {
        QString name;
        QByteArray bytes;
        QString message;
    };
    const Row rows[] = {
        {"list.ics", "2027/01/01\r\n", Wording::NotICalendar},
        {"broken.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n", Wording::BrokenICalendarAt(2, IcsProblemWords(IcsProblem::Unclosed))},
        {"wrong-end.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nEND:VTODO\r\n",
         Wording::BrokenICalendarAt(3, IcsProblemWords(IcsProblem::WrongEnd))},
        {"bad-date.ics", Calendar(Event("a", "DTSTART;VALUE=DATE:20270101\r\n") + Event("b", "DTSTART;VALUE=DATE:2027x\r\n")),
         Wording::BrokenICalendarAt(9, IcsProblemWords(IcsProblem::BadDates))},
        {"timed.ics", Calendar(Event("t", "DTSTART:20270405T010000Z\r\n") + Event("u", "DTSTART:20270406T010000Z\r\n")),
         Wording::NothingFromICalendar(2, 0, 0)},
        {"cancelled.ics", Calendar(Event("c", "DTSTART;VALUE=DATE:20270405\r\nSTATUS:CANCELLED\r\n") +
                                   Event("y", "DTSTART;VALUE=DATE:20300405\r\nRRULE:FREQ=YEARLY\r\n")),
         Wording::NothingFromICalendar(0, 1, 1)},
    };
    for (const Row& r : rows) {
        const QString path = Write(r.name, r.bytes);
        const CliRun run = Cli({"count", "2027-01-01", "2027-12-31", "--dates-file", path});
        EXPECT_EQ(run.status, 2) << r.name.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // The window's message on one line.
        EXPECT_TRUE(run.err.contains(QString(r.message).replace('\n', ' ')) && run.err.contains(path)) << run.err.toStdString();
    }
    // Over the limit of every file read, a calendar names its own limit.
    QFile huge(Path("huge.ics"));
    // The size is set by hand and has to stay above LargestIcsFile, from which the expected
    // message below is worked out.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(65 * 1024 * 1024));  // sparse: no disk taken
    huge.close();
    const CliRun tooLarge = Cli({"count", "2027-01-01", "2027-12-31", "--dates-file", huge.fileName()});
    EXPECT_EQ(tooLarge.status, 2);
    EXPECT_TRUE(tooLarge.err.contains(Wording::TooLarge(LargestIcsFile / (1024 * 1024)))) << tooLarge.err.toStdString();
    const CliRun missing = Cli({"count", "2027-01-01", "2027-12-31", "--dates-file", Path("none.ics")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains(Wording::NoSuchFile)) << missing.err.toStdString();
}

}  // namespace

#include "cli/CommandLine.h"
#include "support/CliRun.h"

#include "files/IcsCalendar.h"
#include "support/ScratchFolder.h"

#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// "YYYY-MM-DD SUMMARY" per event, in the file's order, read by hand from the
// unfolded lines: a reader of its own beside libical.
QStringList Events(const QString& ics)
{
    QString text = ics;
    text.replace(QStringLiteral("\r\n "), QString());
    QStringList events;
    QString day;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("DTSTART;VALUE=DATE:")))
            day = line.mid(19, 4) + '-' + line.mid(23, 2) + '-' + line.mid(25, 2);
        else if (line.startsWith(QLatin1String("SUMMARY:")))
            events << day + ' ' + line.mid(8);
    }
    return events;
}

QString CalendarName(const QString& ics)
{
    const auto match = QRegularExpression(QStringLiteral("\r\nX-WR-CALNAME:([^\r]*)\r\n")).match(ics);
    return match.captured(1);
}

class IcsCommand : public ScratchFolderTest {};

TEST_F(IcsCommand, WritesTheDaysTakenOutWithTheirNames)
{
    const QStringList weekend{"--holidays", "--weekdays", "sat,sun"};
    struct Row {
        QStringList arguments;
        QStringList events;
    };
    const Row rows[] = {
        // The period starts after FROM; weekends themselves stay out.
        {QStringList{"2026-12-31", "2027-01-17"} + weekend, {"2027-01-01 元日", "2027-01-11 成人の日"}},
        // A listed Saturday is named as listed, on request the weekends too.
        {QStringList{"2026-12-31", "2027-01-17", "--dates", "2027-01-09,2027-01-11"} + weekend,
         {"2027-01-01 元日", "2027-01-09 個別除外日", "2027-01-11 成人の日"}},
        {QStringList{"2026-12-31", "2027-01-11", "--dates", "2027-01-09", "--with-weekdays"} + weekend,
         {"2027-01-01 元日", "2027-01-02 土曜日", "2027-01-03 日曜日", "2027-01-09 個別除外日", "2027-01-10 日曜日",
          "2027-01-11 成人の日"}},
        // A holiday on an excluded Sunday keeps its name; TO and FROM in either order.
        {{"2027-03-22", "2027-03-19", "--holidays", "--weekdays", "sun"}, {"2027-03-21 春分の日", "2027-03-22 振替休日"}},
        // Holidays not taken out are not written; the listed days are.
        {{"2027-03-19", "2027-03-22", "--weekdays", "sun", "--dates", "2027-03-21"}, {"2027-03-21 個別除外日"}},
        {{"2027-03-19", "2027-03-22"}, {}},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(QStringList{"ics"} + r.arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(Events(run.out), r.events) << r.arguments.join(' ').toStdString();
        const IcsRead read = ReadIcs(run.out.toUtf8(), {});
        EXPECT_EQ(read.status, IcsReadStatus::Read);
        EXPECT_EQ(int(read.days.size()), r.events.size());
        EXPECT_EQ(CalendarName(run.out), QStringLiteral("ゼンダリ 2027年"));
    }
}

TEST_F(IcsCommand, NamesWritesToAFileAndRefusesBadInput)
{
    const QString path = Path("out.ics");
    const CliRun toFile =
        Cli({"ics", "2027-12-30", "2028-01-01", "--holidays", "--name", "総務部の休日", "-o", path});
    ASSERT_EQ(toFile.status, 0) << toFile.err.toStdString();
    EXPECT_TRUE(toFile.out.isEmpty());
    const QString written = QString::fromUtf8(Bytes(path));
    EXPECT_EQ(Events(written), QStringList{"2028-01-01 元日"});
    EXPECT_EQ(CalendarName(written), QStringLiteral("総務部の休日"));
    // A period over a new year names both years.
    EXPECT_EQ(CalendarName(Cli({"ics", "2027-12-30", "2028-01-01"}).out), QStringLiteral("ゼンダリ 2027年～2028年"));

    // Days past 3000, which libical cannot write, are left out and told.
    const CliRun beyond = Cli({"ics", "3000-12-30", "3001-01-01", "--holidays", "--dates", "3000-12-31"});
    EXPECT_EQ(beyond.status, 0);
    EXPECT_EQ(Events(beyond.out), QStringList{"3000-12-31 個別除外日"});
    EXPECT_TRUE(beyond.err.contains(QStringLiteral("1 day outside 0001-01-02..3000-12-31 was left out"))) << beyond.err.toStdString();

    struct Bad {
        QStringList arguments;
        int status;
    };
    const Bad bad[] = {
        {{"ics", "2027-01-01"}, 2},
        {{"ics", "2027-01-01", "2027-02-01", "-o"}, 2},
        {{"ics", "2027-01-01", "2027-02-01", "2027-03-01"}, 2},
        {{"ics", "2027-01-01", "2027-02-01", "--with-weekdays=yes"}, 2},
        {{"ics", "2027-01-01", "2027-02-01", "-o", Path("no/such/folder.ics")}, 1},
    };
    for (const Bad& b : bad) {
        const CliRun run = Cli(b.arguments);
        EXPECT_EQ(run.status, b.status) << b.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// holidays --ics gives the same days and names as holidays --names.
TEST_F(IcsCommand, HolidaysAsACalendar)
{
    const QStringList rows[] = {{"2027"}, {"2019", "2020"}, {"--fixed-rules", "2019"}, {"1989"}};
    for (const QStringList& years : rows) {
        const CliRun listed = Cli(QStringList{"holidays", "--names"} + years);
        const CliRun ics = Cli(QStringList{"holidays", "--ics"} + years);
        ASSERT_EQ(ics.status, 0) << ics.err.toStdString();
        QStringList expected = listed.out.split('\n', Qt::SkipEmptyParts);
        expected.replaceInStrings(QStringLiteral("\t"), QStringLiteral(" "));
        EXPECT_EQ(Events(ics.out), expected) << years.join(' ').toStdString();
        EXPECT_FALSE(expected.isEmpty());
    }
}

}  // namespace

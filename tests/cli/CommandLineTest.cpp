/*
 * Checks the command line as a user meets it: each run passes a list of arguments and is judged by
 * its status, its output and its error text. Status 0 is success, 2 is refused input with nothing
 * on the output, and 1 is output that could not be written. Where it can, a test holds commands
 * against each other, such as date and --list against count, so changing how days are judged in
 * one of them shows up here. The file tests share a fixture that gives each test its own temporary
 * folder with a small settings file, weekend.khl.
 */
#include "cli/CommandLine.h"
#include "support/CliRun.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include "files/FileAccess.h"
#include "files/KhlFormat.h"
#include "files/SettingsFile.h"
#include "Version.h"
#include "settings/Wording.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(CommandLine, ListsTheHolidaysOfAYear)
{
    const CliRun run = Cli({"holidays", "2009"});
    EXPECT_EQ(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // The lines come in date order, so index 11 is the twelfth holiday. 9/22 is one because it
    // lies between the holidays 9/21 and 9/23.
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines.first(), "2009-01-01");
    EXPECT_EQ(lines[11], "2009-09-22");
    EXPECT_EQ(lines.last(), "2009-12-23");
}

TEST(CommandLine, ListsARangeOfYears)
{
    const CliRun run = Cli({"holidays", "--fixed-rules", "1947", "1948"});
    EXPECT_EQ(run.status, 0);
    // The fixed rules give nothing for 1947 and a full nine days for 1948. The current law, the
    // default, begins with the holiday law of July 1948, which leaves the three days from
    // September on.
    EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts).size(), 9);
    EXPECT_TRUE(run.out.startsWith("1948-01-01\n1948-03-21\n"));
    EXPECT_EQ(Cli({"holidays", "1947", "1948"}).out, "1948-09-23\n1948-11-03\n1948-11-23\n");
}

// The current law unless --fixed-rules says otherwise, for listing and counting alike.
TEST(CommandLine, CurrentLawHolidaysByDefault)
{
    struct Row { QStringList args; int lines; bool has20200224; bool has20201223; };
    // The Emperor's Birthday tells the rule sets apart: the law has it on 2/23, a Sunday in 2020,
    // so 2/24 is off in its place, while the fixed rules keep 12/23.
    const Row rows[] = {
        {{"holidays", "2020"}, 18, true, false},
        {{"holidays", "--current-law", "2020"}, 18, true, false},
        {{"holidays", "--fixed-rules", "2020"}, 16, false, true},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, 0);
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), r.lines) << r.args.join(' ').toStdString();
        EXPECT_EQ(lines.contains("2020-02-24"), r.has20200224) << r.args.join(' ').toStdString();
        EXPECT_EQ(lines.contains("2020-12-23"), r.has20201223) << r.args.join(' ').toStdString();
    }
    // After 2/1, which is not counted, 28 days follow with four Saturdays and four Sundays, which
    // leaves 20. 2/11 and 2/24 bring the law to 18; the fixed rules know only 2/11, hence 19.
    const QStringList february{"count", "2020-02-01", "2020-02-29", "--weekdays", "sat,sun", "--holidays"};
    EXPECT_EQ(Cli(february).out, "18\n");
    EXPECT_EQ(Cli(february + QStringList{"--current-law"}).out, "18\n");
    EXPECT_EQ(Cli(february + QStringList{"--fixed-rules"}).out, "19\n");
    const CliRun both = Cli(february + QStringList{"--fixed-rules", "--current-law"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.err.contains("exclude each other"));
}

TEST(CommandLine, HolidaysWithTheirNames)
{
    struct Row { QStringList args; QString line; bool listed; };
    // By law 2019 had no holiday on 12/23, so that line must be missing there. Under the fixed
    // rules a day that is a holiday by law too can carry the law's name, as 2009-09-22 does;
    // 2019-12-23 and 2020-07-20 are none by law and are called plain 休日.
    const Row rows[] = {
        {{"holidays", "--names", "2019"}, QStringLiteral("2019-04-30\t国民の休日"), true},
        {{"holidays", "--names", "2019"}, QStringLiteral("2019-05-01\t天皇の即位の日"), true},
        {{"holidays", "--names", "2019"}, QStringLiteral("2019-05-06\t振替休日"), true},
        {{"holidays", "--names", "2019"}, QStringLiteral("2019-12-23\t休日"), false},
        {{"holidays", "--names", "2018", "2020"}, QStringLiteral("2020-07-24\tスポーツの日"), true},
        {{"holidays", "--names", "--fixed-rules", "2019"}, QStringLiteral("2019-12-23\t休日"), true},
        {{"holidays", "--fixed-rules", "--names", "2009"}, QStringLiteral("2009-09-22\t国民の休日"), true},
        {{"holidays", "--fixed-rules", "--names", "2020"}, QStringLiteral("2020-07-20\t休日"), true},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts).contains(r.line), r.listed)
            << r.args.join(' ').toStdString() << ": " << r.line.toStdString();
    }
    // The same days as without names, in the same order.
    const QStringList named = Cli({"holidays", "--names", "1948", "2100"}).out.split('\n', Qt::SkipEmptyParts);
    QStringList days;
    for (const QString& line : named) days << line.section('\t', 0, 0);
    EXPECT_EQ(days, Cli({"holidays", "1948", "2100"}).out.split('\n', Qt::SkipEmptyParts));
}

// Every day the count takes out, with its reason in the count's order of
// precedence; the lines and the count add up to the days of the period.
TEST(CommandLine, ListsTheDaysTheCountTakesOut)
{
    // A day with several reasons is listed once, under the first that applies: weekday, then
    // holiday, then list. So 5/2 is a Saturday, 5/3 a Sunday and 5/5 こどもの日. Twelve days follow
    // 4/25; nine are listed, and 4/27, 4/28 and 5/1 are the 3 counted ones. The order given in
    // --dates does not matter.
    const QStringList period{"count", "2009-04-25", "2009-05-07", "--weekdays", "sun,sat", "--holidays", "--dates",
                             "2009-05-02,2009-05-05,2009-05-07,2009-04-30"};
    const CliRun run = Cli(period + QStringList{"--list"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("2009-04-26\t日曜日\n2009-04-29\t昭和の日\n2009-04-30\t個別除外日\n"
                                      "2009-05-02\t土曜日\n2009-05-03\t日曜日\n2009-05-04\tみどりの日\n"
                                      "2009-05-05\tこどもの日\n2009-05-06\t振替休日\n2009-05-07\t個別除外日\n"));
    EXPECT_EQ(Cli(period).out, "3\n");

    struct Row { QStringList args; int days; };
    // The number is the distance between the two dates, since one end is left out: 31 years with 8
    // leap days are 11323 days, less one is 11322. The last row has the dates the wrong way round,
    // which count accepts.
    const Row rows[] = {
        {{"count", "2000-01-01", "2030-12-31", "--weekdays", "sun,sat", "--holidays"}, 11322},
        {{"count", "1940-01-01", "1960-12-31", "--weekdays", "wed", "--holidays", "--fixed-rules"}, 7670},
        {{"count", "2009-02-01", "2009-02-01", "--holidays"}, 0},
        {{"count", "2009-02-28", "2009-02-01", "--dates", "2009-02-05,2009-02-28,2009-02-01"}, 27},
    };
    for (const Row& r : rows) {
        // One line per day taken out, so the newlines are the number of days.
        const int lines = int(Cli(r.args + QStringList{"--list"}).out.count('\n'));
        EXPECT_EQ(lines + Cli(r.args).out.trimmed().toInt(), r.days) << r.args.join(' ').toStdString();
    }
    EXPECT_EQ(Cli(period + QStringList{"--list", "--label"}).status, 2);
}

// Under the fixed table a day taken out that the current law judges otherwise
// carries what the law makes of it; the lines still add up with the count.
TEST(CommandLine, TheListMarksTheCurrentLawsOtherJudgementsUnderTheFixedTable)
{
    struct Row { QStringList args; const char* out; };
    // The remark is a third column. Only days taken out have a line, so under the fixed table
    // 2020-02-24, a holiday by law but counted here, does not appear at all. 2/23 keeps the
    // weekday as its reason and still gets the remark. With --era the first year is written 元年,
    // not 1年.
    const Row rows[] = {
        {{"2019-12-20", "2019-12-24", "--fixed-rules"}, "2019-12-21\t土曜日\n2019-12-22\t日曜日\n2019-12-23\t休日\t現行法では祝日でない\n"},
        {{"2020-02-20", "2020-02-25", "--fixed-rules"}, "2020-02-22\t土曜日\n2020-02-23\t日曜日\t現行法では天皇誕生日\n"},
        {{"2020-02-20", "2020-02-25"}, "2020-02-22\t土曜日\n2020-02-23\t日曜日\n2020-02-24\t振替休日\n"},
        {{"2019-12-20", "2019-12-24", "--fixed-rules", "--era"}, "令和元年12月21日\t土曜日\n令和元年12月22日\t日曜日\n令和元年12月23日\t休日\t現行法では祝日でない\n"},
    };
    for (const Row& r : rows) {
        const QStringList args = QStringList{"count"} + r.args + QStringList{"--weekdays", "sat,sun", "--holidays", "--list"};
        EXPECT_EQ(Cli(args).out, QString::fromUtf8(r.out)) << args.join(' ').toStdString();
    }
}

TEST(CommandLine, Counts)
{
    struct Row { QStringList args; const char* out; };
    // 2/2 to 2/28 are 27 days with four Saturdays and three Sundays: 20. The holiday 2/11 makes it
    // 19, and 2/12 makes it 18, while listing 2/11 again changes nothing. Weekdays may be English
    // in any case, kanji or numbers. Equal dates give 0, and the widest period is one less than
    // its 3652059 days. A date listed twice is taken out once.
    const Row rows[] = {
        {{"count", "2009-02-01", "2009-02-28", "--weekdays", "sun,sat"}, "20\n"},
        {{"count", "2009-02-28", "2009-02-01", "--weekdays", "1,7"}, "20\n"},
        {{"count", "2009-02-01", "2009-02-28", "--weekdays", "日,土", "--holidays"}, "19\n"},
        {{"count", "2009-02-01", "2009-02-28", "--weekdays=Sun,SAT", "--holidays", "--dates", "2009-02-12,2009-02-11"}, "18\n"},
        {{"count", "2009-02-01", "2009-02-01"}, "0\n"},
        {{"count", "0001-01-01", "9999-12-31"}, "3652058\n"},
        {{"count", "2009-02-01", "2009-02-10", "--dates", "2009-02-05,2009-02-05"}, "8\n"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, 0) << r.args.join(' ').toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(r.out)) << r.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.isEmpty());
    }
}

TEST(CommandLine, TheDateANumberOfCountedDaysAway)
{
    struct Row { QStringList args; int status; const char* out; const char* err; };
    // From Monday 1/5 the counted days are 1/6 to 1/9 and, after the weekend and the holiday 1/12,
    // 1/13. An N of 0 gives FROM back even when FROM itself is an excluded day. A result beyond
    // the supported dates is refused, as is an N far too big for an integer, which is reported as
    // out of range and not as a bad number. With all seven weekdays excluded no step could ever be
    // counted, so that has an error of its own.
    const Row rows[] = {
        {{"date", "2026-01-05", "5", "--weekdays", "sat,sun", "--holidays"}, 0, "2026-01-13\n", ""},
        {{"date", "2026-01-05", "5", "--weekdays", "sat,sun", "--holidays", "--dates", "2026-01-07"}, 0, "2026-01-14\n", ""},
        {{"date", "2026-02-20", "1", "--weekdays", "sat,sun", "--holidays", "--fixed-rules"}, 0, "2026-02-23\n", ""},
        {{"date", "2026-02-20", "1", "--weekdays", "sat,sun", "--holidays"}, 0, "2026-02-24\n", ""},
        {{"date", "2026-01-05", "-1", "--weekdays", "sat,sun"}, 0, "2026-01-02\n", ""},
        {{"date", "2026-01-05", "0", "--weekdays", "mon"}, 0, "2026-01-05\n", ""},
        {{"date", "9999-12-30", "2"}, 2, "", "outside 0001-01-01..9999-12-31"},
        {{"date", "0001-01-02", "-2"}, 2, "", "outside 0001-01-01..9999-12-31"},
        {{"date", "2026-01-05", "123456789012345678901234567890"}, 2, "", "outside"},
        {{"date", "2026-01-05", "1", "--weekdays", "1,2,3,4,5,6,7"}, 2, "", "no counted day"},
        {{"date", "2026-01-05", "1.5"}, 2, "", "'1.5'"},
        {{"date", "2026-01-05"}, 2, "", "FROM and N"},
        {{"date", "2026-01-05", "1", "--label"}, 2, "", "--label"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, r.status) << r.args.join(' ').left(80).toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(r.out)) << r.args.join(' ').left(80).toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.err))) << run.err.toStdString();
    }
}

// For n > 0 the count from FROM to the result is n, for n < 0 the count
// from the day before the result to the day before FROM is -n, and the
// result is a counted day: what a walk over the days would find.
TEST(CommandLine, TheDateAgreesWithTheCount)
{
    // The start date stands in the long run of holidays of spring 2019, where weekday, holiday and
    // listed day overlap. With the first options n = 1 has to pass over everything up to 5/6 and
    // land on 5/7.
    const QStringList options[] = {{"--weekdays", "sat,sun", "--holidays"},
                                   {"--weekdays", "mon,wed,fri", "--holidays", "--fixed-rules", "--dates", "2019-04-30,2019-05-07"},
                                   {"--dates", "2019-05-01,2019-05-02,2019-05-03"}};
    for (const QStringList& settings : options)
        for (int n : {-40, -7, -1, 1, 2, 9, 40}) {
            const QString from = "2019-04-28";
            const CliRun run = Cli(QStringList{"date", from, QString::number(n)} + settings);
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            const QDate result = QDate::fromString(run.out.trimmed(), Qt::ISODate);
            const QString dayBefore = result.addDays(-1).toString(Qt::ISODate);
            const QString expected = QString::number(n > 0 ? n : -n) + '\n';
            // count leaves out its first date. Forwards that is FROM, as it should be; backwards
            // the period has to begin a day before the result to take the result in, and it ends
            // on 2019-04-27, the day before FROM. For n = -1 and the first options the result is
            // Friday 4/26.
            if (n > 0)
                EXPECT_EQ(Cli(QStringList{"count", from, run.out.trimmed()} + settings).out, expected) << n;
            else
                EXPECT_EQ(Cli(QStringList{"count", dayBefore, "2019-04-27"} + settings).out, expected) << n;
            // A period of this single day gives 1 only if the day is counted; it would catch a
            // result one excluded day too far, for which the count above is the same.
            EXPECT_EQ(Cli(QStringList{"count", dayBefore, run.out.trimmed()} + settings).out, "1\n") << n;
        }
}

TEST(CommandLine, LabelIsTheResultTextOfTheMainWindow)
{
    const CliRun run = Cli({"count", "2009-02-01", "2009-02-28", "--weekdays", "sun,sat", "--label"});
    EXPECT_EQ(run.status, 0);
    // The time taken differs from run to run, so just the text around it is compared.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("結果：あと20日　(計算時間："))) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("ms)\n")));
}

TEST(CommandLine, BadInputNamesTheArgumentAndPrintsNothing)
{
    QStringList thousandAndOne;
    for (int i = 0; i < 1001; ++i)
        thousandAndOne << QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate);
    struct Row { QStringList args; QString named; };
    // A value is refused whole, not trimmed: a newline at its end is an error and is shown as
    // \x0a. The 1001 dates all lie before the period, so the limit of 1000 applies to what is
    // given, not to what falls in the period. Unlike count, holidays does not accept its years in
    // reverse order.
    const Row rows[] = {
        {{"count", "2009-02-30", "2009-03-01"}, "2009-02-30"},
        {{"count", "2009-2-1x", "2009-03-01"}, "2009-2-1x"},  // 2009-2-1 itself is a date, as in spreadsheets
        {{"count", "0000-01-01", "2009-03-01"}, "0000-01-01"},
        {{"count", "2009-02-01", "2009-03-01", "--weekdays", "0"}, "'0'"},
        {{"count", "2009-02-01", "2009-03-01", "--weekdays", "8"}, "'8'"},
        {{"count", "2009-02-01", "2009-03-01", "--weekdays", "sunday"}, "sunday"},
        {{"count", "2009-02-01", "2009-03-01", "--weekdays"}, "--weekdays"},
        {{"count", "2009-02-01", "2009-03-01", "--frobnicate"}, "--frobnicate"},
        {{"count", "2009-02-01", "2009-03-01", "--dates", "2009-02-01,tomorrow"}, "tomorrow"},
        {{"count", "2009-02-01", "2009-03-01", "--dates", thousandAndOne.join(',')}, "--dates hold 1001"},
        {{"count", "2009-02-01\n", "2009-03-01"}, "2009-02-01\\x0a"},
        {{"count", "2009-02-01", "2009-03-01", "--dates", "2009-02-05\n"}, "2009-02-05\\x0a"},
        {{"holidays", "2009\n"}, "2009\\x0a"},
        {{"count", "--", "2009-02-01", "2009-03-01", "--holidays"}, "--holidays"},
        {{"count", "2009-02-01"}, "FROM and TO"},
        {{"count", "2009-02-01", "2009-03-01", "2009-04-01"}, "2009-04-01"},
        {{"holidays", "10000"}, "10000"},
        {{"holidays", "2010", "2009"}, "2009"},
        {{"holidays", "x"}, "'x'"},
        {{"sum", "1"}, "sum"},
        // A short option that is none: named as an option, not as a stray operand.
        {{"count", "-x", "2009-02-01", "2009-03-01"}, "unknown option: '-x'"},
        {{"date", "2009-02-01", "5", "-n"}, "unknown option: '-n'"},
        {{"holidays", "-x", "2009"}, "unknown option: '-x'"},
        {{"show", "-x"}, "unknown option: '-x'"},
        {{"-x", "count"}, "unknown option: '-x'"},
        {{"--bogus"}, "unknown option: '--bogus'"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        // Cut to 80 characters because one row carries 1001 dates in an argument.
        EXPECT_EQ(run.status, 2) << r.args.join(' ').left(80).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(r.named)) << run.err.toStdString();
    }
}

TEST(CommandLine, HelpPrintsTheUsage)
{
    const CliRun run = Cli({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains("zendaly-cli count FROM TO"));
    // No arguments at all is an error, while asking for help is not.
    EXPECT_EQ(Cli({}).status, 2);
}

TEST(CommandLine, VersionPrintsTheProjectVersion)
{
    const CliRun run = Cli({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("zendaly-cli %1\n").arg(ZendalyVersion));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+")).match(QString::fromLatin1(ZendalyVersion)).hasMatch());
    EXPECT_TRUE(run.err.isEmpty());
}

// googletest builds a new fixture for each test, so the folder and weekend.khl are never shared;
// the folder is deleted with the fixture.
class CommandLineFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The default locale belongs to the whole process. It is pinned here so that nothing
        // formatted by it depends on the machine, and TearDown sets the system's again.
        QLocale::setDefault(QLocale::c());
        SettingsFileContent content;
        // Dates are numbers of days with the time of day as the fraction. The odd fractions let a
        // test see whether a conversion keeps them.
        content.periodDate = EncodeDate(2009, 2, 28) + 0.76680790509;
        // Row 6 of the flags holds the weekdays, with column 1 for Sunday and 7 for Saturday, as
        // show prints them.
        content.flags(6, 1) = content.flags(6, 7) = true;
        content.dates = {EncodeDate(2009, 2, 12) + 0.3536138194};
        ASSERT_FALSE(SaveSettingsFile(Path("weekend.khl"), SettingsFormat::Binary, content));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(CommandLineFiles, TheFileChoosesTheRuleSetUnlessAnOptionDoes)
{
    SettingsFileContent content;
    // flags(7, 1) turns the holidays on. flags(7, 2), set for the second file only, chooses the
    // current law, so a file without it is judged by the fixed rules even though the command's own
    // default is the law.
    content.flags(6, 1) = content.flags(6, 7) = content.flags(7, 1) = true;
    ASSERT_FALSE(SaveSettingsFile(Path("fixed.khl"), SettingsFormat::Binary, content));
    content.flags(7, 2) = true;
    ASSERT_FALSE(SaveSettingsFile(Path("law.khl"), SettingsFormat::Binary, content));
    struct Row { QString file; QString option; const char* out; };
    const Row rows[] = {
        {"fixed.khl", "", "19\n"},
        {"fixed.khl", "--current-law", "18\n"},
        {"law.khl", "", "18\n"},
        {"law.khl", "--fixed-rules", "19\n"},
    };
    for (const Row& r : rows) {
        QStringList args{"count", "2020-02-01", "2020-02-29", "--settings", Path(r.file)};
        // Left out when empty, since an empty argument would count as one operand too many.
        if (!r.option.isEmpty()) args << r.option;
        EXPECT_EQ(Cli(args).out, r.out) << r.file.toStdString() << ' ' << r.option.toStdString();
    }
}

TEST_F(CommandLineFiles, CountTakesTheSettingsOfAFileAndAddsTheOptions)
{
    // The file's weekend leaves 20 days and its 2/12 makes 19. Options add to the file: the
    // holiday 2/11 or the listed 2/13 takes one more day, whichever side of --settings it stands
    // on. The period date in the file plays no part, as FROM and TO are given.
    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--settings", Path("weekend.khl")}).out, "19\n");
    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--settings", Path("weekend.khl"), "--holidays"}).out, "18\n");
    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--dates", "2009-02-13", "--settings=" + Path("weekend.khl")}).out,
              "18\n");
}

TEST_F(CommandLineFiles, ShowPrintsTheSummaryAndThePeriod)
{
    const CliRun run = Cli({"show", Path("weekend.khl")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("曜日除外日：日、土\n\n祝日除外：指定なし\n祝日の判定：固定の規則表\n\n個別除外日：\n2009/02/12\n期間：2009-02-28\n"));
}

TEST_F(CommandLineFiles, ConvertBetweenTheFormats)
{
    ASSERT_EQ(Cli({"convert", Path("weekend.khl"), Path("weekend.khg")}).status, 0);
    QFile text(Path("weekend.khg"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().startsWith("Zendaly File\r\n100\r\n2009/02/28\r\n"));
    // The ending decides the format and its case matters: .khg gives the text format above, .KHG
    // the binary one. The binary copy keeps the time of day of the listed date.
    ASSERT_EQ(Cli({"convert", Path("weekend.khl"), Path("copy.KHG")}).status, 0);
    EXPECT_EQ(QFile(Path("copy.KHG")).size(), 24 * 51);
    const auto copy = LoadSettingsFile(Path("copy.KHG"), DateText::System());
    ASSERT_EQ(copy.status, ReadStatus::Read);
    EXPECT_DOUBLE_EQ(copy.content.dates.at(0), EncodeDate(2009, 2, 12) + 0.3536138194);
    EXPECT_EQ(Cli({"show", Path("weekend.khg")}).out, Cli({"show", Path("weekend.khl")}).out);
}

TEST_F(CommandLineFiles, MissingAndBrokenFilesWriteNothing)
{
    QFile broken(Path("broken.khl"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Cut off after 20 bytes, so the file starts like a real one but is incomplete.
    broken.write(EncodeKhl({}).left(20));
    broken.close();
    struct Row { QStringList args; QString message; };
    const Row rows[] = {
        {{"show", Path("none.khl")}, QStringLiteral("ファイルがありません！")},
        {{"convert", Path("none.khl"), Path("out.khg")}, QStringLiteral("ファイルがありません！")},
        {{"convert", Path("broken.khl"), Path("out.khg")}, QStringLiteral("ファイルが壊れているか、「ゼンダリ」のファイルではありません！")},
        {{"count", "2009-02-01", "2009-02-28", "--settings", Path("broken.khl")}, QStringLiteral("ファイルが壊れているか")},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(r.message)) << run.err.toStdString();
    }
    // The input is read and checked before the output file is created, so a failed convert leaves
    // no file behind.
    EXPECT_FALSE(QFile::exists(Path("out.khg")));
}

TEST_F(CommandLineFiles, DatesFileReadsADateListAsImportDoes)
{
    QFile list(Path("dates.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Quotes, surrounding blanks and CRLF are accepted, and the repeated date counts once: 27 - 2
    // = 25.
    list.write("\"2009/02/12\"\r\n 2009-02-13 \r\n2009/02/12\r\n");
    list.close();
    QFile foreign(Path("foreign.csv"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("2009/02/12\r\nsoon\r\n2009/02/12,x\r\n");
    foreign.close();
    // Opening a FIFO for reading waits until somebody writes to it. It has to be refused by its
    // kind, or the command would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.csv")).constData(), 0600), 0);

    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--dates-file", Path("dates.csv")}).out, "25\n");
    // 2/12 is in the list and in the settings and goes once; with 2/13 and 2/16 the weekend's 20
    // days become 17.
    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--dates-file=" + Path("dates.csv"), "--dates", "2009-02-16",
                   "--settings", Path("weekend.khl")})
                  .out,
              "17\n");
    struct Row { QStringList args; QString message; };
    const Row rows[] = {
        {{"count", "2009-02-01", "2009-02-28", "--dates-file", Path("foreign.csv")}, Path("foreign.csv") + "': 2 lines are not dates"},
        {{"count", "2009-02-01", "2009-02-28", "--dates-file", Path("fifo.csv")}, Wording::NotARegularFile},
        {{"count", "2009-02-01", "2009-02-28", "--dates-file", Path("none.csv")}, Wording::NoSuchFile},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(r.message)) << run.err.toStdString();
    }
}

TEST_F(CommandLineFiles, TooManyDatesNameWhereTheyCameFrom)
{
    QByteArray thousand;
    for (int i = 0; i < 1000; ++i) thousand += QDate(2000, 1, 1).addDays(i).toString("yyyy/MM/dd").toUtf8() + "\n";
    QFile list(Path("thousand.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // A line is 11 bytes, ten for the date and one for the newline, so this keeps 999 dates. With
    // one from the settings and two from --dates that makes 1002, and the message names the
    // sources in the order of the arguments.
    list.write(thousand.left(999 * 11));
    list.close();
    const CliRun both = Cli({"count", "2009-02-01", "2009-02-28", "--dates-file", Path("thousand.csv"), "--settings",
                             Path("weekend.khl"), "--dates", "2009-01-01,2009-01-02"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.err.contains("--dates-file, --settings, --dates hold 1002 dates")) << both.err.toStdString();

    // A full list is taken whole; only a date beyond it refuses the file.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(thousand);
    list.close();
    const CliRun full = Cli({"count", "2000-01-01", "2009-12-31", "--dates-file", Path("thousand.csv")});
    EXPECT_EQ(full.status, 0) << full.err.toStdString();
    // 2000-01-01 is in the list but is also FROM, which is not counted anyway, so 999 of the 1000
    // dates are subtracted: 3652 - 999 = 2653.
    EXPECT_EQ(full.out, QString::number(QDate(2000, 1, 1).daysTo(QDate(2009, 12, 31)) - 999) + "\n");

    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Here the file alone is over the limit, and the message blames the file instead of adding up
    // the options.
    list.write(thousand + "2009/02/01\n");
    list.close();
    const CliRun file = Cli({"count", "2009-02-01", "2009-02-28", "--dates-file", Path("thousand.csv")});
    EXPECT_EQ(file.status, 2);
    EXPECT_TRUE(file.err.contains("holds more than 1000 dates")) << file.err.toStdString();
}

TEST_F(CommandLineFiles, DoubleDashEndsTheOptions)
{
    const QString current = QDir::currentPath();
    // The name has to be relative to begin with "--"; an absolute path would begin with a slash.
    // The working directory is the whole process's, so it is put back right after the run.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(QFile::copy("weekend.khl", "--weekend.khl"));
    const CliRun run = Cli({"show", "--", "--weekend.khl"});
    QDir::setCurrent(current);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("曜日除外日：日、土")));
}

// After "--" help and version are operands like any other; "--" alone, or
// with nothing after it, leaves a command or its operands missing.
TEST_F(CommandLineFiles, AfterTheDoubleDashEverythingIsAnOperand)
{
    struct Row { QStringList args; int status; QString err; };
    // A trailing "--" after complete operands does no harm, as the last row shows. The rows with a
    // file name reach the file step and fail there, which proves that -h and --help were not taken
    // as options.
    const Row rows[] = {
        {{"--"}, 2, "command"},
        {{"count", "--"}, 2, "FROM and TO"},
        {{"convert", "--", "-h", Path("out.khg")}, 2, QStringLiteral("ファイルがありません！ '-h'")},
        {{"show", "--", "--help"}, 2, QStringLiteral("ファイルがありません！ '--help'")},
        {{"show", "--", "--version"}, 2, QStringLiteral("ファイルがありません！ '--version'")},
        {{"holidays", "--", "--compare", Path("none.csv")}, 2, "'--compare'"},
        {{"holidays", "2009", "--"}, 0, ""},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, r.status) << r.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(r.err)) << run.err.toStdString();
        EXPECT_EQ(run.out.isEmpty(), r.status != 0) << run.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("out.khg")));
}

// A name that is no valid UTF-8 opens and is written under its own bytes.
TEST_F(CommandLineFiles, FileNamesAreBytes)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    // The byte 0xff cannot occur in UTF-8, so the name survives only if it is decoded and encoded
    // without loss. WriteWholeFile returns nothing when it succeeds.
    ASSERT_EQ(WriteWholeFile(DecodeFileName(folder + "/in\xff.khl"), *ReadWholeFile(Path("weekend.khl")).bytes), std::nullopt);
    const QString out = DecodeFileName(folder + "/out\xfe.khg");
    ASSERT_EQ(Cli({"convert", DecodeFileName(folder + "/in\xff.khl"), out}).status, 0);
    struct stat status {};
    // Asks the system with the raw bytes, past any decoding, so a file written under a replaced
    // name would not be found.
    EXPECT_EQ(::stat((folder + "/out\xfe.khg").constData(), &status), 0);
    EXPECT_EQ(Cli({"show", out}).out, Cli({"show", Path("weekend.khl")}).out);
    // Removed by their bytes, so that clearing the temporary folder does not depend on Qt handling
    // these names.
    for (const QByteArray& name : {folder + "/in\xff.khl", folder + "/out\xfe.khg"}) ::unlink(name.constData());
}

// A full device or a closed pipe fails the command: status 1 and a message.
TEST(CommandLineOutput, AFailedWriteOfTheOutputIsNoSuccess)
{
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(err);
    // Each write that reaches /dev/full fails for lack of space. The short list fits into the
    // stream's buffer, so the error shows only on a flush: RunCommandLine has to flush and check
    // before it returns its status.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_TRUE(full);
    EXPECT_EQ(RunCommandLine({"holidays", "2009"}, full, err), 1);
    std::fclose(full);

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    std::FILE* closedPipe = ::fdopen(ends[1], "w");
    // Writing to a pipe without a reader raises SIGPIPE, which would end the test program;
    // ignored, the write fails with EPIPE instead. The previous handler is restored afterwards.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(RunCommandLine({"holidays", "2009"}, closedPipe, err), 1);
    std::signal(SIGPIPE, previous);
    std::fclose(closedPipe);

    std::rewind(err);
    // Filled with zeros and read one byte short, so the text always ends in a zero.
    char text[512] = {};
    std::fread(text, 1, sizeof text - 1, err);
    std::fclose(err);
    // In English here, the system's reasons; the Japanese is the program's
    // under a Japanese locale (LanguageAndHelpTest).
    const QString messages = QString::fromUtf8(text);
    EXPECT_EQ(messages.count("zendaly-cli: cannot write the output: "), 2) << text;
    EXPECT_TRUE(messages.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << text;
    EXPECT_TRUE(messages.contains(QString::fromLocal8Bit(std::strerror(EPIPE)))) << text;

    // The same call with a stream that can be written succeeds, so the two failures above come
    // from the streams.
    std::FILE* sink = std::tmpfile();
    EXPECT_EQ(RunCommandLine({"holidays", "2009"}, sink, sink), 0);
    std::fclose(sink);
}

}  // namespace

// What follows "--" is an operand, whatever it looks like, and a "--" with
// nothing before or after it is no command.
TEST_F(CommandLineFiles, OptionsAfterTheDoubleDashAreOperands)
{
    struct Row { QStringList args; int status; const char* err; };
    // The first "--" ends the options and is dropped; a second one is an ordinary operand and so
    // taken as the command's name. A --help behind it must not print the usage.
    const Row rows[] = {
        {{"--"}, 2, "a command is needed"},
        {{"--", "--"}, 2, "unknown command: '--'"},
        {{"convert", "--", "-h", "out.khl"}, 2, "'-h'"},
        {{"show", "--", "--help"}, 2, "'--help'"},
        {{"show", "--", "--version"}, 2, "'--version'"},
        {{"--", "--help"}, 2, "unknown command: '--help'"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, r.status) << r.args.join(' ').toStdString();
        EXPECT_FALSE(run.out.contains("Usage")) << r.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(r.err)) << r.args.join(' ').toStdString() << ": " << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists("out.khl"));
    EXPECT_EQ(Cli({"show", "-h", "--", "x"}).status, 0) << "still the usage before the double dash";
}

// --dates-file reads what the window's import reads: UTF-8 with a BOM and
// Shift_JIS lists with a header, kanji and era dates; bad lines are named.
TEST_F(CommandLineFiles, DatesFileReadsSpreadsheetLists)
{
    // The first line is a header and is passed over without an error. Heisei 21 is 2009, so both
    // era dates fall in the period, and all four spellings have to give a day of their own.
    const QString text = QStringLiteral("日付\r\n2009/02/12\r\n2009年2月13日\r\n平成21年2月16日\r\nH21.2.17\r\n");
    QStringEncoder shiftJis("windows-31j");
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), QByteArray(shiftJis.encode(text))}) {
        QFile list(Path("list.csv"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(bytes);
        list.close();
        const CliRun run = Cli({"count", "2009-02-01", "2009-02-28", "--dates-file", Path("list.csv"), "--list"});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("2009-02-12\t個別除外日\n2009-02-13\t個別除外日\n2009-02-16\t個別除外日\n"
                                          "2009-02-17\t個別除外日\n"));
    }
    QFile bad(Path("bad.csv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(shiftJis.encode(QStringLiteral("2009/02/12\r\n明治5年12月31日\r\n2009/2/30\r\n")));
    bad.close();
    const CliRun run = Cli({"count", "2009-02-01", "2009-02-28", "--dates-file", Path("bad.csv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("': 2 lines are not dates: line 2: era dates are read from Meiji 6 (1873) on: "
                                                "'明治5年12月31日'; line 3: no such day in that year: '2009/2/30'\n")))
        << run.err.toStdString();
}

// Names and arguments reach the messages as they are: a %1 in a name stays
// itself, and control characters, escape sequences, direction marks and a
// name's stray bytes are shown escaped.
TEST_F(CommandLineFiles, MessagesShowNamesAndArgumentsSafely)
{
    QFile foreign(Path("%1-%2.csv"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("2009/02/12\r\nsoon\r\n");
    foreign.close();
    const QByteArray folder = QFile::encodeName(dir.path());
    struct Row { QStringList args; QString shown; QString notShown; };
    // QString::arg also fills in markers that came with an earlier argument, so a name holding %1
    // or %2 would swallow the next value if the message were built step by step. The other rows
    // hold characters that a terminal would act on: escape sequences, the bell, the one-character
    // sequence start U+009B and the right-to-left override U+202E. A byte that is no UTF-8 appears
    // as \xff, not as the replacement character.
    const Row rows[] = {
        {{"count", "2009-02-01", "2009-02-28", "--dates-file", Path("%1-%2.csv")}, Path("%1-%2.csv") + "' line 2: not a date", "%2 lines"},
        {{"show", Path("%2%1.khl")}, Path("%2%1.khl"), ""},
        {{"count", "2009-02-01", "2009-02-28", "--\x1b[31mred"}, "'--\\x1b[31mred'", "\x1b"},
        {{"show", Path("bell\a.khl")}, "bell\\x07.khl", "\a"},
        {{"show", Path("del\x7f.khl")}, "del\\x7f.khl", "\x7f"},
        {{"show", Path(QString::fromUtf16(u"csi\u009b2J.khl"))}, "csi\\u009b2J.khl", QString(QChar(0x9b))},
        {{"show", Path(QString::fromUtf16(u"gpj.\u202Ekhl"))}, "gpj.\\u202ekhl", QString(QChar(0x202E))},
        {{"show", DecodeFileName(folder + "/stray\xff.khl")}, "stray\\xff.khl", QString(QChar(0xFFFD))},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, 2) << r.shown.toStdString();
        // One line for the message and one more if it comes with the "Try" hint; a control
        // character must not add further lines.
        EXPECT_EQ(run.err.count('\n'), 1 + run.err.contains("Try")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(r.shown)) << run.err.toStdString();
        // Every text contains the empty string, so a row without a forbidden text has to skip this
        // check.
        if (!r.notShown.isEmpty()) EXPECT_FALSE(run.err.contains(r.notShown)) << run.err.toStdString();
    }
}

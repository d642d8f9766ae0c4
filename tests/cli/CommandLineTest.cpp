#include "cli/CommandLine.h"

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
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CliRun {
    int status;
    QString out;
    QString err;
};

CliRun Cli(const QStringList& arguments)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = RunCommandLine(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

TEST(CommandLine, ListsTheHolidaysOfAYear)
{
    const CliRun run = Cli({"holidays", "2009"});
    EXPECT_EQ(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines.first(), "2009-01-01");
    EXPECT_EQ(lines[11], "2009-09-22");
    EXPECT_EQ(lines.last(), "2009-12-23");
}

TEST(CommandLine, ListsARangeOfYears)
{
    const CliRun run = Cli({"holidays", "1947", "1948"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts).size(), 9);
    EXPECT_TRUE(run.out.startsWith("1948-01-01\n1948-03-21\n"));
}

TEST(CommandLine, CurrentLawHolidays)
{
    const CliRun run = Cli({"holidays", "--current-law", "2020"});
    EXPECT_EQ(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 18);
    EXPECT_TRUE(lines.contains("2020-02-24"));
    EXPECT_FALSE(lines.contains("2020-12-23"));
    EXPECT_EQ(Cli({"count", "2020-02-01", "2020-02-29", "--weekdays", "sat,sun", "--holidays"}).out, "19\n");
    EXPECT_EQ(Cli({"count", "2020-02-01", "2020-02-29", "--weekdays", "sat,sun", "--holidays", "--current-law"}).out, "18\n");
}

TEST(CommandLine, Counts)
{
    struct Row { QStringList args; const char* out; };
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

TEST(CommandLine, LabelIsTheResultTextOfTheMainWindow)
{
    const CliRun run = Cli({"count", "2009-02-01", "2009-02-28", "--weekdays", "sun,sat", "--label"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("結果：あと20日　(計算時間："))) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("ms)\n")));
}

TEST(CommandLine, BadInputNamesTheArgumentAndPrintsNothing)
{
    QStringList thousandAndOne;
    for (int i = 0; i < 1001; ++i)
        thousandAndOne << QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate);
    struct Row { QStringList args; QString named; };
    const Row rows[] = {
        {{"count", "2009-02-30", "2009-03-01"}, "2009-02-30"},
        {{"count", "2009-2-1", "2009-03-01"}, "2009-2-1"},
        {{"count", "0000-01-01", "2009-03-01"}, "0000-01-01"},
        {{"count", "2009-02-01", "2009-03-01", "--weekdays", "0"}, "'0'"},
        {{"count", "2009-02-01", "2009-03-01", "--weekdays", "8"}, "'8'"},
        {{"count", "2009-02-01", "2009-03-01", "--weekdays", "sunday"}, "sunday"},
        {{"count", "2009-02-01", "2009-03-01", "--weekdays"}, "--weekdays"},
        {{"count", "2009-02-01", "2009-03-01", "--frobnicate"}, "--frobnicate"},
        {{"count", "2009-02-01", "2009-03-01", "--dates", "2009-02-01,tomorrow"}, "tomorrow"},
        {{"count", "2009-02-01", "2009-03-01", "--dates", thousandAndOne.join(',')}, "--dates hold 1001"},
        {{"count", "2009-02-01\n", "2009-03-01"}, "2009-02-01\n"},
        {{"count", "2009-02-01", "2009-03-01", "--dates", "2009-02-05\n"}, "2009-02-05\n"},
        {{"holidays", "2009\n"}, "2009\n"},
        {{"count", "--", "2009-02-01", "2009-03-01", "--holidays"}, "--holidays"},
        {{"count", "2009-02-01"}, "FROM and TO"},
        {{"count", "2009-02-01", "2009-03-01", "2009-04-01"}, "2009-04-01"},
        {{"holidays", "10000"}, "10000"},
        {{"holidays", "2010", "2009"}, "2009"},
        {{"holidays", "x"}, "'x'"},
        {{"sum", "1"}, "sum"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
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

class CommandLineFiles : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        SettingsFileContent content;
        content.periodDate = EncodeDate(2009, 2, 28) + 0.76680790509;
        content.flags(6, 1) = content.flags(6, 7) = true;
        content.dates = {EncodeDate(2009, 2, 12) + 0.3536138194};
        ASSERT_FALSE(SaveSettingsFile(Path("weekend.khl"), SettingsFormat::Binary, content));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(CommandLineFiles, CountTakesTheSettingsOfAFileAndAddsTheOptions)
{
    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--settings", Path("weekend.khl")}).out, "19\n");
    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--settings", Path("weekend.khl"), "--holidays"}).out, "18\n");
    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--dates", "2009-02-13", "--settings=" + Path("weekend.khl")}).out,
              "18\n");
}

TEST_F(CommandLineFiles, ShowPrintsTheSummaryAndThePeriod)
{
    const CliRun run = Cli({"show", Path("weekend.khl")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("曜日除外日：日、土\n\n祝日除外：指定なし\n\n個別除外日：\n2009/02/12\n期間：2009-02-28\n"));
}

TEST_F(CommandLineFiles, ConvertBetweenTheFormats)
{
    ASSERT_EQ(Cli({"convert", Path("weekend.khl"), Path("weekend.khg")}).status, 0);
    QFile text(Path("weekend.khg"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().startsWith("Zendaly File\r\n100\r\n2009/02/28\r\n"));
    ASSERT_EQ(Cli({"convert", Path("weekend.khl"), Path("copy.KHG")}).status, 0);
    EXPECT_EQ(QFile(Path("copy.KHG")).size(), 24 * 51);
    const auto copy = LoadSettingsFile(Path("copy.KHG"), DateText::System());
    ASSERT_EQ(copy.status, LoadStatus::Loaded);
    EXPECT_DOUBLE_EQ(copy.content.dates.at(0), EncodeDate(2009, 2, 12) + 0.3536138194);
    EXPECT_EQ(Cli({"show", Path("weekend.khg")}).out, Cli({"show", Path("weekend.khl")}).out);
}

TEST_F(CommandLineFiles, MissingAndBrokenFilesWriteNothing)
{
    QFile broken(Path("broken.khl"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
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
    EXPECT_FALSE(QFile::exists(Path("out.khg")));
}

TEST_F(CommandLineFiles, DatesFileReadsADateListAsImportDoes)
{
    QFile list(Path("dates.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("\"2009/02/12\"\r\n 2009-02-13 \r\n2009/02/12\r\n");
    list.close();
    QFile foreign(Path("foreign.csv"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("2009/02/12\r\nsoon\r\n2009/02/12,x\r\n");
    foreign.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.csv")).constData(), 0600), 0);

    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--dates-file", Path("dates.csv")}).out, "25\n");
    EXPECT_EQ(Cli({"count", "2009-02-01", "2009-02-28", "--dates-file=" + Path("dates.csv"), "--dates", "2009-02-16",
                   "--settings", Path("weekend.khl")})
                  .out,
              "17\n");
    struct Row { QStringList args; QString message; };
    const Row rows[] = {
        {{"count", "2009-02-01", "2009-02-28", "--dates-file", Path("foreign.csv")}, Path("foreign.csv") + "': 2 lines are no date"},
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
    list.write(thousand.left(999 * 11));
    list.close();
    const CliRun both = Cli({"count", "2009-02-01", "2009-02-28", "--dates-file", Path("thousand.csv"), "--settings",
                             Path("weekend.khl"), "--dates", "2009-01-01,2009-01-02"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.err.contains("--dates-file, --settings, --dates hold 1002 dates")) << both.err.toStdString();

    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(thousand);
    list.close();
    const CliRun file = Cli({"count", "2009-02-01", "2009-02-28", "--dates-file", Path("thousand.csv")});
    EXPECT_EQ(file.status, 2);
    EXPECT_TRUE(file.err.contains("--dates-file")) << file.err.toStdString();
}

TEST_F(CommandLineFiles, DoubleDashEndsTheOptions)
{
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(QFile::copy("weekend.khl", "--weekend.khl"));
    const CliRun run = Cli({"show", "--", "--weekend.khl"});
    QDir::setCurrent(current);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("曜日除外日：日、土")));
}

// A name that is no valid UTF-8 opens and is written under its own bytes.
TEST_F(CommandLineFiles, FileNamesAreBytes)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(WriteWholeFile(DecodeFileName(folder + "/in\xff.khl"), *ReadWholeFile(Path("weekend.khl")).bytes), std::nullopt);
    const QString out = DecodeFileName(folder + "/out\xfe.khg");
    ASSERT_EQ(Cli({"convert", DecodeFileName(folder + "/in\xff.khl"), out}).status, 0);
    struct stat status {};
    EXPECT_EQ(::stat((folder + "/out\xfe.khg").constData(), &status), 0);
    EXPECT_EQ(Cli({"show", out}).out, Cli({"show", Path("weekend.khl")}).out);
    for (const QByteArray& name : {folder + "/in\xff.khl", folder + "/out\xfe.khg"}) ::unlink(name.constData());
}

// A full device or a closed pipe fails the command: status 1 and a message.
TEST(CommandLineOutput, AFailedWriteOfTheOutputIsNoSuccess)
{
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(err);
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_TRUE(full);
    EXPECT_EQ(RunCommandLine({"holidays", "2009"}, full, err), 1);
    std::fclose(full);

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    std::FILE* closedPipe = ::fdopen(ends[1], "w");
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(RunCommandLine({"holidays", "2009"}, closedPipe, err), 1);
    std::signal(SIGPIPE, previous);
    std::fclose(closedPipe);

    std::rewind(err);
    char text[512] = {};
    std::fread(text, 1, sizeof text - 1, err);
    std::fclose(err);
    const QString messages = QString::fromUtf8(text);
    EXPECT_EQ(messages.count(Wording::CannotWriteOutput), 2) << text;
    EXPECT_TRUE(messages.contains(Wording::DiskFull)) << text;
    EXPECT_TRUE(messages.contains(Wording::ClosedPipe)) << text;

    std::FILE* sink = std::tmpfile();
    EXPECT_EQ(RunCommandLine({"holidays", "2009"}, sink, sink), 0);
    std::fclose(sink);
}

}  // namespace

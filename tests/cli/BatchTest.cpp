/*
 * Tests the batch mode of the command line, which reads a file of two-field rows and repeats each
 * row with its answer added as a third field. The BatchParts tests call the parsing helpers
 * directly, while the Batch tests write an input file into a temporary folder and run the whole
 * command on it. Cli collects the output through text streams, and RunToFile does so through C
 * files where the exact bytes matter. Status 0 means that all rows were answered, 2 that the
 * request or some row was bad, and 1 that the output could not be written. The larger tests take
 * the single command's answer as the truth for each batch row.
 */
#include "cli/BatchCommand.h"
#include "cli/CommandLine.h"

#include "files/FileAccess.h"
#include "files/SettingsFile.h"
#include "settings/Wording.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <tuple>

namespace {

struct CliRun {
    int status;
    QByteArray out;
    QString err;
};

// Runs the command in this process against two strings. The output is turned back into UTF-8 bytes
// so that line endings and a byte order mark can be compared exactly, while messages stay text for
// searching.
CliRun Cli(const QStringList& arguments)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = RunCommandLine(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out.toUtf8(), err};
}

// The default locale is process-wide, so it is fixed to C for each test and set to the system's
// afterwards, before tests outside this fixture run. Every test gets its own folder, which
// QTemporaryDir removes at the end.
class Batch : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        // Opening with WriteOnly truncates, so a test may reuse one name for several inputs. The
        // file is closed when this function returns, so its bytes are on disk before the caller
        // passes the path to a command.
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir dir;
};

TEST(BatchParts, ReadsPlainDates)
{
    struct Row { const char* text; std::optional<DaySerial> day; };
    // The year needs four digits, month and day take one or two, and both separators must be the
    // same, so 2024/1-05 fails. The two limits of the day range are themselves accepted, while era
    // dates such as R6/1/1 are not plain dates.
    const Row rows[] = {
        {"2024-02-29", EncodeDate(2024, 2, 29)}, {"2024/2/9", EncodeDate(2024, 2, 9)},
        {"0001-01-01", MinDaySerial},            {"9999/12/31", MaxDaySerial},
        {"2024-1-05", EncodeDate(2024, 1, 5)},   {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},            {"2024/1-05", std::nullopt},
        {"0000-01-01", std::nullopt},            {"2024-01-001", std::nullopt},
        {"24-01-01", std::nullopt},              {"2024-01-01x", std::nullopt},
        {"R6/1/1", std::nullopt},                {"", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(batch::ReadPlainDate(r.text), r.day) << r.text;
}

TEST(BatchParts, SplitsALineIntoTwoFields)
{
    struct Row { const char* line; const char* first; const char* second; char separator; const char* problem; };
    // Spaces and quotes around a field are dropped. Where a problem is named, the result holds
    // that text instead of fields, so the other columns of the row are not compared.
    const Row rows[] = {
        {"a,b", "a", "b", ',', nullptr},
        {"a\tb", "a", "b", '\t', nullptr},
        {" \"a\" ; b ", "a", "b", ';', nullptr},
        {"a;b,c", "a", "b,c", ';', nullptr},  // the first separator rules the line
        {"a,b,c", "", "", ',', "more than two fields"},
        {"ab", "", "", ',', "no separator (comma, tab or semicolon)"},
    };
    for (const Row& r : rows) {
        const auto split = batch::SplitLine(r.line);
        if (r.problem) {
            ASSERT_TRUE(std::holds_alternative<std::string>(split)) << r.line;
            EXPECT_EQ(std::get<std::string>(split), r.problem);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<batch::Fields>(split)) << r.line;
        const batch::Fields& fields = std::get<batch::Fields>(split);
        EXPECT_EQ(fields.first, r.first) << r.line;
        EXPECT_EQ(fields.second, r.second) << r.line;
        EXPECT_EQ(fields.separator, r.separator) << r.line;
    }
}

TEST(BatchParts, ReadsNumbersOfDays)
{
    struct Row { const char* text; std::optional<int> n; bool overflow; };
    // The overflow flag separates a well-formed number that is too large from text that is no
    // number. Both give no value, but a batch run words the two cases differently: "lie outside"
    // for 99999999999 and "not a number of days" for x.
    const Row rows[] = {
        {"5", 5, false},         {"+5", 5, false},        {"-12", -12, false},   {"0", 0, false},
        {"+-5", std::nullopt, false}, {"5d", std::nullopt, false}, {"", std::nullopt, false},
        {"-", std::nullopt, false},   {"99999999999", std::nullopt, true}, {"-99999999999", std::nullopt, true},
    };
    for (const Row& r : rows) {
        bool overflow = false;
        EXPECT_EQ(batch::ReadDayNumber(r.text, overflow), r.n) << r.text;
        EXPECT_EQ(overflow, r.overflow) << r.text;
    }
}

TEST_F(Batch, AnswersGoodLinesAndKeepsThePlaceOfBadOnes)
{
    struct Row {
        const char* command;
        QByteArray in;
        QByteArray out;
        int status;
        QStringList errors;  // a part of each message, in order
    };
    // Longer than the 4096 bytes a line may have. Such a line comes back empty, yet keeps its
    // ending and its place in the line count.
    const QByteArray longLine(5000, '1');
    // The first date is not counted. From 2024-01-01 to 2024-01-31 there are 22 weekdays after the
    // 1st, and the holiday on January 8 leaves 21. A reversed period counts positive: February 1
    // back to January 1 gives 22. Five days on from January 1 are the 2nd to the 5th and then the
    // 9th. A bad row gets an empty third field, and headers and blank rows count in the line
    // numbers. The byte order mark is a literal of its own because a hex escape would swallow the
    // "f" of "from".
    const Row rows[] = {
        {"count", "2024-01-01,2024-01-31\n2024/2/1\t2024/1/1\n", "2024-01-01,2024-01-31,21\n2024/2/1\t2024/1/1\t22\n", 0, {}},
        {"count", "\xEF\xBB\xBF" "from;to\r\n2024-01-01;R6/1/31\r\n", "\xEF\xBB\xBF" "from;to;count\r\n2024-01-01;R6/1/31;21\r\n", 0, {}},
        {"count", "2024-01-01,2024-01-31", "2024-01-01,2024-01-31,21", 0, {}},
        {"count", "2024-01-01,2024-01-31\n\n2024-01-01,2024-01-08\n", "2024-01-01,2024-01-31,21\n\n2024-01-01,2024-01-08,4\n", 0, {}},
        {"count",
         "from,to\nx,2024-01-01\n2024-01-01,2023-02-29\nnone\n2024-01-01,2024-01-02,3\nH31/5/1,2024-01-01\nR6/2/30,2024-01-01\n"
         "2024-01-01,2024-01-31\n",
         "from,to,count\nx,2024-01-01,\n2024-01-01,2023-02-29,\nnone,\n2024-01-01,2024-01-02,3,\nH31/5/1,2024-01-01,\n"
         "R6/2/30,2024-01-01,\n2024-01-01,2024-01-31,21\n",
         2,
         {"line 2: not a date", "line 3: no such day in that year", "line 4: no separator", "line 5: more than two fields",
          "line 6: not a day of that era", "line 7: no such day"}},
        {"count", "2024-01-01,2024-01-31\n" + longLine + "\n2024-01-01,2024-01-08\n",
         "2024-01-01,2024-01-31,21\n\n2024-01-01,2024-01-08,4\n", 2, {"line 2: longer than 4096 bytes"}},
        // A row of separators and spaces, as a spreadsheet writes an empty row, is blank and kept.
        {"count", "from,to\r\n,\r\n2024-01-01,2024-01-31\r\n \t; ,\r\n2024-01-01,2024-01-08\r\n",
         "from,to,count\r\n,\r\n2024-01-01,2024-01-31,21\r\n \t; ,\r\n2024-01-01,2024-01-08,4\r\n", 0, {}},
        // CR alone ends a line (a Macintosh CSV), and each line keeps its own ending.
        {"count", "from,to\r,\r2024-01-01,2024-01-31\rx,y\r\r2024-01-01,2024-01-08\r",
         "from,to,count\r,\r2024-01-01,2024-01-31,21\rx,y,\r\r2024-01-01,2024-01-08,4\r", 2, {"line 4: not a date"}},
        {"count", "2024-01-01,2024-01-31\r\n2024-01-01,2024-01-08\r2024-01-01,2024-01-09\n2024-01-01,2024-01-10",
         "2024-01-01,2024-01-31,21\r\n2024-01-01,2024-01-08,4\r2024-01-01,2024-01-09,5\n2024-01-01,2024-01-10,6", 0, {}},
        {"date", "FROM,N\r\n2024-01-01,5\r\n2024-01-09,-5\r\n2024-01-01,0\r\n", "FROM,N,date\r\n2024-01-01,5,2024-01-09\r\n2024-01-09,-5,2023-12-29\r\n2024-01-01,0,2024-01-01\r\n", 0, {}},
        {"date", "2024-01-01,x\n9999-12-30,5\n2024-01-01,99999999999\nR6/1/1,1\n",
         "2024-01-01,x,\n9999-12-30,5,\n2024-01-01,99999999999,\nR6/1/1,1,2024-01-02\n", 2,
         {"line 1: not a number of days", "line 2: 5 counted days from 9999-12-30 lie outside",
          "line 3: 99999999999 counted days from 2024-01-01 lie outside"}},
        // What a bad line holds comes back escaped, as the dates do.
        {"date", QByteArray("2024-01-01,\x1b]0;x\x07\0\n", 19), QByteArray("2024-01-01,\x1b]0;x\x07\0,\n", 20), 2,
         {"line 1: not a number of days: '\\x1b]0;x\\x07\\x00'"}},
    };
    for (const Row& r : rows) {
        const QString path = Write(QStringLiteral("in.csv"), r.in);
        // One option set serves both commands, so all the expected numbers leave out Saturdays,
        // Sundays and holidays.
        const CliRun run = Cli({r.command, "--batch", path, "--weekdays", "sat,sun", "--holidays"});
        EXPECT_EQ(run.out, r.out) << r.in.toStdString();
        EXPECT_EQ(run.status, r.status) << r.in.toStdString();
        const QStringList messages = run.err.split('\n', Qt::SkipEmptyParts);
        // The counts must agree before the loop below indexes the expected errors by message. This
        // also catches a message for a row that should pass quietly.
        ASSERT_EQ(messages.size(), r.errors.size()) << run.err.toStdString();
        for (qsizetype i = 0; i < messages.size(); ++i) EXPECT_TRUE(messages[i].contains(r.errors[i])) << messages[i].toStdString();
    }
}

TEST_F(Batch, EveryWeekdayExcludedLeavesNoDate)
{
    // With all seven weekdays excluded no step can be taken, so the row asking for one day fails.
    // Zero days needs no counted day and returns the start date, even though that date is itself
    // excluded.
    const CliRun run = Cli({"date", "--batch", Write("in.csv", "2024-01-01,1\n2024-01-01,0\n"), "--weekdays", "1,2,3,4,5,6,7"});
    EXPECT_EQ(run.out, "2024-01-01,1,\n2024-01-01,0,2024-01-01\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("line 1: the settings leave no counted day"));
}

TEST_F(Batch, AMissingFileAndAStrayOperandAreRefused)
{
    // A batch takes its dates from the file alone, so an extra date operand is refused, as is
    // --list. Both of those runs use a good file, which leaves the arguments as the only reason
    // for status 2.
    EXPECT_EQ(Cli({"count", "--batch", dir.filePath("missing.csv")}).status, 2);
    EXPECT_EQ(Cli({"count", "--batch", Write("in.csv", "2024-01-01,2024-01-02\n"), "2024-01-01"}).status, 2);
    EXPECT_EQ(Cli({"count", "--batch", Write("in.csv", "2024-01-01,2024-01-02\n"), "--list"}).status, 2);
}

// What a run writes, byte for byte, through a descriptor as a terminal or a file gets it.
struct ByteRun {
    int status;
    QByteArray out;
    QString err;
};
ByteRun RunToFile(const QStringList& arguments)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ByteRun run{RunCommandLine(arguments, out, err), {}, {}};
    // Both streams are read back by the same loop. The null pointer marks the error stream, whose
    // bytes are decoded into text, and the cast gives both pairs the same type, which the braced
    // list requires.
    for (auto [file, bytes] : {std::pair{out, &run.out}, std::pair{err, static_cast<QByteArray*>(nullptr)}}) {
        // The stream stands at its end after the run, and C also requires a repositioning call
        // between writing to a stream and reading from it.
        std::rewind(file);
        QByteArray read;
        char piece[4096];
        for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;) read.append(piece, qsizetype(got));
        if (bytes)
            *bytes = read;
        else
            run.err = QString::fromUtf8(read);
        std::fclose(file);
    }
    return run;
}

QByteArray ShiftJis(const QString& text)
{
    // The encoding is looked up by name because Qt's encoding enumeration has no value for it.
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
}

// A batch file as a spreadsheet saves it: every date form, UTF-8 or
// Shift_JIS; the answer comes back in the input's encoding, and after a
// Japanese header the added column has a Japanese name.
TEST_F(Batch, ReadsSpreadsheetFilesAndAnswersInTheirEncoding)
{
    struct Row { const char* name; const char* command; QString in; QString out; QStringList extra; };
    // The original text of each field is echoed, including quotes, spaces and full-width digits,
    // and only the answer is new. The answer is joined with the row's own separator, as in the
    // semicolon row that ends in ;30. The name of the added column follows the header's language
    // and not the dates: "from,to" over kanji dates still gets "count".
    const Row rows[] = {
        {"Japanese header, kanji and era dates", "count",
         QStringLiteral("開始,終了\r\n2027年1月1日,令和9年1月31日\r\nR9.2.1,２０２７／２／２８\r\n\"2027/3/1\" ; 2027-3-31\r\n"),
         QStringLiteral("開始,終了,日数\r\n2027年1月1日,令和9年1月31日,30\r\nR9.2.1,２０２７／２／２８,27\r\n\"2027/3/1\" ; 2027-3-31;30\r\n"),
         {}},
        {"Japanese header, date", "date", QStringLiteral("起算日,日数\n2027年4月1日,1\n"),
         QStringLiteral("起算日,日数,日付\n2027年4月1日,1,令和9年4月2日\n"), {"--era"}},
        {"English header", "count", QStringLiteral("from,to\n2027年1月1日,2027年1月2日\n"),
         QStringLiteral("from,to,count\n2027年1月1日,2027年1月2日,1\n"), {}},
        {"CR alone and a stray row of separators", "count",
         QStringLiteral("開始,終了\r2027年1月1日,令和9年1月31日\r,\rR9.2.1,２０２７／２／２８\r"),
         QStringLiteral("開始,終了,日数\r2027年1月1日,令和9年1月31日,30\r,\rR9.2.1,２０２７／２／２８,27\r"), {}},
    };
    for (const Row& r : rows) {
        // Each case runs in both encodings with no option naming one, so the command has to
        // recognise the encoding from the bytes.
        for (const bool shiftJis : {false, true}) {
            const QByteArray in = shiftJis ? ShiftJis(r.in) : r.in.toUtf8();
            const ByteRun run = RunToFile(QStringList{r.command, "--batch", Write("in.csv", in)} + r.extra);
            EXPECT_EQ(run.status, 0) << r.name << ' ' << shiftJis << run.err.toStdString();
            EXPECT_EQ(run.out, shiftJis ? ShiftJis(r.out) : r.out.toUtf8()) << r.name << ' ' << shiftJis;
        }
    }
    // A bad line of a Shift_JIS file is named in readable text; a cut
    // character in one field leaves the next alone.
    const ByteRun bad = RunToFile({"count", "--batch", Write("in.csv", ShiftJis(QStringLiteral("明治5年12月31日,2027年1月1日\n")) +
                                                                          "2027/1/\x82," + ShiftJis(QStringLiteral("2027年1月1日\n")) +
                                                                          ShiftJis(QStringLiteral("2027年1月1日,令和9年1月3日\n")))});
    // The second row ends its first field with a lone lead byte, 0x82. The file is still taken as
    // Shift_JIS, since the first row's message shows its kanji and the last row is answered in
    // that encoding. The stray byte itself is reported escaped.
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("line 1: era dates are read from Meiji 6 (1873) on: '明治5年12月31日'")))
        << bad.err.toStdString();
    // Exactly two messages: the broken byte must not add a complaint about the second field or the
    // row after it.
    EXPECT_EQ(bad.err.count('\n'), 2) << bad.err.toStdString();
    EXPECT_TRUE(bad.err.contains("line 2: not a date YYYY-MM-DD in 0001..9999: '2027/1/\\x82'")) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.endsWith(ShiftJis(QStringLiteral("2027年1月1日,令和9年1月3日,2\n"))));
}

// A CR LF cut by the end of a read block is one ending, not a CR line and an empty one.
TEST_F(Batch, ACrLfAcrossBlocksIsOneEnding)
{
    const QByteArray row = "2024-01-01,2024-01-08\r\n";
    // Blank spaces first, so that a row's CR is the block's last byte.
    const qsizetype pad = (qsizetype(batch::BlockBytes) - 1 - row.indexOf('\r')) % row.size();
    // A row has 23 bytes with its CR at index 21. For a block of 1048576 bytes the padding is
    // (1048576 - 1 - 21) % 23 = 7, written as six spaces and a newline. Then 45589 whole rows
    // follow, and the CR of the next one lands on index 1048575, the last byte of the block.
    QByteArray in = pad ? QByteArray(pad - 1, ' ') + '\n' : QByteArray();
    const int rows = int(2 * batch::BlockBytes / std::size_t(row.size()));
    for (int i = 0; i < rows; ++i) in += row;
    // Confirms the layout before the run. If the block size or the row changes without the padding
    // following, the test stops here instead of passing without reaching the edge.
    ASSERT_EQ(in.at(qsizetype(batch::BlockBytes) - 1), '\r');
    const ByteRun run = RunToFile({"count", "--batch", Write("in.csv", in), "--weekdays", "sat,sun"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count("2024-01-01,2024-01-08,5\r\n"), rows);
    // Each row grows by two bytes, the comma and the 5, and the padding line comes back as it was.
    EXPECT_EQ(run.out.size(), in.size() + rows * 2);
}

// The batch file is opened as every other file is: a name that is not
// UTF-8 works, and a folder is refused with the reason.
TEST_F(Batch, OpensFilesByAnyName)
{
    // The byte 0xFF cannot occur in UTF-8. The file is therefore created with fopen from the raw
    // bytes, and DecodeFileName gives the string form that the command must be able to turn back
    // into the same name.
    const QByteArray name = QFile::encodeName(dir.path()) + "/b\xff.csv";
    {
        std::FILE* raw = std::fopen(name.constData(), "w");
        ASSERT_TRUE(raw);
        std::fputs("2024-01-01,2024-01-31\n", raw);
        std::fclose(raw);
    }
    const CliRun run = Cli({"count", "--batch", DecodeFileName(name)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "2024-01-01,2024-01-31,30\n");
    const CliRun folder = Cli({"count", "--batch", dir.path()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_TRUE(folder.err.contains(Wording::IsAFolder)) << folder.err.toStdString();
}

// Lines that fall across the 1 MiB blocks come out whole.
TEST_F(Batch, LinesAcrossBlocksComeOutWhole)
{
    QByteArray in, expected;
    // Each line has 22 bytes with its newline, so the input is 2640000 bytes and spans three
    // blocks. The first block edge falls 12 bytes into a line and the second 2 bytes into one. The
    // period runs from January 1 to January 1 + i % 9, so the expected count is i % 9.
    for (int i = 0; i < 120000; ++i) {
        const QByteArray line = QByteArray::number(2000 + i % 50) + "-01-01," + QByteArray::number(2000 + i % 50) + "-01-0" +
                                QByteArray::number(1 + i % 9);
        in += line + "\n";
        expected += line + "," + QByteArray::number(i % 9) + "\n";
    }
    const CliRun run = Cli({"count", "--batch", Write("big.csv", in)});
    EXPECT_EQ(run.status, 0);
    // Compared as a plain condition, so that a mismatch does not print two outputs of several
    // megabytes.
    EXPECT_TRUE(run.out == expected);
}

// The batch gives what one command per line gives, whatever the settings.
TEST_F(Batch, EqualsOneCommandPerLine)
{
    SettingsFileContent content;
    content.flags(6, 1) = content.flags(7, 1) = true;
    content.dates = {double(EncodeDate(2024, 5, 7)), double(EncodeDate(1990, 1, 4)), double(EncodeDate(2070, 3, 3))};
    // SaveSettingsFile returns something that tests true on failure, hence the inverted check.
    ASSERT_FALSE(SaveSettingsFile(dir.filePath("s.khl"), SettingsFormat::Binary, content));
    const QStringList optionSets[] = {
        {"--weekdays", "sat,sun", "--holidays", "--fixed-rules", "--dates", "2019-05-02,1999-12-31"},
        {"--weekdays", "sat,sun", "--holidays", "--current-law", "--dates", "2019-05-02,1999-12-31"},
        {"--settings", dir.filePath("s.khl"), "--weekdays", "wed"},
        {"--holidays", "--yearly", "08-13..08-15"},  // settings that follow each row's period
    };
    // The fixed seed makes every run use the same rows, so a failure can be repeated.
    std::mt19937 random(25);
    std::uniform_int_distribution<DaySerial> day(EncodeDate(1948, 1, 1), EncodeDate(2100, 12, 31));
    std::uniform_int_distribution<int> step(-400, 400);
    QByteArray countIn, dateIn;
    std::vector<std::pair<DaySerial, DaySerial>> pairs;
    std::vector<std::pair<DaySerial, int>> steps;
    for (int i = 0; i < 300; ++i) {
        // Two rows in three end within 400 days of their start, before or after it. Every third
        // row takes an unrelated end date, which may be more than a century away in either
        // direction.
        const DaySerial from = day(random), to = i % 3 ? from + step(random) : day(random);
        pairs.emplace_back(from, to);
        steps.emplace_back(from, step(random));
        std::string a, b;
        batch::AppendIsoDate(a, from);
        batch::AppendIsoDate(b, to);
        countIn += QByteArray::fromStdString(a + "," + b + "\n");
        dateIn += QByteArray::fromStdString(a + "\t") + QByteArray::number(steps.back().second) + "\n";
    }
    const QString countPath = Write("count.csv", countIn), datePath = Write("date.tsv", dateIn);
    for (const QStringList& options : optionSets) {
        const CliRun counts = Cli(QStringList{"count", "--batch", countPath} + options);
        const CliRun dates = Cli(QStringList{"date", "--batch", datePath} + options);
        ASSERT_EQ(counts.status, 0) << counts.err.toStdString();
        ASSERT_EQ(dates.status, 0) << dates.err.toStdString();
        const QList<QByteArray> countLines = counts.out.split('\n'), dateLines = dates.out.split('\n');
        const QList<QByteArray> countInLines = countIn.split('\n'), dateInLines = dateIn.split('\n');
        // The final newline leaves an empty piece after the split, so 300 rows give 301 parts.
        // Checking this first keeps the indexing below within range.
        ASSERT_EQ(countLines.size(), 301);
        ASSERT_EQ(dateLines.size(), 301);
        // Every line is checked for its input; the single commands run on a sample of each kind.
        for (int i = 0; i < 300; ++i) {
            const QList<QByteArray> in = countInLines[i].split(','), out = countLines[i].split(',');
            ASSERT_EQ(out.size(), 3);
            EXPECT_EQ(out[0] + ',' + out[1], countInLines[i]);
            const QByteArray single = Cli(QStringList{"count", in[0], in[1]} + options).out.trimmed();
            EXPECT_EQ(out[2], single) << countInLines[i].toStdString() << ' ' << options.join(' ').toStdString();
            const QList<QByteArray> dateIns = dateInLines[i].split('\t'), dateOut = dateLines[i].split('\t');
            ASSERT_EQ(dateOut.size(), 3);
            EXPECT_EQ(dateOut[0] + '\t' + dateOut[1], dateInLines[i]);
            // The number of days may be negative, and the "--" keeps a value such as -5 from being
            // read as an option. The count command above has only dates as operands, so it needs
            // no such mark.
            const QByteArray singleDate = Cli(QStringList{"date"} + options + QStringList{"--", dateIns[0], dateIns[1]}).out.trimmed();
            EXPECT_EQ(dateOut[2], singleDate) << dateInLines[i].toStdString() << ' ' << options.join(' ').toStdString();
        }
    }
}

// Closures and a company calendar are expanded once for the rows' years
// and merged into one counter: every row still equals its single command.
TEST_F(Batch, RulesAndCalendarsOnceEqualOneCommandPerLine)
{
    // Holds three kinds of repetition: the first Wednesday of each month, a yearly closure across
    // New Year, and a yearly one in August. An all-day DTEND is exclusive, so the closures run
    // from December 29 to January 4 and from August 13 to 16. The one across New Year is where
    // expanding year by year could lose days at the edge.
    const QByteArray calendar =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n"
        "BEGIN:VEVENT\r\nUID:wed\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:19980107\r\nRRULE:FREQ=MONTHLY;BYDAY=1WE\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:ny\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:19981229\r\nDTEND;VALUE=DATE:19990105\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:summer\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:19990813\r\nDTEND;VALUE=DATE:19990817\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    const QString company = Write("company.ics", calendar);
    const QStringList optionSets[] = {
        {"--holidays", "--monthly", "1wed", "--yearly", "12-29..01-03"},
        {"--weekdays", "sat,sun", "--closed", "banks", "--monthly", "lastfri", "--dates", "2010-05-06"},
        {"--holidays", "--weekdays", "sun", "--dates-file", company},
    };
    // Periods of at most 30 years, so that the single command stays within its 1000 dates.
    std::mt19937 random(32);
    // This range and the steps below decide which years the rules must be expanded for. A start
    // early in 2000 with a negative step reaches back before 2000, so the expansion has to cover
    // more than the years of the start dates.
    std::uniform_int_distribution<DaySerial> day(EncodeDate(2000, 1, 1), EncodeDate(2030, 12, 31));
    std::uniform_int_distribution<int> step(-400, 400);
    QByteArray countIn, dateIn;
    for (int i = 0; i < 200; ++i) {
        const DaySerial from = day(random), to = i % 3 ? from + step(random) : day(random);
        std::string a, b;
        batch::AppendIsoDate(a, from);
        batch::AppendIsoDate(b, to);
        countIn += QByteArray::fromStdString(a + "," + b + "\n");
        dateIn += QByteArray::fromStdString(a + ",") + QByteArray::number(step(random)) + "\n";
    }
    const QString countPath = Write("count.csv", countIn), datePath = Write("date.csv", dateIn);
    const QList<QByteArray> countInLines = countIn.split('\n'), dateInLines = dateIn.split('\n');
    for (const QStringList& options : optionSets) {
        // Both commands go through the same comparison. Their rows here are all separated by
        // commas, so one split serves both.
        for (const auto& [command, path, inLines] : {std::tuple{"count", countPath, countInLines}, std::tuple{"date", datePath, dateInLines}}) {
            const CliRun run = Cli(QStringList{command, "--batch", path} + options);
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            const QList<QByteArray> lines = run.out.split('\n');
            ASSERT_EQ(lines.size(), 201);
            for (int i = 0; i < 200; ++i) {
                const QList<QByteArray> in = inLines[i].split(','), out = lines[i].split(',');
                ASSERT_EQ(out.size(), 3);
                const CliRun single = Cli(QStringList{command} + options + QStringList{"--", in[0], in[1]});
                // The single command must succeed too. Otherwise two empty answers could compare
                // equal and hide a failure on both sides.
                ASSERT_EQ(single.status, 0) << single.err.toStdString();
                EXPECT_EQ(out[2], single.out.trimmed()) << command << ' ' << inLines[i].toStdString() << ' '
                                                        << options.join(' ').toStdString();
            }
        }
    }
}

// Days that closures bring are rules, not listed dates: a batch row over
// two centuries is answered where the single command meets the list's limit.
TEST_F(Batch, ClosureDaysAreNotBoundByTheListsLimit)
{
    // 73049 days, of which the 2400 first Wednesdays are closed.
    const CliRun count = Cli({"count", "--batch", Write("rows.csv", "1999-12-31,2199-12-31\n"), "--monthly", "1wed"});
    EXPECT_EQ(count.status, 0) << count.err.toStdString();
    // The start is not counted, so the period covers exactly the 200 years 2000 to 2199, and 73049
    // - 2400 = 70649.
    EXPECT_EQ(count.out, "1999-12-31,2199-12-31,70649\n");
    EXPECT_NE(Cli({"count", "1999-12-31", "2199-12-31", "--monthly", "1wed"}).status, 0);
    // The date 70000 counted days on is where the count of the days reaches 70000.
    const CliRun date = Cli({"date", "--batch", Write("steps.csv", "2000-01-01,70000\n"), "--monthly", "1wed"});
    EXPECT_EQ(date.status, 0) << date.err.toStdString();
    const QList<QByteArray> fields = date.out.trimmed().split(',');
    ASSERT_EQ(fields.size(), 3);
    // Feeds the computed date back as the end of a period from the same start. The two commands
    // must be inverse to each other here, which checks the date without a precomputed value.
    EXPECT_EQ(Cli({"count", "--batch", Write("back.csv", "2000-01-01," + fields[2] + "\n"), "--monthly", "1wed"}).out.trimmed(),
              "2000-01-01," + fields[2] + ",70000");
}

// Through descriptors as the program runs: the bytes as they are, and a
// failed write is status 1 even when a line was bad too.
TEST_F(Batch, WritesToDescriptorsAndReportsAFailedWrite)
{
    const QString path = Write("in.csv", "\xEF\xBB\xBF" "a,b\r\n2024-01-01,2024-01-31\r\nx,y\r\n");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    // The row "x,y" is bad, hence status 2, but its line and the good one are still written.
    EXPECT_EQ(RunCommandLine({"count", "--batch", path}, out, err), 2);
    std::rewind(out);
    char text[256] = {};
    // The 46 bytes are 3 for the mark, 11 for the header, 26 for the answered row and 6 for the
    // bad one, endings included. The zeroed buffer is larger than that, so the text below is
    // terminated.
    EXPECT_EQ(std::fread(text, 1, sizeof text, out), 46u);
    EXPECT_EQ(QByteArray(text), "\xEF\xBB\xBF" "a,b,count\r\n2024-01-01,2024-01-31,30\r\nx,y,\r\n");
    std::fclose(out);

    // On Linux this device opens normally and refuses every write as if the disk were full. Output
    // this short may sit in the stream's buffer, so the command has to flush and check before it
    // returns: the test closes the stream only after reading the status.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_TRUE(full);
    EXPECT_EQ(RunCommandLine({"count", "--batch", path}, full, err), 1);
    std::fclose(full);
    std::rewind(err);
    char messages[1024] = {};
    // Both runs wrote to this one stream, so the text also holds messages about the bad row, and
    // the check searches it instead of comparing the whole. Reading one byte less than the buffer
    // keeps the terminating zero.
    std::fread(messages, 1, sizeof messages - 1, err);
    std::fclose(err);
    EXPECT_TRUE(QString::fromUtf8(messages).contains("zendaly-cli: cannot write the output: ")) << messages;
}

TEST_F(Batch, EraDatesOutWithEra)
{
    // Without exclusions every day counts, so January 1 plus 5 is January 6. The result for 1800
    // stays in ISO form even with --era.
    const CliRun run = Cli({"date", "--batch", Write("in.csv", "2024-01-01,5\n1800-01-01,1\n"), "--era"});
    EXPECT_EQ(run.out, QStringLiteral("2024-01-01,5,令和6年1月6日\n1800-01-01,1,1800-01-02\n").toUtf8());
}

}  // namespace

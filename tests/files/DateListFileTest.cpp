/*
 * Checks how bytes become a list of dates and how a list becomes bytes again, first in memory and
 * then through real files. ReadDateList gives the dates in file order with repeats kept, a count
 * of the lines it could not convert, those lines with number and reason, and a flag for a date too
 * many. SortedWithoutDuplicates and DateListImportWords work on that result. ReadDateListFile
 * starts from a path instead and adds an error text and a status; two of its tests take the
 * in-memory reader as the yardstick, so the two must keep agreeing.
 */
#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/TextLines.h"
#include "settings/Wording.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The format handed to the reader wherever the locale is not what is being tested, so that results
// do not depend on the machine's own settings.
const DateText Slashes(QStringLiteral("yyyy/MM/dd"));

// Builds consecutive days from 2000/01/01, each a line of 12 bytes with its CR LF, and puts
// `after` behind the last one. The days are all different, so Dates(1000) is 1000 separate dates,
// ending with 2002/09/26.
QByteArray Dates(int count, const QByteArray& after = {})
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes += QDate(2000, 1, 1).addDays(i).toString("yyyy/MM/dd").toUtf8() + "\r\n";
    return bytes + after;
}

// A full list of 1000 dates is read whole; before, the 1000th date already
// refused it, so a full list could not be imported from its own export.
TEST(DateListFile, CountsConversionErrorsUntilADateTooMany)
{
    // `errors` and `tooMany` are separate outcomes. Blank lines are no errors, and neither is a
    // heading: in the row with a header, "date" is passed over while "2009/02/01,x" and "later"
    // make the 2 errors.
    struct Row { const char* name; QByteArray bytes; std::size_t dates; int errors; bool tooMany; };
    // Reading ends at the date that exceeds the limit. In the row with junk, a date and junk
    // again, the first junk line counts, 2009/02/01 is date 1001, and "more junk" behind it is no
    // longer counted, so 1 error is expected and not 2.
    const Row rows[] = {
        {"999 dates and 5 blank lines, which are skipped", Dates(999, "\r\n\r\n\r\n\r\n\r\n"), 999, 0, false},
        {"1000 dates", Dates(1000), 1000, 0, false},
        {"1000 dates, then lines that are no date", Dates(1000, "junk\r\n\r\nx1\r\n"), 1000, 2, false},
        {"1001 dates", Dates(1001), 1000, 0, true},
        {"1000 dates, junk, a date, junk", Dates(1000, "junk\r\n2009/02/01\r\nmore junk\r\n"), 1000, 1, true},
        {"a header and foreign lines", QByteArray("date\n2009/02/01,x\n\n2009/02/01\nlater\n"), 1, 2, false},
        {"nothing", QByteArray(), 0, 0, false},
        {"LF and CR", QByteArray("2009/02/01\n2009/02/02\r2009/02/03"), 3, 0, false},
    };
    for (const Row& r : rows) {
        const DateListRead read = ReadDateList(r.bytes, Slashes);
        // Even with a date too many the list holds 1000 dates: the extra one sets the flag and is
        // not stored.
        EXPECT_EQ(read.dates.size(), r.dates) << r.name;
        EXPECT_EQ(read.conversionErrors, r.errors) << r.name;
        EXPECT_EQ(read.tooMany, r.tooMany) << r.name;
    }
}

TEST(DateListFile, SortsAndDropsDuplicateDays)
{
    // The repeated 2009/02/08 stands on both sides of the earlier day, so dropping equal
    // neighbours without sorting first would leave it in twice.
    const DateListRead read = ReadDateList("2009/02/08\r\n2009/02/01\r\n2009/02/08\r\n", Slashes);
    EXPECT_EQ(SortedWithoutDuplicates(read.dates),
              (std::vector<TDateTime>{TDateTime(EncodeDate(2009, 2, 1)), TDateTime(EncodeDate(2009, 2, 8))}));
}

TEST(DateListFile, WritesWholeDaysWithCrLf)
{
    // The first value carries a time of day, about 08:29. The file format has no place for it, so
    // the expected line is the bare day.
    const std::vector<TDateTime> dates{EncodeDate(2009, 2, 1) + 0.3536138194, TDateTime(EncodeDate(2009, 2, 8))};
    EXPECT_EQ(WriteDateList(dates), QByteArray("2009/02/01\r\n2009/02/08\r\n"));
}

// What spreadsheets write around a date is forgiven; a second field is not.
TEST(DateListFile, SpacesAndOnePairOfQuotesAroundADate)
{
    struct Row { const char* line; bool date; };
    // One pair of quotes may have blanks outside and inside it. A lone quote, doubled quotes, an
    // empty pair, a comma behind the date and a blank within the date each make the line no date.
    const Row rows[] = {
        {"  2009/02/01  ", true}, {"\"2009/02/01\"", true},   {" \" 2009/02/01 \" ", true}, {"\t2009/02/01", true},
        {"\"2009/02/01", false},  {"\"\"2009/02/01\"\"", false}, {"\"2009/02/01\",x", false}, {"2009/02/01,", false},
        {"\"\"", false},          {"2009 /02/01", false},
    };
    for (const Row& r : rows) {
        const DateListRead read = ReadDateList(QByteArray(r.line) + "\r\n", Slashes);
        // Just the dates are checked here, not the error count: the line under test is the first
        // of its input, where text that is no date can pass as a heading.
        EXPECT_EQ(read.dates.size(), r.date ? 1u : 0u) << r.line;
        if (r.date) {
            EXPECT_EQ(read.dates.front(), EncodeDate(2009, 2, 1)) << r.line;
        }
    }
}

// Encodes test text as the Shift_JIS variant that Windows uses. QStringEncoder knows this name
// only if Qt was built with ICU. encode() returns a lazy result that refers to the encoder, and
// the conversion to QByteArray on return does the work while the encoder still lives.
QByteArray ShiftJis(const QString& text)
{
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
}

// Every form and encoding a spreadsheet or a calendar program writes reads
// to the same days; a bad line is named with its number and reason.
TEST(DateListFile, ReadsListsAsSpreadsheetsWriteThem)
{
    using P = DateText::TypedProblem;
    struct Bad { int line; P problem; QString text; };
    struct Row { const char* name; QByteArray bytes; std::vector<DaySerial> days; std::vector<Bad> bad; };
    const DaySerial apr1 = EncodeDate(2027, 4, 1), apr2 = EncodeDate(2027, 4, 2), apr5 = EncodeDate(2027, 4, 5);
    // Nine spellings of three days, in the order 1, 2 and 5 April, three times over. Reiwa 1 is
    // 2019, so 令和9年 and R9 are 2019 + 9 - 1 = 2027. Full-width digits, letters and separators must
    // read like the ASCII ones.
    const QString forms = QStringLiteral("2027-04-01\r\n2027/4/2\r\n2027-4-5\r\n2027年4月1日\r\n２０２７年４月２日\r\n"
                                         "令和9年4月5日\r\nR9.4.1\r\nＲ９／４／２\r\n\"令和9年4月5日\"\r\n");
    // The same three days come back three times in file order, which shows that the reader neither
    // sorts nor drops repeats; that is left to SortedWithoutDuplicates.
    const std::vector<DaySerial> formDays{apr1, apr2, apr5, apr1, apr2, apr5, apr1, apr2, apr5};
    const Row rows[] = {
        {"UTF-8 with a BOM", "\xEF\xBB\xBF" "2027/04/01\r\n2027/04/02\r\n2027/04/05", {apr1, apr2, apr5}, {}},
        {"a BOM before a header", "\xEF\xBB\xBF" "日付\r\n2027/04/01\r\n", {apr1}, {}},
        {"every form, UTF-8", forms.toUtf8(), formDays, {}},
        {"every form, Shift_JIS", ShiftJis(forms), formDays, {}},
        {"Shift_JIS with a header", ShiftJis(QStringLiteral("除外日\r\n令和9年4月1日\r\n2027年4月2日\r\n")), {apr1, apr2}, {}},
        {"LF, CR and blank lines", "\n2027/4/1\n\n  \n2027/4/2\r2027/4/5\r\n\r\n", {apr1, apr2, apr5}, {}},
        {"quotes and spaces", " \"2027/4/1\" \n\t\" 2027年4月2日 \"\t\n", {apr1, apr2}, {}},
        {"bad lines",
         "2027/04/01\nabc\n2027/2/30\n明治5年12月31日\nH31/5/1\n\n2027/04/02,x\n日付\n",
         {apr1},
         {{2, P::NotDate, "abc"},
          {3, P::ImpossibleDate, "2027/2/30"},
          {4, P::BeforeEraDates, QStringLiteral("明治5年12月31日")},
          {5, P::OutsideEra, "H31/5/1"},
          {7, P::NotDate, "2027/04/02,x"},
          {8, P::NotDate, QStringLiteral("日付")}}},
        {"bytes that are no text", ShiftJis(QStringLiteral("令和9年4月1日\n")) + "2027/4/\x82\n\x1b[2J\n" +
                                       ShiftJis(QStringLiteral("令和9年4月2日\n")), {apr1, apr2},
         {{2, P::NotDate, "2027/4/\\x82"}, {3, P::NotDate, "\\x1b[2J"}}},
    };
    for (const Row& r : rows) {
        const DateListRead read = ReadDateList(r.bytes, Slashes);
        std::vector<DaySerial> days;
        // The reader gives TDateTime values, so they are brought down to day numbers before they
        // are compared with the expected days.
        for (TDateTime date : read.dates) days.push_back(DayOf(date));
        EXPECT_EQ(days, r.days) << r.name;
        EXPECT_EQ(read.conversionErrors, int(r.bad.size())) << r.name;
        // This has to stop the test on a mismatch, since the loop below uses the same index for
        // both lists.
        ASSERT_EQ(read.badLines.size(), r.bad.size()) << r.name;
        for (std::size_t i = 0; i < r.bad.size(); ++i) {
            EXPECT_EQ(read.badLines[i].line, r.bad[i].line) << r.name << ' ' << i;
            EXPECT_EQ(read.badLines[i].problem, r.bad[i].problem) << r.name << ' ' << i;
            EXPECT_EQ(read.badLines[i].text, r.bad[i].text) << r.name << ' ' << i;
        }
    }
}

// The window names the first few bad lines and counts the rest.
TEST(DateListFile, TheImportMessageNamesTheBadLines)
{
    struct Row { const char* name; QByteArray bytes; QString message; };
    const Row rows[] = {
        {"all good", "2027/4/1\n", QStringLiteral("完了しました。\n取り込んだ日付1件\n変換エラー0件")},
        {"one bad", "2027/4/1\n2027/2/30\n",
         QStringLiteral("完了しました。\n取り込んだ日付1件\n変換エラー1件\n2行目：その年にない日です「2027/2/30」")},
        {"seven bad", "2027/4/1\nb2\nb3\nb4\nb5\nb6\nb7\nb8\n",
         QStringLiteral("完了しました。\n取り込んだ日付1件\n変換エラー7件\n2行目：日付として読めません「b2」\n3行目：日付として読めません「b3」\n"
                        "4行目：日付として読めません「b4」\n5行目：日付として読めません「b5」\n6行目：日付として読めません「b6」\nほか2件")},
        {"nothing but bad", "日付\n明治5年1月1日\n",
         QStringLiteral("インポートする件数は0件でした！\n2行目：和暦の日付は明治6年（1873年）から読みます「明治5年1月1日」")},
    };
    for (const Row& r : rows) EXPECT_EQ(DateListImportWords(ReadDateList(r.bytes, Slashes)), r.message) << r.name;
    // Three lines give two different days. The note （重複を除く） belongs to this case; the messages
    // above, where nothing was dropped, do not have it.
    EXPECT_EQ(DateListImportWords(ReadDateList("2027/4/2\n2027/4/1\n2027-04-02\n", Slashes)),
              QStringLiteral("完了しました。\n取り込んだ日付2件（重複を除く）\n変換エラー0件"))
        << "the same day twice counts once";
}

// A line's text in its file's encoding; what is no text stays as stray
// bytes, shown as \xNN, and the characters around it are kept.
TEST(DecodeLine, KeepsTheTextAndMarksTheBytesThatAreNone)
{
    // `utf8` is the encoding the caller has settled on for the whole file; DecodeLine does not
    // choose it from the line. `shown` is the decoded line after EscapedText, and `ok` is false as
    // soon as one byte could not be decoded.
    struct Row { const char* name; QByteArray bytes; bool utf8; QString shown; bool ok; };
    const Row rows[] = {
        {"ASCII", "2027/4/1", false, "2027/4/1", true},
        {"UTF-8", "令和9年", true, QStringLiteral("令和9年"), true},
        {"Shift_JIS", ShiftJis(QStringLiteral("令和9年")), false, QStringLiteral("令和9年"), true},
        {"half-width katakana", "\xB1\xB2", false, QStringLiteral("ｱｲ"), true},
        {"a stray byte in UTF-8", "a\xff" "年", true, QStringLiteral("a\\xff年"), false},
        {"a cut character at the end", ShiftJis(QStringLiteral("年")) + "\x82", false, QStringLiteral("年\\x82"), false},
    };
    for (const Row& r : rows) {
        // Starting from the opposite of the expected value makes the row fail if DecodeLine leaves
        // the flag unset.
        bool ok = !r.ok;
        EXPECT_EQ(EscapedText(DecodeLine(r.bytes, r.utf8, &ok)), r.shown) << r.name;
        EXPECT_EQ(ok, r.ok) << r.name;
    }
}

// Files are written as yyyy/MM/dd; lists written in a locale's own format
// before still read there, and the quick test of a line never drops a date.
TEST(DateListFile, ReadsFileShapesFirstThenTheLocaleFormat)
{
    // Each line of a row means 1 March 2009. The order of day and month depends on the locale:
    // 3/1/2009 in the United States is 1/3/2009 in the United Kingdom.
    struct Row { QLocale locale; const char* lines; };
    const Row rows[] = {
        {QLocale(QLocale::Japanese, QLocale::Japan), "2009/03/01\n2009-3-1\n"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/1/2009\n03/01/2009\n2009/03/01\n"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "01/03/2009\n1/3/2009\n2009-03-01\n"},
        {QLocale(QLocale::German, QLocale::Germany), "01.03.2009\n1.3.2009\n2009/3/1\n"},
        {QLocale::c(), "2009/03/01\n2009-03-01\n"},
    };
    // The first and last day are almost 150 years apart, so no hundred-year window holds both, and
    // a year cut to two digits could not come back right for each of them.
    const std::vector<TDateTime> days{TDateTime(EncodeDate(1950, 6, 15)), TDateTime(EncodeDate(2009, 3, 1)),
                                      TDateTime(EncodeDate(2099, 12, 31))};
    // Written once, without a locale, and then read under every locale in the table: a list
    // exported on one machine has to import on another.
    const QByteArray written = WriteDateList(days);
    for (const Row& r : rows) {
        const DateListRead read = ReadDateList(r.lines, DateText::ForLocale(r.locale));
        EXPECT_EQ(read.conversionErrors, 0) << r.lines;
        for (TDateTime date : read.dates) EXPECT_EQ(date, EncodeDate(2009, 3, 1)) << r.lines;
        EXPECT_EQ(ReadDateList(written, DateText::ForLocale(r.locale)).dates, days) << r.lines;
    }
}

// The text comes in pieces when a file is read; a line end split between
// two pieces, CR in one and LF in the next, is still one line end.
TEST(LineSplitter, GivesTheSameLinesWhereverTheTextIsCut)
{
    const QByteArray text = "2009/02/01\r\n\r\nabc\rdef\n\n" + QByteArray(300, 'x') + "\r\nlast";
    // The limit is 256, yet the line of 300 x comes out with 257. The one character beyond the
    // limit lets a receiver see that the line was too long, while the rest is dropped and the next
    // line starts cleanly.
    const QList<QByteArray> expected{"2009/02/01", "", "abc", "def", "", QByteArray(257, 'x'), "last"};
    // Runs through every position, both ends included, so one of the two pieces is empty at cut 0
    // and at the last cut. At cut 11 the first CR LF is torn apart, and a splitter that forgot the
    // CR would report an extra blank line.
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        QList<QByteArray> lines;
        LineSplitter splitter(256);
        const auto take = [&lines](QByteArrayView line) {
            // A QByteArrayView does not own its bytes, so the line is copied before it is kept.
            lines << line.toByteArray();
            return true;
        };
        splitter.Feed(QByteArrayView(text).first(cut), take);
        splitter.Feed(QByteArrayView(text).sliced(cut), take);
        // "last" has no line end, so Feed cannot know that it is complete; Finish hands it over.
        splitter.Finish(take);
        EXPECT_EQ(lines, expected) << "cut at " << cut;
    }
}

class DateListFileOnDisk : public testing::Test {
protected:
    // Returns the full path. The file is flushed and closed when `file` goes out of scope, so the
    // caller can read it at once. An existing file of that name is emptied first, which lets loops
    // reuse one name. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(DateListFileOnDisk, ReadsAFileInPiecesLikeTheSameBytes)
{
    // Lines of 12 bytes after a line of 5: a CR LF straddles the first 64 KiB.
    const QByteArray bytes = "junk\n" + Dates(999, "\r\nno date\r\n");
    const DateListFileRead file = ReadDateListFile(Write("dates.csv", bytes), Slashes);
    ASSERT_TRUE(file.read) << file.error.toStdString();
    const DateListRead whole = ReadDateList(bytes, Slashes);
    EXPECT_EQ(file.read->dates, whole.dates);
    // "junk" on the first line passes as a heading, so "no date" at the end is the single error.
    EXPECT_EQ(file.read->conversionErrors, 1);
    EXPECT_EQ(whole.conversionErrors, 1);
}

// The encoding is told from the whole file, also when it is read in pieces.
TEST_F(DateListFileOnDisk, ReadsUtf8WithABomAndShiftJisFiles)
{
    const QString text = QStringLiteral("日付\r\n令和9年4月1日\r\n2027年4月2日\r\nR9.4.5\r\n");
    // In the third file 70000 blanks come first, so a look at the first 64 KiB would find nothing
    // but ASCII. That long line counts as blank, and 日付 behind it is still taken as the heading,
    // hence no errors.
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), ShiftJis(text),
                                    QByteArray(70000, ' ') + "\r\n" + ShiftJis(text)}) {
        const DateListFileRead file = ReadDateListFile(Write("list.csv", bytes), Slashes);
        ASSERT_TRUE(file.read);
        const DateListRead whole = ReadDateList(bytes, Slashes);
        EXPECT_EQ(file.read->dates, whole.dates);
        EXPECT_EQ(file.read->conversionErrors, whole.conversionErrors);
        EXPECT_EQ(whole.dates, (std::vector<TDateTime>{TDateTime(EncodeDate(2027, 4, 1)), TDateTime(EncodeDate(2027, 4, 2)),
                                                       TDateTime(EncodeDate(2027, 4, 5))}));
        EXPECT_EQ(whole.conversionErrors, 0);
    }
}

// What an export of a full list writes, an import reads back: the same days.
TEST_F(DateListFileOnDisk, AFullListSurvivesItsOwnExport)
{
    // One list exactly at the limit and one a single date above it.
    for (int count : {1000, 1001}) {
        std::vector<TDateTime> days;
        // Steps of three days keep the dates distinct, and the quarter adds 06:00, which the
        // export must drop.
        for (int i = 0; i < count; ++i) days.push_back(EncodeDate(2020, 1, 1) + 3 * i + 0.25);
        const QString path = dir.filePath(QStringLiteral("export-%1.csv").arg(count));
        ASSERT_EQ(WriteWholeFile(path, WriteDateList(days)), std::nullopt);
        const DateListFileRead file = ReadDateListFile(path, Slashes);
        // A list with a date too many was still read: `read` is set, and `tooMany` tells the
        // difference.
        ASSERT_TRUE(file.read) << count;
        EXPECT_EQ(file.read->tooMany, count > MaxExcludedDates) << count;
        EXPECT_EQ(file.read->conversionErrors, 0) << count;
        if (count <= MaxExcludedDates) {
            std::vector<TDateTime> wholeDays;
            // The expected days lose their quarter as well, since the file holds whole days.
            for (TDateTime day : days) wholeDays.push_back(DayOf(day));
            EXPECT_EQ(SortedWithoutDuplicates(file.read->dates), wholeDays);
        }
    }
}

// Only regular files are read: a FIFO, a device or a folder is refused at
// once instead of blocking or filling memory, and so is a file too large.
TEST_F(DateListFileOnDisk, RefusesWhatIsNoRegularFileOfUsableSize)
{
    // Opening a FIFO for reading normally waits for a writer. None comes here, so a reader that
    // did not check first would hang the test.
    const QString fifo = dir.filePath("fifo.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = Write("huge.csv", "2009/02/01\n");
    // The file begins with a valid date and is then stretched to one byte above the limit, so its
    // size is the sole reason to refuse it.
    ASSERT_TRUE(QFile::resize(huge, LargestReadableFile + 1));
    struct Row { const char* name; QString path; QString reason; };
    const Row rows[] = {
        {"a FIFO", fifo, Wording::NotARegularFile},
        {"an endless device", QStringLiteral("/dev/zero"), Wording::NotARegularFile},
        {"a folder", dir.path(), Wording::IsAFolder},
        {"larger than 64 MiB", huge, Wording::TooLarge(64)},
        {"missing", dir.filePath("none.csv"), Wording::NoSuchFile},
    };
    for (const Row& r : rows) {
        const DateListFileRead file = ReadDateListFile(r.path, Slashes);
        EXPECT_FALSE(file.read) << r.name;
        EXPECT_EQ(file.error, r.reason) << r.name;
        // A missing file is Unreadable here too, not ReadStatus::Missing; `error` is what tells
        // the cases apart.
        EXPECT_EQ(file.status, ReadStatus::Unreadable) << r.name;
    }
}

// The status a front end words: a list to take, none, or one too many.
TEST_F(DateListFileOnDisk, TellsWhetherTheListCanBeTaken)
{
    struct Row { const char* name; QByteArray bytes; ReadStatus status; };
    // One usable date is enough for Read, whatever else the file holds. Empty covers both a file
    // of no bytes and one whose lines give no date.
    const Row rows[] = {
        {"dates", "2009/02/11\r\nnot a date\r\n", ReadStatus::Read},
        {"a full list", Dates(1000, "\r\n"), ReadStatus::Read},
        {"empty", "", ReadStatus::Empty},
        {"no date at all", "not a date\r\n\r\n", ReadStatus::Empty},
        {"one date too many", Dates(1001, "\r\n"), ReadStatus::TooMany},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ReadDateListFile(Write("list.csv", r.bytes), Slashes).status, r.status) << r.name;
}

// Each status has the window's words; the command line shows them with the file's name.
TEST(ReadStatusWords, AreTheWindowsWords)
{
    // Read has no words, because a list that can be taken needs no complaint. A new status needs
    // its row here.
    const std::pair<ReadStatus, QString> rows[] = {
        {ReadStatus::Read, QString()},
        {ReadStatus::Missing, Wording::MissingFile},
        {ReadStatus::Unreadable, Wording::CannotReadHead},
        {ReadStatus::Broken, Wording::BrokenFile},
        {ReadStatus::Empty, Wording::NothingToImport},
        {ReadStatus::TooMany, Wording::TooManyToImport()},
    };
    for (const auto& [status, words] : rows) EXPECT_EQ(ReadStatusWords(status), words) << int(status);
}

}  // namespace

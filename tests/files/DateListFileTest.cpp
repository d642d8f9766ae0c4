#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/TextLines.h"
#include "settings/Wording.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

const DateText Slashes(QStringLiteral("yyyy/MM/dd"));

QByteArray Dates(int count, const QByteArray& after = {})
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes += QDate(2000, 1, 1).addDays(i).toString("yyyy/MM/dd").toUtf8() + "\r\n";
    return bytes + after;
}

TEST(DateListFile, CountsConversionErrorsUntilTheLimit)
{
    struct Row { const char* name; QByteArray bytes; std::size_t dates; int errors; };
    const Row rows[] = {
        {"999 dates and 5 blank lines", Dates(999, "\r\n\r\n\r\n\r\n\r\n"), 999, 5},
        {"1000 dates", Dates(1000), 1000, 0},
        {"1000 dates, then more lines", Dates(1000, "junk\r\n2009/02/01\r\n"), 1000, 0},
        {"foreign lines", QByteArray("date\n2009/02/01,x\n\n2009/02/01\n"), 1, 3},
        {"nothing", QByteArray(), 0, 0},
        {"LF and CR", QByteArray("2009/02/01\n2009/02/02\r2009/02/03"), 3, 0},
    };
    for (const Row& r : rows) {
        const DateListRead read = ReadDateList(r.bytes, Slashes);
        EXPECT_EQ(read.dates.size(), r.dates) << r.name;
        EXPECT_EQ(read.conversionErrors, r.errors) << r.name;
    }
}

TEST(DateListFile, SortsAndDropsDuplicateDays)
{
    const DateListRead read = ReadDateList("2009/02/08\r\n2009/02/01\r\n2009/02/08\r\n", Slashes);
    EXPECT_EQ(SortedWithoutDuplicates(read.dates),
              (std::vector<TDateTime>{TDateTime(EncodeDate(2009, 2, 1)), TDateTime(EncodeDate(2009, 2, 8))}));
}

TEST(DateListFile, WritesWholeDaysWithCrLf)
{
    const std::vector<TDateTime> dates{EncodeDate(2009, 2, 1) + 0.3536138194, TDateTime(EncodeDate(2009, 2, 8))};
    EXPECT_EQ(WriteDateList(dates), QByteArray("2009/02/01\r\n2009/02/08\r\n"));
}

// What spreadsheets write around a date is forgiven; a second field is not.
TEST(DateListFile, SpacesAndOnePairOfQuotesAroundADate)
{
    struct Row { const char* line; bool date; };
    const Row rows[] = {
        {"  2009/02/01  ", true}, {"\"2009/02/01\"", true},   {" \" 2009/02/01 \" ", true}, {"\t2009/02/01", true},
        {"\"2009/02/01", false},  {"\"\"2009/02/01\"\"", false}, {"\"2009/02/01\",x", false}, {"2009/02/01,", false},
        {"\"\"", false},          {"2009 /02/01", false},
    };
    for (const Row& r : rows) {
        const DateListRead read = ReadDateList(QByteArray(r.line) + "\r\n", Slashes);
        EXPECT_EQ(read.dates.size(), r.date ? 1u : 0u) << r.line;
        if (r.date) {
            EXPECT_EQ(read.dates.front(), EncodeDate(2009, 2, 1)) << r.line;
        }
    }
}

// Files are written as yyyy/MM/dd; lists written in a locale's own format
// before still read there, and the quick test of a line never drops a date.
TEST(DateListFile, ReadsFileShapesFirstThenTheLocaleFormat)
{
    struct Row { QLocale locale; const char* lines; };
    const Row rows[] = {
        {QLocale(QLocale::Japanese, QLocale::Japan), "2009/03/01\n2009-3-1\n"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/1/2009\n03/01/2009\n2009/03/01\n"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "01/03/2009\n1/3/2009\n2009-03-01\n"},
        {QLocale(QLocale::German, QLocale::Germany), "01.03.2009\n1.3.2009\n2009/3/1\n"},
        {QLocale::c(), "2009/03/01\n2009-03-01\n"},
    };
    const std::vector<TDateTime> days{TDateTime(EncodeDate(1950, 6, 15)), TDateTime(EncodeDate(2009, 3, 1)),
                                      TDateTime(EncodeDate(2099, 12, 31))};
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
    const QList<QByteArray> expected{"2009/02/01", "", "abc", "def", "", QByteArray(257, 'x'), "last"};
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        QList<QByteArray> lines;
        LineSplitter splitter(256);
        const auto take = [&lines](QByteArrayView line) {
            lines << line.toByteArray();
            return true;
        };
        splitter.Feed(QByteArrayView(text).first(cut), take);
        splitter.Feed(QByteArrayView(text).sliced(cut), take);
        splitter.Finish(take);
        EXPECT_EQ(lines, expected) << "cut at " << cut;
    }
}

class DateListFileOnDisk : public testing::Test {
protected:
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
    const QByteArray bytes = "junk\n" + Dates(999, "\r\n");
    const DateListFileRead file = ReadDateListFile(Write("dates.csv", bytes), Slashes);
    ASSERT_TRUE(file.read) << file.error.toStdString();
    const DateListRead whole = ReadDateList(bytes, Slashes);
    EXPECT_EQ(file.read->dates, whole.dates);
    EXPECT_EQ(file.read->conversionErrors, 2);
    EXPECT_EQ(whole.conversionErrors, 2);
}

// Only regular files are read: a FIFO, a device or a folder is refused at
// once instead of blocking or filling memory, and so is a file too large.
TEST_F(DateListFileOnDisk, RefusesWhatIsNoRegularFileOfUsableSize)
{
    const QString fifo = dir.filePath("fifo.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = Write("huge.csv", "2009/02/01\n");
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
    }
}

}  // namespace

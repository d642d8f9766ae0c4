/*
 * Writes settings with EncodeKhg, reads them back with DecodeKhg, and checks the text, the flags
 * and the days. Most inputs come from Khg, which puts three fixed header lines before seven flag
 * rows and the dates. The cases edit NoFlags at fixed character offsets, so its layout matters to
 * nearly every test. The last test feeds the same bytes to KhgReader in pieces and compares the
 * outcome with DecodeKhg on the whole file.
 */
#include "files/KhgFormat.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const DateText Slashes(QStringLiteral("yyyy/MM/dd"));

// Callers write their part with CR LF whatever ending they ask for, because the replacement runs
// over the joined text, header included.
QByteArray Khg(const QString& flagsAndDates, const QString& ending = "\r\n")
{
    QString text = "Zendaly File\r\n100\r\n2009/03/01\r\n" + flagsAndDates;
    return text.replace("\r\n", ending).toUtf8();
}

// Each row is 13 characters plus CR LF, so row r starts at offset 15 * (r - 1): row 2 at 15, row 6
// at 75, row 7 at 90. Changing the spacing here breaks the replace and left calls below.
const QString NoFlags = "0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n"
                        "0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n";

TEST(KhgFormat, WritesTenLinesAndOneLinePerDate)
{
    SettingsFileContent c;
    c.periodDate = EncodeDate(2009, 3, 1) + 0.76680790509;
    EXPECT_EQ(EncodeKhg(c), Khg(NoFlags));

    // Rows start at lines[3], after the three header lines, so row 6 is lines[8] and row 7 is
    // lines[9].
    c.flags(6, 6) = c.flags(6, 7) = c.flags(7, 1) = true;
    c.dates = {EncodeDate(2009, 2, 11) + 0.3536138194, TDateTime(EncodeDate(2009, 2, 12))};
    const QString text = QString::fromUtf8(EncodeKhg(c));
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 13);  // twelve lines and the empty rest after the last CR LF
    EXPECT_EQ(lines[8], "0,0,0,0,0,1,1");
    EXPECT_EQ(lines[9], "1,0,0,0,0,0,0");
    EXPECT_EQ(lines[10], "2009/02/11");
    EXPECT_EQ(lines[11], "2009/02/12");
}

TEST(KhgFormat, RoundTripTurnsDatesIntoWholeDays)
{
    SettingsFileContent c;
    c.periodDate = EncodeDate(2009, 3, 1) + 0.76680790509;
    c.flags(6, 1) = c.flags(4, 4) = true;
    // The later day stands first, so the comparison also shows that dates keep their order and are
    // not sorted.
    c.dates = {EncodeDate(2009, 2, 11) + 0.3536138194, TDateTime(EncodeDate(1950, 6, 15))};
    const auto read = DecodeKhg(EncodeKhg(c), Slashes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->flags, c.flags);
    EXPECT_EQ(read->periodDate, EncodeDate(2009, 3, 1));
    EXPECT_EQ(read->dates, (std::vector<TDateTime>{TDateTime(EncodeDate(2009, 2, 11)), TDateTime(EncodeDate(1950, 6, 15))}));
}

const QLocale PinnedLocales[] = {QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany),
                                 QLocale::c()};

// A file written anywhere means the same days everywhere: 1 March stays 1
// March between a British and an American desktop.
TEST(KhgFormat, RoundTripsBetweenEveryPairOfLocales)
{
    SettingsFileContent c;
    c.periodDate = EncodeDate(2009, 3, 1);
    // 1 February has a day and a month that could be swapped; a reader taking the day first would
    // give 2 January.
    c.dates = {TDateTime(EncodeDate(1950, 6, 15)), TDateTime(EncodeDate(2009, 2, 1)), TDateTime(EncodeDate(2099, 12, 31))};
    const QByteArray file = EncodeKhg(c);
    EXPECT_TRUE(file.contains("\r\n2009/03/01\r\n"));
    for (const QLocale& reader : PinnedLocales) {
        const auto read = DecodeKhg(file, DateText::ForLocale(reader));
        ASSERT_TRUE(read) << reader.name().toStdString();
        EXPECT_EQ(read->dates, c.dates) << reader.name().toStdString();
        EXPECT_EQ(read->periodDate, c.periodDate) << reader.name().toStdString();
    }
}

// Files written before dates in files were fixed still load where they were written.
TEST(KhgFormat, AnOldFileInTheReadersOwnLocaleStillLoads)
{
    struct Row { QLocale locale; const char* period; };
    const Row rows[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/1/2009"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "01/03/2009"},
        {QLocale(QLocale::German, QLocale::Germany), "01.03.2009"},
    };
    for (const Row& r : rows) {
        const QByteArray file = "Zendaly File\r\n100\r\n" + QByteArray(r.period) + "\r\n" + NoFlags.toUtf8() + r.period + "\r\n";
        const auto read = DecodeKhg(file, DateText::ForLocale(r.locale));
        ASSERT_TRUE(read) << r.period;
        EXPECT_EQ(read->periodDate, EncodeDate(2009, 3, 1)) << r.period;
        EXPECT_EQ(read->dates, std::vector<TDateTime>{TDateTime(EncodeDate(2009, 3, 1))}) << r.period;
    }
}

TEST(KhgFormat, ReadingRules)
{
    struct Row { const char* name; QByteArray bytes; int row; QString cells; std::size_t dates; };
    const Row rows[] = {
        {"Friday and Saturday", Khg(QString(NoFlags).replace(75, 13, "0,0,0,0,0,1,1")), 6, "0000011", 0},
        {"an empty row line sets its row", Khg(QString(NoFlags).replace(15, 13, "")), 2, "1111111", 0},
        {"any digit but 0 sets", Khg(QString(NoFlags).replace(0, 13, "2,0,9,0,1,0,0")), 1, "1010100", 0},
        {"the characters between are not read", Khg(QString(NoFlags).replace(0, 13, "0 0 0 0 0 0,1")), 1, "0000001", 0},
        {"a short row line sets the rest", Khg(QString(NoFlags).replace(0, 13, "0,0")), 1, "0011111", 0},
        {"LF line ends", Khg(NoFlags + "2009/02/11\r\n", "\n"), 1, "0000000", 1},
        {"CR line ends", Khg(NoFlags + "2009/02/11\r\n2009/02/12", "\r"), 1, "0000000", 2},
        {"lines 1 and 2 hold anything", QByteArray("anything\r\n\r\n2009/03/01\r\n") + NoFlags.toUtf8(), 1, "0000000", 0},
        {"ISO and short dates", Khg(NoFlags + "2009-02-11\r\n2009/2/12\r\n"), 1, "0000000", 2},
        {"lines as long as allowed", QString(LongestKhgLine, 'Z').toUtf8() + Khg(QString(NoFlags).replace(0, 13, "1" + QString(LongestKhgLine - 1, '0'))).mid(12),
         1, "1000000", 0},
    };
    for (const Row& r : rows) {
        const auto read = DecodeKhg(r.bytes, Slashes);
        ASSERT_TRUE(read) << r.name;
        QString cells;
        for (int column = 1; column <= 7; ++column) cells += read->flags(r.row, column) ? '1' : '0';
        EXPECT_EQ(cells, r.cells) << r.name;
        EXPECT_EQ(read->dates.size(), r.dates) << r.name;
        EXPECT_EQ(read->periodDate, EncodeDate(2009, 3, 1)) << r.name;
    }
}

TEST(KhgFormat, BrokenFiles)
{
    // The days are valid and distinct, so only their number can make the file fail.
    QString thousandAndOne = NoFlags;
    for (int i = 0; i < 1001; ++i) thousandAndOne += QDate(2000, 1, 1).addDays(i).toString("yyyy/MM/dd") + "\r\n";
    struct Row { const char* name; QByteArray bytes; };
    // The 257 character lines test the length limit only while LongestKhgLine is below 257.
    // Cutting 15 characters from NoFlags removes exactly row 7, leaving nine lines.
    const Row rows[] = {
        {"empty", QByteArray()},
        {"line 3 no date", QByteArray("Zendaly File\r\n100\r\nsoon\r\n") + NoFlags.toUtf8()},
        {"blank line at the end", Khg(NoFlags + "2009/02/11\r\n\r\n")},
        {"a date line that is no date", Khg(NoFlags + "2009/02/30\r\n")},
        {"a second field", Khg(NoFlags + "2009/02/11,x\r\n")},
        {"1001 dates", Khg(thousandAndOne)},
        {"ends after line 3", QByteArray("a\r\nb\r\n2009/03/01")},
        {"ends after line 9", Khg(NoFlags.left(NoFlags.size() - 15))},
        {"a date list", QByteArray("2009/02/01\r\n2009/02/08\r\n2009/02/11\r\n2009/02/12\r\n2009/02/13\r\n"
                                   "2009/02/14\r\n2009/02/15\r\n2009/02/16\r\n2009/02/17\r\n2009/02/18\r\n")},
        {"letters in a row line", Khg(QString(NoFlags).replace(0, 13, "x,0,-,0,1,0,0"))},
        {"a date in row 7", Khg(QString(NoFlags).replace(90, 13, "2009/02/01"))},
        {"line 1 longer than any valid line", QString(257, 'Z').toUtf8() + Khg(NoFlags).mid(12)},
        {"a row line longer than any valid line", Khg(QString(NoFlags).replace(0, 13, QString(257, '0')))},
        {"a 64 KiB line of digits", Khg(NoFlags + QString(64 * 1024, '2'))},
    };
    for (const Row& r : rows) EXPECT_FALSE(DecodeKhg(r.bytes, Slashes)) << r.name;
    // One date line is 10 characters plus CR LF, so cutting 12 leaves 1000 dates, the largest
    // count shown to load.
    EXPECT_EQ(DecodeKhg(Khg(thousandAndOne.left(thousandAndOne.size() - 12)), Slashes)->dates.size(), 1000u);
}

// The reader gives the same answer wherever the pieces of the file end.
TEST(KhgFormat, PiecesOfAnySizeReadAsTheWhole)
{
    // The files cover a last date without a line end, CR alone, an overlong digit line, and an end
    // after two flag rows. The reader has to agree on failures as well as on results.
    const QByteArray files[] = {Khg(NoFlags + "2009/02/11\r\n2009/02/12"), Khg(NoFlags + "2009/02/11\r\n2009/02/12\r\n", "\r"),
                                Khg(NoFlags + QString(300, '2')), Khg(NoFlags.left(30))};
    for (const QByteArray& file : files) {
        const auto whole = DecodeKhg(file, Slashes);
        // Size 1 parts every CR from its LF, and size 13 does so at once, since "Zendaly File" and
        // its CR fill the first piece.
        for (qsizetype piece : {1, 2, 13, 100}) {
            KhgReader reader(Slashes);
            // Feeding stops at the first false, but Finish is still called and must then report
            // the same failure as the whole read.
            for (qsizetype at = 0; at < file.size(); at += piece)
                if (!reader.Feed(QByteArrayView(file).sliced(at, std::min(piece, file.size() - at)))) break;
            const auto read = reader.Finish();
            ASSERT_EQ(bool(read), bool(whole)) << file.size() << " in pieces of " << piece;
            if (read) {
                EXPECT_EQ(read->flags, whole->flags);
                EXPECT_EQ(read->dates, whole->dates);
            }
        }
    }
}

}  // namespace

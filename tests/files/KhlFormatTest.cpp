/*
 * Checks the binary settings format down to its bytes, both what EncodeKhl writes and what
 * DecodeKhl and KhlReader accept. A file is a run of 24-byte records: a header, 49 flag records,
 * then one record for each excluded date. A record holds a version at byte 0, a magic at 4, a code
 * at 8 and a date at 16. Several tests encode Sample, damage chosen bytes through SetCode or
 * SetDate, and check whether the decoder still gives an answer.
 */
#include "files/KhlFormat.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A fraction of a day: a reader that drops the time would fail the round trip.
constexpr double Picker2Time = 0.76680790509;

SettingsFileContent Sample()
{
    SettingsFileContent c;
    c.periodDate = EncodeDate(2009, 3, 1) + Picker2Time;
    // Row first, then column, both from 1. Swapped indexes would show, as (6, 7) is set and (7, 6)
    // is not.
    c.flags(6, 1) = c.flags(6, 7) = c.flags(7, 1) = c.flags(3, 5) = true;
    // A date with a time, one without, and a negative one, which a valid file may hold.
    c.dates = {EncodeDate(2009, 2, 11) + 0.3536138194, TDateTime(EncodeDate(2009, 2, 12)), -1.25};
    return c;
}

std::int32_t CodeAt(const QByteArray& bytes, int record) { return qFromLittleEndian<std::int32_t>(bytes.constData() + 24 * record + 8); }

void SetCode(QByteArray& bytes, int record, std::int32_t code) { qToLittleEndian(code, bytes.data() + 24 * record + 8); }
void SetDate(QByteArray& bytes, int record, double date) { qToLittleEndian(date, bytes.data() + 24 * record + 16); }

// Copies the first record for its version and magic, gives it code 0, which marks a date, and
// appends consecutive days from 2000-01-01.
QByteArray AppendDateRecords(QByteArray bytes, int count)
{
    QByteArray record = bytes.left(24);
    qToLittleEndian(std::int32_t(0), record.data() + 8);
    for (int i = 0; i < count; ++i) {
        QByteArray r = record;
        qToLittleEndian(double(EncodeDate(2000, 1, 1) + i), r.data() + 16);
        bytes += r;
    }
    return bytes;
}

TEST(KhlFormat, EmptySettingsMake1200BytesWithTheKnownHeader)
{
    const QByteArray bytes = EncodeKhl(SettingsFileContent{});
    ASSERT_EQ(bytes.size(), 1200);
    EXPECT_EQ(bytes.left(16).toHex(' '), QByteArray("64 00 00 00 03 6b 68 6c e7 03 00 00 00 00 00 00"));
    for (int record = 0; record < 50; ++record) EXPECT_EQ(bytes.mid(24 * record, 8), bytes.left(8)) << record;
    // A flag code is row * 100 + column * 10 + value: 110 is row 1, column 1, off; 770 is the last
    // flag, off.
    EXPECT_EQ(CodeAt(bytes, 1), 110);
    EXPECT_EQ(CodeAt(bytes, 49), 770);
}

TEST(KhlFormat, FlagRecordsCarryRowColumnAndValue)
{
    const QByteArray bytes = EncodeKhl(Sample());
    // Flag records follow the header row by row, seven to a row: row 6, column 1 is record 1 + 35
    // + 0 = 36. Its code 611 is 0x263, stored low byte first.
    const int sundayRecord = 1 + (6 - 1) * 7 + (1 - 1);
    EXPECT_EQ(CodeAt(bytes, sundayRecord), 611);
    EXPECT_EQ(bytes.mid(24 * sundayRecord + 8, 4).toHex(' '), QByteArray("63 02 00 00"));
    EXPECT_EQ(CodeAt(bytes, sundayRecord + 1), 620);
    EXPECT_EQ(CodeAt(bytes, 1 + 6 * 7), 711);
    // 1 header, 49 flags and 3 dates make 53 records, so the first date is record 50.
    EXPECT_EQ(bytes.size(), 24 * 53);
    EXPECT_EQ(CodeAt(bytes, 50), 0);
}

TEST(KhlFormat, RoundTripKeepsEveryValueWithItsFraction)
{
    const SettingsFileContent written = Sample();
    const auto read = DecodeKhl(EncodeKhl(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->flags, written.flags);
    EXPECT_EQ(read->dates, written.dates);
    EXPECT_EQ(read->periodDate, written.periodDate);
}

TEST(KhlFormat, LenientWhereFilesMayDiffer)
{
    QByteArray bytes = EncodeKhl(Sample());
    qToLittleEndian(std::int32_t(7), bytes.data());  // another version
    SetCode(bytes, 0, 123);                           // another header code
    bytes[24 * 3 + 4] = 'x';                          // magic of a later record
    // Record 2 held 120. With 612 there, no record names row 1, column 2, and that flag must still
    // read as off.
    SetCode(bytes, 2, 612);                           // last digit 2 clears
    const auto read = DecodeKhl(bytes);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->flags(1, 2));
    EXPECT_EQ(read->dates.size(), 3u);
}

// Before, 1,296 of the 1,321 prefixes of a valid file loaded, most of them
// with another meaning. Only a cut between two date records still loads:
// it cannot be told from a whole file with fewer dates.
TEST(KhlFormat, AFileCutShortIsBrokenUnlessCutBetweenDates)
{
    const SettingsFileContent whole = Sample();
    const QByteArray bytes = EncodeKhl(whole);
    for (qsizetype size = 0; size <= bytes.size(); ++size) {
        // 1176 bytes are 49 whole records and fail; 1200 load with no dates and 1224 with one,
        // while 1225 fail again.
        const qsizetype records = size / KhlRecordSize;
        const bool betweenDates = size % KhlRecordSize == 0 && records >= 1 + KhlFlagRecords;
        const auto read = DecodeKhl(bytes.left(size));
        ASSERT_EQ(bool(read), betweenDates) << size << " bytes";
        if (read) {
            EXPECT_EQ(read->flags, whole.flags) << size;
            EXPECT_EQ(read->dates, std::vector<TDateTime>(whole.dates.begin(), whole.dates.begin() + (records - 50))) << size;
        }
    }
    struct Row { const char* name; QByteArray bytes; };
    const Row rows[] = {
        {"10 bytes more", EncodeKhl({}) + QByteArray(10, '\0')},
        {"23 bytes more", bytes + QByteArray(23, '\0')},
        {"a header alone", EncodeKhl({}).left(KhlRecordSize)},
    };
    for (const Row& r : rows) EXPECT_FALSE(DecodeKhl(r.bytes)) << r.name;
}

// The reader gives the same answer wherever the pieces of the file end.
TEST(KhlFormat, PiecesOfAnySizeReadAsTheWhole)
{
    QByteArray broken = EncodeKhl(Sample());
    // There is no row 8. Feed may stop the loop early on this file, and Finish must then still
    // return nothing.
    SetCode(broken, 30, 880);
    const QByteArray files[] = {EncodeKhl(Sample()), AppendDateRecords(EncodeKhl({}), 1000), broken,
                                EncodeKhl(Sample()).chopped(5)};
    for (const QByteArray& file : files) {
        const auto whole = DecodeKhl(file);
        // 23, 24 and 25 end just before, on and just after the first record boundary; 1 splits
        // every record, and 1000 carries many at once.
        for (qsizetype piece : {1, 7, 23, 24, 25, 1000}) {
            KhlReader reader;
            for (qsizetype at = 0; at < file.size(); at += piece)
                if (!reader.Feed(QByteArrayView(file).sliced(at, std::min(piece, file.size() - at)))) break;
            const auto read = reader.Finish();
            ASSERT_EQ(bool(read), bool(whole)) << file.size() << " in pieces of " << piece;
            if (read) {
                EXPECT_EQ(read->flags, whole->flags);
                EXPECT_EQ(read->dates, whole->dates);
                EXPECT_EQ(read->periodDate, whole->periodDate);
            }
        }
    }
}

TEST(KhlFormat, BrokenFiles)
{
    const QByteArray good = EncodeKhl(Sample());
    struct Row { const char* name; QByteArray bytes; };
    std::vector<Row> rows{
        {"empty", QByteArray()},
        {"20 bytes", good.left(20)},
        {"no magic", QByteArray(good).replace(5, 3, "khg")},
    };
    // Rows and columns run from 1 to 7: 90 has row 0, 101 has column 0, 180 has column 8, and -611
    // is a valid code but for its sign.
    for (std::int32_t code : {999, 1234, 90, -611, 880, 180, 101}) {
        QByteArray bytes = good;
        SetCode(bytes, 5, code);
        rows.push_back({"flag code", bytes});
    }
    // A negative date is not refused as such, since Sample's -1.25 loads; the last two values are
    // finite but out of range.
    for (double date : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -693594.0, 2958466.0}) {
        QByteArray header = good, record = good;
        SetDate(header, 0, date);
        SetDate(record, 51, date);
        rows.push_back({"header date", header});
        rows.push_back({"excluded date", record});
    }
    rows.push_back({"1001 dates", AppendDateRecords(EncodeKhl(SettingsFileContent{}), 1001)});
    for (const Row& r : rows) EXPECT_FALSE(DecodeKhl(r.bytes)) << r.name;

    // The limit is inclusive: 1000 dates load, 1001 do not.
    const auto thousand = DecodeKhl(AppendDateRecords(EncodeKhl(SettingsFileContent{}), 1000));
    ASSERT_TRUE(thousand);
    EXPECT_EQ(thousand->dates.size(), 1000u);
}

TEST(KhlFormat, DatesAreTakenAsTheFileHoldsThem)
{
    SettingsFileContent c;
    // Out of order and with one day twice: the reader must neither sort nor drop duplicates.
    c.dates = {TDateTime(EncodeDate(2009, 2, 12)), TDateTime(EncodeDate(2009, 2, 1)), TDateTime(EncodeDate(2009, 2, 12))};
    EXPECT_EQ(DecodeKhl(EncodeKhl(c))->dates, c.dates);
}

}  // namespace

#include "files/DateListFile.h"

#include <gtest/gtest.h>

#include <QDate>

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
    EXPECT_EQ(WriteDateList(dates, Slashes), QByteArray("2009/02/01\r\n2009/02/08\r\n"));
}

}  // namespace

// Any bytes through the date-list reader: no crash, at most 1000 whole days
// in 0001..9999, the import's list strictly ascending, and the same lines
// whether the text comes at once or in two pieces, as a file read does.
#include "FuzzChecks.h"
#include "files/DateListFile.h"
#include "files/TextLines.h"

#include <cstdint>

namespace {

QList<QByteArray> Lines(QByteArrayView bytes, qsizetype cut)
{
    QList<QByteArray> lines;
    LineSplitter splitter(256);
    const auto take = [&lines](QByteArrayView line) {
        lines << line.toByteArray();
        return true;
    };
    splitter.Feed(bytes.first(cut), take);
    splitter.Feed(bytes.sliced(cut), take);
    splitter.Finish(take);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const DateText dateText(QStringLiteral("M/d/yyyy"));
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DateListRead read = ReadDateList(bytes, dateText);
    Require(read.dates.size() <= std::size_t(MaxExcludedDates), "at most 1000 dates");
    Require(read.conversionErrors >= 0, "errors counted up");
    for (TDateTime date : read.dates) {
        Require(IsValidDateValue(date), "every date is a day in 0001..9999");
        Require(date == DayOf(date), "whole days");
    }
    const std::vector<TDateTime> sorted = SortedWithoutDuplicates(read.dates);
    for (std::size_t i = 1; i < sorted.size(); ++i) Require(sorted[i - 1] < sorted[i], "ascending, each day once");
    if (size > 0) Require(Lines(bytes, 0) == Lines(bytes, qsizetype(data[0] % size)), "pieces split lines alike");
    return 0;
}

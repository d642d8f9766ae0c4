// Any bytes through the date-list reader: no crash, at most 1000 whole days
// in 0001..9999, and the import's list strictly ascending.
#include "FuzzChecks.h"
#include "files/DateListFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const DateText dateText(QStringLiteral("yyyy/MM/dd"));
    const DateListRead read = ReadDateList(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), dateText);
    Require(read.dates.size() <= std::size_t(MaxExcludedDates), "at most 1000 dates");
    Require(read.conversionErrors >= 0, "errors counted up");
    for (TDateTime date : read.dates) {
        Require(IsValidDateValue(date), "every date is a day in 0001..9999");
        Require(date == DayOf(date), "whole days");
    }
    const std::vector<TDateTime> sorted = SortedWithoutDuplicates(read.dates);
    for (std::size_t i = 1; i < sorted.size(); ++i) Require(sorted[i - 1] < sorted[i], "ascending, each day once");
    return 0;
}

#include "DateListFile.h"

#include "TextLines.h"

#include <QStringList>

#include <algorithm>

DateListRead ReadDateList(QByteArrayView bytes, const DateText& dateText)
{
    DateListRead read;
    TextLines lines(bytes);
    while (!lines.AtEnd() && read.dates.size() < std::size_t(MaxExcludedDates)) {
        if (const auto date = dateText.Read(lines.Next()))
            read.dates.push_back(*date);
        else
            ++read.conversionErrors;
    }
    return read;
}

std::vector<TDateTime> SortedWithoutDuplicates(std::vector<TDateTime> dates)
{
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end(), [](TDateTime a, TDateTime b) { return DayOf(a) == DayOf(b); }),
                dates.end());
    return dates;
}

QByteArray WriteDateList(std::span<const TDateTime> dates, const DateText& dateText)
{
    QStringList lines;
    for (TDateTime date : dates) lines << dateText.Write(date);
    return JoinLines(lines);
}

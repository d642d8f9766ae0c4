#include "DateListFile.h"

#include "FileAccess.h"
#include "TextLines.h"

#include <QStringList>

#include <algorithm>

namespace {

// Longer lines are no date whatever follows; the rest of such a line is not kept.
constexpr qsizetype LongestLine = 256;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

QByteArrayView Trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && IsSpace(text.front())) text = text.sliced(1);
    while (!text.isEmpty() && IsSpace(text.back())) text.chop(1);
    return text;
}

QByteArrayView Unquoted(QByteArrayView line)
{
    line = Trimmed(line);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = Trimmed(line.sliced(1, line.size() - 2));
    return line;
}

// Takes one line; false once a date finds the list full.
bool Take(DateListRead& read, QByteArrayView line, const DateText& dateText)
{
    const QByteArrayView text = Unquoted(line);
    const auto date = dateText.MayBeDate(text) ? dateText.Read(QString::fromUtf8(text)) : std::nullopt;
    if (!date) {
        ++read.conversionErrors;
        return true;
    }
    if (read.dates.size() >= std::size_t(MaxExcludedDates)) {
        read.tooMany = true;
        return false;
    }
    read.dates.push_back(*date);
    return true;
}

}  // namespace

DateListRead ReadDateList(QByteArrayView bytes, const DateText& dateText)
{
    DateListRead read;
    LineSplitter lines(LongestLine);
    const auto take = [&](QByteArrayView line) { return Take(read, line, dateText); };
    if (lines.Feed(bytes, take)) lines.Finish(take);
    return read;
}

DateListFileRead ReadDateListFile(const QString& path, const DateText& dateText)
{
    DateListRead read;
    LineSplitter lines(LongestLine);
    const auto take = [&](QByteArrayView line) { return Take(read, line, dateText); };
    bool more = true;
    const auto failure = ReadFileInPieces(path, [&](QByteArrayView piece) { return more = lines.Feed(piece, take); });
    if (failure) return {std::nullopt, failure->error, ReadStatus::Unreadable};
    if (more) lines.Finish(take);
    const ReadStatus status = read.dates.empty() ? ReadStatus::Empty : read.tooMany ? ReadStatus::TooMany : ReadStatus::Read;
    return {std::move(read), QString(), status};
}

std::vector<TDateTime> SortedWithoutDuplicates(std::vector<TDateTime> dates)
{
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end(), [](TDateTime a, TDateTime b) { return DayOf(a) == DayOf(b); }),
                dates.end());
    return dates;
}

QByteArray WriteDateList(std::span<const TDateTime> dates)
{
    QStringList lines;
    for (TDateTime date : dates) lines << FileDateText(date);
    return JoinLines(lines);
}

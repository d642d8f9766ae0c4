/*
 * Writes and reads the text form of the settings. Reading is driven by the line number: pieces go
 * through the splitter to TakeLine, which fills the content line by line, and a single refused
 * line marks the reader broken for good. Finish must come after the last piece, since only then is
 * it known whether enough lines arrived.
 */
#include "KhgFormat.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString FirstLine = QStringLiteral("Zendaly File");
const QString SecondLine = QStringLiteral("100");

// A row line of ours holds digits and commas; spaces are forgiven. Anything
// else is a foreign file, such as a list of dates.
bool IsRowLine(const QString& line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char(' ');
    });
}

}  // namespace

QByteArray EncodeKhg(const SettingsFileContent& content)
{
    QStringList lines{FirstLine, SecondLine, FileDateText(content.periodDate)};
    for (int row = 1; row <= 7; ++row) {
        QStringList cells;
        for (int column = 1; column <= 7; ++column) cells << (content.flags(row, column) ? QStringLiteral("1") : QStringLiteral("0"));
        lines << cells.join(QLatin1Char(','));
    }
    for (TDateTime date : content.dates) lines << FileDateText(date);
    return JoinLines(lines);
}

bool KhgReader::TakeLine(QByteArrayView bytes)
{
    ++lineNumber_;
    if (bytes.size() > LongestKhgLine) return false;
    if (lineNumber_ <= 2) return true;
    const QString line = QString::fromUtf8(bytes);
    if (lineNumber_ == 3) {
        const auto period = dateText_.Read(line);
        if (!period) return false;
        content_.periodDate = *period;
        return true;
    }
    if (lineNumber_ <= 10) {
        if (!IsRowLine(line)) return false;
        const int row = lineNumber_ - 3;
        for (int column = 1; column <= 7; ++column) {
            // Column 1 stands at index 0 and column 7 at 12, with the commas between. The line
            // "0,1" clears column 1 and sets the other six, as a cell past the end counts as set.
            const qsizetype at = 2 * column - 2;
            content_.flags(row, column) = at >= line.size() || line[at] != QLatin1Char('0');
        }
        return true;
    }
    const auto date = dateText_.Read(line);
    if (!date || content_.dates.size() >= std::size_t(MaxExcludedDates)) return false;
    content_.dates.push_back(*date);
    return true;
}

bool KhgReader::Feed(QByteArrayView piece)
{
    if (!broken_) broken_ = !lines_.Feed(piece, [this](QByteArrayView line) { return TakeLine(line); });
    // A line too long is known before it ends; the rest need not be read.
    if (lines_.Pending() > LongestKhgLine) broken_ = true;
    return !broken_;
}

std::optional<SettingsFileContent> KhgReader::Finish()
{
    if (!broken_) broken_ = !lines_.Finish([this](QByteArrayView line) { return TakeLine(line); });
    // Exactly ten lines make a file with no excluded dates.
    if (broken_ || lineNumber_ < 10) return std::nullopt;
    // The content is moved out, so a reader serves one file only.
    return std::move(content_);
}

std::optional<SettingsFileContent> DecodeKhg(QByteArrayView bytes, const DateText& dateText)
{
    KhgReader reader(dateText);
    reader.Feed(bytes);
    return reader.Finish();
}

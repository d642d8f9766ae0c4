#include "KhgFormat.h"

#include "TextLines.h"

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

std::optional<SettingsFileContent> DecodeKhg(QByteArrayView bytes, const DateText& dateText)
{
    TextLines lines(bytes);
    lines.Next();
    lines.Next();

    SettingsFileContent content;
    const auto period = dateText.Read(lines.Next());
    if (!period) return std::nullopt;
    content.periodDate = *period;

    for (int row = 1; row <= 7; ++row) {
        if (lines.AtEnd()) return std::nullopt;
        const QString line = lines.Next();
        if (!IsRowLine(line)) return std::nullopt;
        for (int column = 1; column <= 7; ++column) {
            const qsizetype at = 2 * column - 2;
            content.flags(row, column) = at >= line.size() || line[at] != QLatin1Char('0');
        }
    }

    while (!lines.AtEnd()) {
        const auto date = dateText.Read(lines.Next());
        if (!date || content.dates.size() >= std::size_t(MaxExcludedDates)) return std::nullopt;
        content.dates.push_back(*date);
    }
    return content;
}

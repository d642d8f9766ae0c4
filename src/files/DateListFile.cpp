#include "DateListFile.h"

#include "FileAccess.h"
#include "TextLines.h"

#include "settings/Wording.h"

#include <QStringDecoder>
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

constexpr QByteArrayView Bom("\xEF\xBB\xBF");
// Longest text shown of a bad line.
constexpr qsizetype ShownCharacters = 40;

bool IsAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::uint8_t(c) < 0x80; });
}

// The lines of one list, in the encoding the whole file was found in.
// Shift_JIS never uses the bytes of CR, LF, space, tab or the double quote
// inside a character, so lines and their trimming part the same in both.
class ListReader {
public:
    ListReader(DateListRead& read, const DateText& dateText, bool utf8) : read_(read), dateText_(dateText), utf8_(utf8) {}

    // False once a date finds the list full.
    bool Take(QByteArrayView line)
    {
        ++number_;
        if (number_ == 1 && line.startsWith(Bom)) line = line.sliced(Bom.size());
        const QByteArrayView text = Unquoted(line);
        if (text.isEmpty()) return true;
        const bool first = !seenLine_;
        seenLine_ = true;
        std::optional<TDateTime> date;
        auto problem = DateText::TypedProblem::NotDate;
        // The quick test knows UTF-8 only: Shift_JIS puts letters in its characters.
        if ((!utf8_ && !IsAscii(text)) || dateText_.MayBeDate(text)) {
            bool decoded = false;
            const QString decodedText = Decode(text, decoded);
            const auto typed = decoded ? dateText_.ReadTyped(decodedText) : DateText::TypedProblem::NotDate;
            if (const TDateTime* found = std::get_if<TDateTime>(&typed))
                date = *found;
            else
                problem = std::get<DateText::TypedProblem>(typed);
        }
        if (!date) {
            if (first && IsHeader(line)) return true;
            Bad(problem, text);
            return true;
        }
        if (read_.dates.size() >= std::size_t(MaxExcludedDates)) {
            read_.tooMany = true;
            return false;
        }
        read_.dates.push_back(*date);
        return true;
    }

private:
    QString Decode(QByteArrayView text, bool& ok) const { return DecodeLine(text, utf8_, &ok); }

    // A header holds no digit, in either width.
    bool IsHeader(QByteArrayView line) const
    {
        const QString text = DecodeLine(line, utf8_);
        return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    }

    // The text as the user may see it, \xNN for bytes that are no text.
    QString Shown(QByteArrayView text) const
    {
        QString shown = DecodeLine(text, utf8_);
        if (shown.size() > ShownCharacters) shown = shown.first(ShownCharacters) + QStringLiteral("…");
        return EscapedText(shown);
    }

    void Bad(DateText::TypedProblem problem, QByteArrayView text)
    {
        ++read_.conversionErrors;
        if (read_.badLines.size() < std::size_t(NamedBadLines)) read_.badLines.push_back({number_, problem, Shown(text)});
    }

    DateListRead& read_;
    const DateText& dateText_;
    bool utf8_;
    int number_ = 0;
    bool seenLine_ = false;
};

bool IsUtf8(QByteArrayView bytes)
{
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = strict.decode(bytes);  // decoding happens on conversion
    return !strict.hasError();
}

}  // namespace

DateListRead ReadDateList(QByteArrayView bytes, const DateText& dateText)
{
    DateListRead read;
    ListReader reader(read, dateText, bytes.startsWith(Bom) || IsUtf8(bytes));
    LineSplitter lines(LongestLine);
    const auto take = [&](QByteArrayView line) { return reader.Take(line); };
    if (lines.Feed(bytes, take)) lines.Finish(take);
    return read;
}

DateListFileRead ReadDateListFile(const QString& path, const DateText& dateText)
{
    // A first pass tells the encoding, so that memory stays bounded by the
    // dates and one line.
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool first = true, bom = false;
    const auto sniffed = ReadFileInPieces(path, [&](QByteArrayView piece) {
        if (first) bom = piece.startsWith(Bom);
        first = false;
        const QString text = utf8.decode(piece);
        return !bom && !utf8.hasError();
    });
    if (sniffed) return {std::nullopt, sniffed->error, ReadStatus::Unreadable};

    DateListRead read;
    ListReader reader(read, dateText, bom || !utf8.hasError());
    LineSplitter lines(LongestLine);
    const auto take = [&](QByteArrayView line) { return reader.Take(line); };
    bool more = true;
    const auto failure = ReadFileInPieces(path, [&](QByteArrayView piece) { return more = lines.Feed(piece, take); });
    if (failure) return {std::nullopt, failure->error, ReadStatus::Unreadable};
    if (more) lines.Finish(take);
    const ReadStatus status = read.dates.empty() ? ReadStatus::Empty : read.tooMany ? ReadStatus::TooMany : ReadStatus::Read;
    return {std::move(read), QString(), status};
}

QString DateListImportWords(const DateListRead& read)
{
    const std::size_t imported = read.dates.empty() || read.tooMany ? 0 : SortedWithoutDuplicates(read.dates).size();
    QString words = read.dates.empty() ? Wording::NothingToImport
                    : read.tooMany     ? Wording::TooManyToImport()
                                       : Wording::ImportDone(int(imported), imported < read.dates.size(), read.conversionErrors);
    for (std::size_t i = 0; i < read.badLines.size() && i < std::size_t(Wording::NamedImportErrors); ++i) {
        const DateListBadLine& bad = read.badLines[i];
        words += QLatin1Char('\n') + Wording::ImportErrorLine(bad.line, Wording::DateProblem(bad.problem), bad.text);
    }
    if (read.conversionErrors > Wording::NamedImportErrors)
        words += QLatin1Char('\n') + Wording::MoreImportErrors(read.conversionErrors - Wording::NamedImportErrors);
    return words;
}

QString DateListImportWords(const DateListFileRead& file)
{
    if (!file.read) return ReadStatusWords(file.status);
    return DateListImportWords(*file.read);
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

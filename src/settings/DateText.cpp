/*
 * Reads and writes dates in a locale's format, in year-first shapes and in Japanese eras. The
 * constructor prepares the format once: as pieces for a fast numeric reader, as a lenient variant
 * for Qt's parser, and as a table of bytes for a cheap pre-check. Read tries the year-first shapes
 * and then the format; ReadTyped normalizes the text, goes through the same steps, falls back to
 * the era reader and says why a text failed. Days are serial numbers throughout, turned into QDate
 * only for Qt's own formatting and parsing.
 */
#include "DateText.h"

#include "calendar/JapaneseEra.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Serial 0 is 1899-12-30, so serial 2 gives Julian day 2415021, which is 1900-01-01.
constexpr qint64 JulianDayOfSerialZero = 2415019;
// Longer text is no date in any format a locale uses.
constexpr qsizetype LongestDateText = 64;

// Each run of y becomes yyyy, so yy/MM/dd turns into yyyy/MM/dd. NumericPieces relies on this, as
// it takes a year field of exactly four letters.
QString WithFourDigitYear(QString format)
{
    static const QRegularExpression years(QStringLiteral("y+"));
    return format.replace(years, QStringLiteral("yyyy"));
}

// The same format with single-letter day and month, which Qt reads with or
// without leading zeros.
QString WithoutLeadingZeros(QString format)
{
    // The look-around keeps longer runs whole: dd becomes d, but ddd and dddd are names of days
    // and must not be shortened.
    static const QRegularExpression days(QStringLiteral("(?<![d])dd(?!d)"));
    static const QRegularExpression months(QStringLiteral("(?<![M])MM(?!M)"));
    return format.replace(days, QStringLiteral("d")).replace(months, QStringLiteral("M"));
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads 1..2 digits at `at`, moving past them.
std::optional<int> TakeNumber(QStringView text, qsizetype& at, qsizetype least, qsizetype most)
{
    int value = 0;
    qsizetype digits = 0;
    // Stops after `most` digits and leaves the rest to the caller: of 20275 a year takes 2027, and
    // the 5 then fails as a separator. `at` has moved even when too few digits were found.
    while (at < text.size() && digits < most && IsDigit(text[at])) {
        value = value * 10 + (text[at].unicode() - '0');
        ++at;
        ++digits;
    }
    if (digits < least) return std::nullopt;
    return value;
}

// The year-first shapes every reader takes: yyyy/M/d, yyyy-M-d and
// yyyy年M月d日. `impossible` tells text of such a shape that names no day
// (2027/2/30) from text of another shape.
std::optional<TDateTime> ReadYearFirst(QStringView text, bool& impossible)
{
    impossible = false;
    qsizetype at = 0;
    const auto year = TakeNumber(text, at, 4, 4);
    if (!year || at >= text.size()) return std::nullopt;
    const QChar separator = text[at++];
    const bool kanji = separator == QChar(u'年');
    if (!kanji && separator != QLatin1Char('/') && separator != QLatin1Char('-')) return std::nullopt;
    const auto month = TakeNumber(text, at, 1, 2);
    // The second separator must match the first, so 2027/4-1 is refused, and 年 must be followed by
    // 月.
    if (!month || at >= text.size() || text[at++] != (kanji ? QChar(u'月') : separator)) return std::nullopt;
    const auto day = TakeNumber(text, at, 1, 2);
    if (!day) return std::nullopt;
    if (kanji && (at >= text.size() || text[at++] != QChar(u'日'))) return std::nullopt;
    if (at != text.size()) return std::nullopt;
    // Set only once the whole text has matched the shape, so trailing characters make it another
    // shape and not an impossible date. The year 0000 counts as impossible too.
    if (*year < 1 || !IsValidCivilDate(*year, *month, *day)) {
        impossible = true;
        return std::nullopt;
    }
    return TDateTime(EncodeDate(*year, *month, *day));
}

std::optional<TDateTime> ReadFileShape(QStringView text)
{
    bool impossible = false;
    return ReadYearFirst(text, impossible);
}

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The characters a format writes besides its numbers, quoted text included;
// letters too when it names days or months.
void MarkCharacters(std::array<bool, 256>& mayStand, const QString& format)
{
    // Three or more letters stand for a name, whose spelling depends on the locale, so all ASCII
    // letters and all non-ASCII bytes are then let through.
    static const QRegularExpression names(QStringLiteral("ddd|MMM"));
    const bool named = format.contains(names);
    for (int b = 0; b < 256; ++b) {
        const bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        if ((b >= '0' && b <= '9') || (named && (letter || b >= 0x80))) mayStand[std::size_t(b)] = true;
    }
    bool quoted = false;
    // Goes byte by byte, because MayBeDate tests UTF-8 bytes. Unquoted letters are field codes and
    // stay out, while quoted ones appear in the text itself: 'de' lets d and e through.
    for (char c : format.toUtf8()) {
        if (c == '\'') quoted = !quoted;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (quoted || !letter) mayStand[std::uint8_t(c)] = true;
    }
}

// The pieces of a format made of numbers and text, or nothing when it
// holds anything else (names of days or months, two-digit years).
std::vector<DateText::Piece> NumericPieces(const QString& format)
{
    using Piece = DateText::Piece;
    std::vector<Piece> pieces;
    const auto addText = [&pieces](QStringView text) {
        // Neighbouring text is joined into one piece, so a quoted word and the signs around it are
        // compared in one go.
        if (pieces.empty() || pieces.back().kind != Piece::Text) pieces.push_back({Piece::Text, QString()});
        pieces.back().text += text;
    };
    for (qsizetype at = 0; at < format.size();) {
        const QChar c = format[at];
        qsizetype run = 1;
        while (at + run < format.size() && format[at + run] == c) ++run;
        if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(QLatin1Char('\''), at + 1);
            if (end < 0) return {};
            // Two quotes in a row stand for one literal apostrophe; otherwise the text between the
            // quotes is taken without them.
            addText(end == at + 1 ? QStringView(u"'") : QStringView(format).sliced(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        if (c == QLatin1Char('d') && run <= 2) {
            pieces.push_back({Piece::Day, {}});
        } else if (c == QLatin1Char('M') && run <= 2) {
            pieces.push_back({Piece::Month, {}});
        } else if (c == QLatin1Char('y') && run == 4) {
            pieces.push_back({Piece::Year, {}});
        } else if (c.isLetter()) {
            // Any other letter is a field that the numeric reader cannot take. The empty result
            // sends Read to Qt's parser instead.
            return {};
        } else {
            addText(QStringView(format).sliced(at, run));
        }
        at += run;
    }
    // Each field must occur exactly once: a missing one would leave a zero in ReadNumeric, and a
    // repeated one would overwrite the earlier value.
    for (auto kind : {Piece::Day, Piece::Month, Piece::Year})
        if (std::count_if(pieces.begin(), pieces.end(), [kind](const Piece& p) { return p.kind == kind; }) != 1) return {};
    return pieces;
}

}  // namespace

QDate ToQDate(DaySerial day) { return QDate::fromJulianDay(day + JulianDayOfSerialZero); }

DaySerial FromQDate(const QDate& date) { return DaySerial(date.toJulianDay() - JulianDayOfSerialZero); }

QString FileDateText(TDateTime value)
{
    const CivilDate date = DecodeDate(DayOf(value));
    return QString::asprintf("%04d/%02d/%02d", date.year, date.month, date.day);
}

// The lenient format is built from format_, which works because the class declares format_ first;
// keep that order.
DateText::DateText(QString format)
    : format_(WithFourDigitYear(std::move(format))), lenientFormat_(WithoutLeadingZeros(format_))
{
    numeric_ = NumericPieces(format_);
    MarkCharacters(mayStand_, format_);
    // The shapes every reader takes besides the format: year first, in an
    // era, or in full-width characters.
    for (char c : {'/', '-', '.', ' ', '\t', 'M', 'T', 'S', 'H', 'R', 'm', 't', 's', 'h', 'r'}) mayStand_[std::uint8_t(c)] = true;
    // Kanji and full-width characters are made of bytes from 0x80 up in UTF-8, so none of these
    // can rule a text out.
    for (int b = 0x80; b < 0x100; ++b) mayStand_[std::size_t(b)] = true;
}

DateText DateText::ForLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C) return DateText(QStringLiteral("yyyy/MM/dd"));
    return DateText(locale.dateFormat(QLocale::ShortFormat));
}

DateText DateText::System() { return ForLocale(QLocale()); }

QString DateText::Write(TDateTime value) const
{
    if (eraDates_) {
        // A day without an era date gives no text here and falls through to the Western format.
        if (const auto text = EraDateText(DayOf(value))) return QString::fromStdString(*text);
    }
    return ToQDate(DayOf(value)).toString(format_);
}

DateText DateText::WithEraDates() const
{
    DateText eras = *this;
    eras.eraDates_ = true;
    return eras;
}

bool DateText::MayBeDate(QByteArrayView text) const
{
    if (text.isEmpty() || text.size() > LongestDateText) return false;
    return std::all_of(text.begin(), text.end(), [this](char c) { return mayStand_[std::uint8_t(c)]; });
}

std::optional<TDateTime> DateText::Read(QStringView text) const
{
    // A line cut at the line feed from a file with CR LF endings still carries its carriage
    // return.
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    if (const auto date = ReadFileShape(text)) return date;
    // With a numeric format this answer is final; Qt's slower parser is kept for formats with
    // names or other fields.
    if (!numeric_.empty()) return ReadNumeric(text);
    for (const QString& format : {format_, lenientFormat_}) {
        const QDate date = QDate::fromString(text.toString(), format);
        if (date.isValid() && date.year() >= 1 && date.year() <= 9999) return TDateTime(FromQDate(date));
    }
    return std::nullopt;
}

// As Qt reads the format with or without leading zeros, without its cost:
// a day or month of one or two digits, a year of four.
std::optional<TDateTime> DateText::ReadNumeric(QStringView text) const
{
    int year = 0, month = 0, day = 0;
    qsizetype at = 0;
    // Walks the text and the pieces side by side. Under d.M.yyyy, 1.4.2027 gives day 1, a dot,
    // month 4, a dot and year 2027, and must then be used up.
    for (const Piece& piece : numeric_) {
        if (piece.kind == Piece::Text) {
            if (!text.sliced(at).startsWith(piece.text)) return std::nullopt;
            at += piece.text.size();
            continue;
        }
        const auto number = piece.kind == Piece::Year ? TakeNumber(text, at, 4, 4) : TakeNumber(text, at, 1, 2);
        if (!number) return std::nullopt;
        (piece.kind == Piece::Year ? year : piece.kind == Piece::Month ? month : day) = *number;
    }
    if (at != text.size() || year < 1 || !IsValidCivilDate(year, month, day)) return std::nullopt;
    return TDateTime(EncodeDate(year, month, day));
}

std::variant<TDateTime, DateText::TypedProblem> DateText::ReadTyped(QStringView text) const
{
    // Caps the text at 256 UTF-16 units before the costlier normalization.
    if (text.size() > LongestDateText * 4) return TypedProblem::NotDate;
    // Full-width digits and signs (２０２７／４／１) read as their plain forms.
    const QString normal = IsAscii(text) ? QString() : text.toString().normalized(QString::NormalizationForm_KC);
    // `trimmed` only views the characters, so `normal` has to stay alive until the function
    // returns. ASCII text leaves it null and is read in place.
    const QStringView trimmed = (normal.isNull() ? text : QStringView(normal)).trimmed();
    bool impossible = false;
    if (const auto date = ReadYearFirst(trimmed, impossible)) return *date;
    // Ends here so that 2027/2/30 is reported as an impossible day and not merely as no date.
    if (impossible) return TypedProblem::ImpossibleDate;
    if (const auto date = Read(trimmed)) return *date;
    // An era date starts with its era's name or letter; text of digits and
    // signs alone is spared the era reader's cost.
    if (!trimmed.isEmpty() && trimmed.front().unicode() < 0x80 && !trimmed.front().isLetter()) return TypedProblem::NotDate;
    return ReadEra(trimmed);
}

std::variant<TDateTime, DateText::TypedProblem> DateText::ReadEra(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto era = ReadEraDate(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (const DaySerial* day = std::get_if<DaySerial>(&era)) return TDateTime(*day);
    switch (std::get<EraTextProblem>(era)) {
    case EraTextProblem::ImpossibleDate: return TypedProblem::ImpossibleDate;
    case EraTextProblem::OutsideEra: return TypedProblem::OutsideEra;
    case EraTextProblem::BeforeEraDates: return TypedProblem::BeforeEraDates;
    case EraTextProblem::NotEraText: break;
    }
    return TypedProblem::NotDate;
}

QString EraDateText(DaySerial day, const DateText& western) { return western.WithEraDates().Write(day); }

/*
 * Splits bytes into lines, decodes them and joins lines back into bytes. TextLines::Next takes its
 * text as UTF-8, while DecodeLine works on one line in a chosen encoding and reports whether all
 * of it decoded. JoinLines gives no bytes for an empty list.
 */
#include "TextLines.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

QString TextLines::Next()
{
    const qsizetype start = next_;
    while (next_ < bytes_.size() && bytes_[next_] != '\r' && bytes_[next_] != '\n') ++next_;
    const QString line = QString::fromUtf8(bytes_.sliced(start, next_ - start));
    if (next_ < bytes_.size()) {
        const bool carriageReturn = bytes_[next_] == '\r';
        ++next_;
        // CR LF is one line end; without this step its LF would come out as an extra empty line.
        if (carriageReturn && next_ < bytes_.size() && bytes_[next_] == '\n') ++next_;
    }
    return line;
}

QString DecodeLine(QByteArrayView bytes, bool utf8, bool* ok)
{
    // An empty line takes this path too: all_of holds for it, so ok becomes true.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return std::uint8_t(c) < 0x80; })) {
        if (ok) *ok = true;
        return QString::fromLatin1(bytes);
    }
    // A decoder of its own for each line: ICU's keeps a cut character past resetState().
    QStringDecoder decoder = utf8 ? QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
                                  : QStringDecoder("windows-31j", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    const bool clean = decoder.isValid() && !decoder.hasError();
    if (ok) *ok = clean;
    if (clean) return text;
    // Each character that decodes alone kept, each byte that does not as a stray byte.
    text.clear();
    for (qsizetype at = 0; at < bytes.size();) {
        const auto byte = std::uint8_t(bytes[at]);
        if (byte < 0x80) {
            text += QChar(byte);
            ++at;
            continue;
        }
        bool taken = false;
        // Tries one byte, then more, up to four (the longest UTF-8 character), and stops at the
        // first length that decodes without error.
        for (qsizetype length = 1; length <= 4 && at + length <= bytes.size() && !taken; ++length) {
            QStringDecoder one = utf8 ? QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
                                      : QStringDecoder("windows-31j", QStringDecoder::Flag::Stateless);
            const QString character = one.decode(bytes.sliced(at, length));
            if (!one.hasError() && !character.isEmpty()) {
                text += character;
                at += length;
                taken = true;
            }
        }
        // Byte 0x83 becomes U+DC83, a lone low surrogate, which keeps the byte's value readable;
        // decoding resumes at the next byte.
        if (!taken) text += QChar(char16_t(0xDC00 + byte));
        if (!taken) ++at;
    }
    return text;
}

QByteArray JoinLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) out += line.toUtf8() + "\r\n";
    return out;
}

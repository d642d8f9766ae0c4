/*
 * Walks the text one UTF-16 unit at a time and either copies the unit or writes a hex escape in
 * its place, so the result can be longer than the input.
 */
#include "EscapedText.h"

namespace {

bool IsDirectionMark(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString EscapedText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        // A file name's stray byte, kept as U+DC80..U+DCFF when it was decoded.
        const bool strayByte = c >= 0xDC80 && c <= 0xDCFF && (at == 0 || !text[at - 1].isHighSurrogate());
        // A lone U+DCE9 gives 0xDCE9 - 0xDC00 = 0xE9 and appears as \xe9; after a high surrogate
        // it is half of a character and is copied.
        if (strayByte)
            shown += QStringLiteral("\\x%1").arg(unsigned(c - 0xDC00), 2, 16, QLatin1Char('0'));
        else if (c < 0x20 || c == 0x7F)
            shown += QStringLiteral("\\x%1").arg(unsigned(c), 2, 16, QLatin1Char('0'));
        else if ((c >= 0x80 && c <= 0x9F) || IsDirectionMark(c))
            shown += QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
        else
            shown += QChar(c);
    }
    return shown;
}

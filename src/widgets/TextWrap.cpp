/*
 * Rebuilds a text with joiners between its characters, so that a line cannot break there.
 */
#include "TextWrap.h"

namespace {
constexpr char16_t NoBreakSpace = 0x00A0;
constexpr char16_t WordJoiner = 0x2060;
}

QString KeepTogether(const QString& text)
{
    QString kept;
    kept.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The two halves of a surrogate pair are one character, so no joiner may come between
        // them.
        if (i > 0 && !text[i - 1].isHighSurrogate()) kept += QChar(WordJoiner);
        kept += c == u' ' ? QChar(NoBreakSpace) : c;
    }
    return kept;
}

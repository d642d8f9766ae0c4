#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>

// Reads text line by line: a line ends at CR LF, at a lone LF or at a lone
// CR; reading beyond the last line gives empty lines.
class TextLines {
public:
    explicit TextLines(QByteArrayView bytes) : bytes_(bytes) {}

    bool AtEnd() const { return next_ >= bytes_.size(); }
    QString Next();

private:
    QByteArrayView bytes_;
    qsizetype next_ = 0;
};

// The same lines from text that comes in pieces, as a file is read. A line
// longer than `longestLine` comes out cut to longestLine + 1 bytes, so that
// memory stays bounded whatever the file holds.
class LineSplitter {
public:
    explicit LineSplitter(qsizetype longestLine) : longestLine_(longestLine) {}

    // Calls take(QByteArrayView) for each line that ends in `piece`; false as
    // soon as take returns false.
    template <class Take>
    bool Feed(QByteArrayView piece, Take&& take)
    {
        for (qsizetype at = 0; at < piece.size();) {
            if (afterCarriageReturn_ && piece[at] == '\n') ++at;
            afterCarriageReturn_ = false;
            qsizetype end = at;
            while (end < piece.size() && piece[end] != '\r' && piece[end] != '\n') ++end;
            if (end == piece.size()) {
                Keep(piece.sliced(at));
                return true;
            }
            afterCarriageReturn_ = piece[end] == '\r';
            const QByteArrayView tail = piece.sliced(at, end - at);
            at = end + 1;
            if (line_.isEmpty()) {
                if (!take(tail.first(std::min(tail.size(), longestLine_ + 1)))) return false;
                continue;
            }
            Keep(tail);
            const bool more = take(QByteArrayView(line_));
            line_.clear();
            if (!more) return false;
        }
        return true;
    }

    // The last line, when the text does not end with a line end.
    template <class Take>
    bool Finish(Take&& take)
    {
        if (line_.isEmpty()) return true;
        const bool more = take(QByteArrayView(line_));
        line_.clear();
        return more;
    }

    // Bytes kept of a line that has not ended yet (at most longestLine + 1).
    qsizetype Pending() const { return line_.size(); }

private:
    void Keep(QByteArrayView part)
    {
        const qsizetype room = std::max<qsizetype>(0, longestLine_ + 1 - line_.size());
        line_.append(part.first(std::min(part.size(), room)));
    }

    qsizetype longestLine_;
    QByteArray line_;
    bool afterCarriageReturn_ = false;
};

// A line of a file in UTF-8 or Shift_JIS (code page 932), as spreadsheets
// write them; bytes that are no text in that encoding are kept as stray
// bytes (U+DC80..U+DCFF), which EscapedText shows as \xNN. `ok` tells
// whether every byte was text.
QString DecodeLine(QByteArrayView bytes, bool utf8, bool* ok = nullptr);

// Lines written with CR LF, the last one too.
QByteArray JoinLines(const QStringList& lines);

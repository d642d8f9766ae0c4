#include "TextLines.h"

#include <QStringList>

QString TextLines::Next()
{
    const qsizetype start = next_;
    while (next_ < bytes_.size() && bytes_[next_] != '\r' && bytes_[next_] != '\n') ++next_;
    const QString line = QString::fromUtf8(bytes_.sliced(start, next_ - start));
    if (next_ < bytes_.size()) {
        const bool carriageReturn = bytes_[next_] == '\r';
        ++next_;
        if (carriageReturn && next_ < bytes_.size() && bytes_[next_] == '\n') ++next_;
    }
    return line;
}

QByteArray JoinLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) out += line.toUtf8() + "\r\n";
    return out;
}

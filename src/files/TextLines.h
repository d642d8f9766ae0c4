#pragma once

#include <QByteArrayView>
#include <QString>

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

// Lines written with CR LF, the last one too.
QByteArray JoinLines(const QStringList& lines);

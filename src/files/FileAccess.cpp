#include "FileAccess.h"

#include <QFile>
#include <QSaveFile>

FileRead ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {std::nullopt, file.errorString()};
    if (file.size() > LargestReadableFile) return {std::nullopt, QStringLiteral("file too large")};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {std::nullopt, file.errorString()};
    return {std::move(bytes), QString()};
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

QString FileExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return dot > separator ? name.mid(dot) : QString();
}

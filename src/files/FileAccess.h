#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Whole-file reads and writes. A write goes to a temporary file beside the
// target that replaces it only when complete, so a failed save leaves the
// previous file whole.
struct FileRead {
    std::optional<QByteArray> bytes;  // nothing when the file could not be read
    QString error;                    // the system's reason
};

// Files larger than a settings file or date list could ever be are not read.
inline constexpr qint64 LargestReadableFile = 64 * 1024 * 1024;

FileRead ReadWholeFile(const QString& path);
// The system's reason when it fails, nothing on success.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

// The part of a name from its last dot on, when that dot stands after the
// last path separator; otherwise empty.
QString FileExtension(const QString& name);

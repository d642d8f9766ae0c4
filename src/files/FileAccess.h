#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Reading and writing whole files. Only regular files are read or replaced
// (a symbolic link to one is followed and stays a link); a read never waits
// on a pipe or device and never takes more than LargestReadableFile bytes.
// A write goes to a temporary file beside the target, checked byte by byte
// and synced to the disk, that replaces the target only when complete: a
// failed save leaves the previous file whole and no temporary file behind.
// The temporary name is short (".zendaly-" and 21 characters), so any name
// the file system allows can be saved, and tied to the target, so that a
// successful save removes what killed saves of the same file left there
// (files untouched for a minute that no live save holds).
// Failures come with their reason in the user's words.

// Files larger than a settings file or date list could ever be are not read.
inline constexpr qint64 LargestReadableFile = 64 * 1024 * 1024;

struct FileRead {
    std::optional<QByteArray> bytes;  // nothing when the file could not be read
    QString error;                    // why not
    bool missing = false;             // no file of that name
};

FileRead ReadWholeFile(const QString& path);

// Hands the file to `take` piece by piece until it ends or `take` returns
// false. Nothing on success, otherwise why it failed.
struct FileFailure {
    QString error;
    bool missing = false;
};
std::optional<FileFailure> ReadFileInPieces(const QString& path, const std::function<bool(QByteArrayView)>& take);

// A file read as a stream by its caller, as batch input is: pipes and
// FIFOs too, waited on, and of any size; a folder is refused. The open
// descriptor, or -1 with `failure` set.
int OpenStream(const QString& path, FileFailure& failure);

// Why it failed, nothing on success.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

// The reason for an errno value in the user's words.
QString ReasonForError(int error);

// File names are bytes: a name that is not valid UTF-8 keeps each stray byte
// as a lone surrogate (U+DC80..U+DCFF) so that it is written back unchanged.
QString DecodeFileName(const QByteArray& name);
QByteArray EncodeFileName(const QString& name);

// The part of a name from its last dot on, when that dot stands after the
// last path separator; otherwise empty.
QString FileExtension(const QString& name);

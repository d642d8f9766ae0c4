// Reading and replacing whole files through the Windows API, with file names
// in UTF-16 as Windows gives them. The promises of FileAccess.h hold here
// too: only regular files, never more than LargestReadableFile, and a save
// that replaces the target only once its temporary file is complete and on
// the disk (ReplaceFileW keeps the target's attributes and permissions).
#ifdef _WIN32

#include "FileAccess.h"

#include "settings/Wording.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

std::wstring Native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The errno that ReasonForError words for a Windows error code.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    default: return EIO;
    }
}

QString Reason(DWORD error) { return ReasonForError(ErrnoOf(error)); }

QString TooLarge() { return Wording::TooLarge(LargestReadableFile / (1024 * 1024)); }

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE handle)
    {
        Close();
        handle_ = handle;
    }
    void Close()
    {
        if (Valid()) ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    }

private:
    HANDLE handle_;
};

// Temporary files are named as on the other systems, ".zendaly-HASH-RANDOM"
// beside the target; one that a live save holds open cannot be deleted.
constexpr char TemporaryPrefix[] = ".zendaly-";
constexpr int HashLength = 12;
constexpr int RandomLength = 8;
constexpr qint64 StaleAfterSeconds = 60;

QString TemporaryStem(const QFileInfo& target)
{
    const QByteArray hash =
        QCryptographicHash::hash(target.fileName().toUtf8(), QCryptographicHash::Sha1).toHex().left(HashLength);
    return QLatin1String(TemporaryPrefix) + QString::fromLatin1(hash) + QLatin1Char('-');
}

QString RandomPart()
{
    static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString random;
    for (int i = 0; i < RandomLength; ++i) random += QLatin1Char(Digits[QRandomGenerator::global()->bounded(36)]);
    return random;
}

void RemoveStaleTemporaries(const QFileInfo& target)
{
    const QString stem = TemporaryStem(target);
    const QDir folder = target.absoluteDir();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto names = folder.entryInfoList({stem + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& candidate : names) {
        if (candidate.fileName().size() != stem.size() + RandomLength || candidate.isSymLink()) continue;
        if (candidate.lastModified().secsTo(now) < StaleAfterSeconds) continue;
        ::DeleteFileW(Native(candidate.absoluteFilePath()).c_str());  // refused while a save holds it
    }
}

// What is at `name`, opened without access (for a look) or for reading.
// Folders open too (FILE_FLAG_BACKUP_SEMANTICS), so that they are told apart.
HANDLE OpenExisting(const std::wstring& name, DWORD access)
{
    return ::CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Why an open file is no regular file, or nothing.
std::optional<QString> NotARegularFile(HANDLE file, BY_HANDLE_FILE_INFORMATION& info)
{
    if (::GetFileType(file) != FILE_TYPE_DISK) return Wording::NotARegularFile;  // a device, a pipe
    if (!::GetFileInformationByHandle(file, &info)) return Reason(::GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Wording::IsAFolder;
    return std::nullopt;
}

}  // namespace

std::optional<FileFailure> ReadFileInPieces(const QString& path, const std::function<bool(QByteArrayView)>& take)
{
    Handle file(OpenExisting(Native(path), GENERIC_READ));
    if (!file.Valid()) {
        const DWORD error = ::GetLastError();
        return FileFailure{Reason(error), ErrnoOf(error) == ENOENT};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (const auto refused = NotARegularFile(file.Get(), info)) return FileFailure{*refused};
    if ((qint64(info.nFileSizeHigh) << 32 | info.nFileSizeLow) > LargestReadableFile) return FileFailure{TooLarge()};
    char piece[64 * 1024];
    for (qint64 total = 0;;) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), piece, sizeof piece, &got, nullptr)) return FileFailure{Reason(::GetLastError())};
        if (got == 0) return std::nullopt;
        total += got;
        if (total > LargestReadableFile) return FileFailure{TooLarge()};
        if (!take(QByteArrayView(piece, got))) return std::nullopt;
    }
}

int OpenStream(const QString& path, FileFailure& failure)
{
    // Pipes and devices are read as they come; only a folder is refused.
    HANDLE file = OpenExisting(Native(path), GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        failure = FileFailure{Reason(error), ErrnoOf(error) == ENOENT};
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(file);
        failure = FileFailure{Wording::IsAFolder};
        return -1;
    }
    // The descriptor owns the handle from here on.
    const int fd = ::_open_osfhandle(intptr_t(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(file);
        failure = FileFailure{ReasonForError(EMFILE)};
    }
    return fd;
}

FileRead ReadWholeFile(const QString& path)
{
    QByteArray bytes;
    const auto failure = ReadFileInPieces(path, [&bytes](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    if (failure) return {std::nullopt, failure->error, failure->missing};
    return {std::move(bytes), QString()};
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    return WriteFileInPieces(path, [&bytes](const PieceSink& write) { return write(bytes); });
}

std::optional<QString> WriteFileInPieces(const QString& path, const std::function<bool(const PieceSink&)>& produce)
{
    const QFileInfo target(path);
    const std::wstring targetName = Native(target.absoluteFilePath());
    bool exists = false;
    DWORD attributes = 0;
    {
        Handle existing(OpenExisting(targetName, 0));
        if (existing.Valid()) {
            BY_HANDLE_FILE_INFORMATION info{};
            if (const auto refused = NotARegularFile(existing.Get(), info)) return *refused;
            if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return ReasonForError(EACCES);
            exists = true;
            attributes = info.dwFileAttributes;
        } else if (const DWORD error = ::GetLastError(); ErrnoOf(error) != ENOENT || !target.absoluteDir().exists()) {
            return Reason(error);
        }
    }

    const QString stem = target.absoluteDir().filePath(TemporaryStem(target));
    std::wstring temporary;
    Handle file(INVALID_HANDLE_VALUE);
    for (int attempt = 0; attempt < 100 && !file.Valid(); ++attempt) {
        temporary = Native(stem + RandomPart());
        // Shared for reading only: no one deletes it while the save runs.
        file.Reset(::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid() && ::GetLastError() != ERROR_FILE_EXISTS) return Reason(::GetLastError());
    }
    if (!file.Valid()) return Reason(ERROR_FILE_EXISTS);
    const auto fail = [&](DWORD error) {
        file.Close();
        ::DeleteFileW(temporary.c_str());
        return std::optional<QString>(Reason(error));
    };
    DWORD writeError = ERROR_SUCCESS;
    const PieceSink write = [&](QByteArrayView piece) {
        for (qsizetype done = 0; writeError == ERROR_SUCCESS && done < piece.size();) {
            const DWORD chunk = DWORD(std::min<qsizetype>(piece.size() - done, 1 << 20));
            DWORD written = 0;
            if (!::WriteFile(file.Get(), piece.data() + done, chunk, &written, nullptr))
                writeError = ::GetLastError();
            else if (written == 0)
                writeError = ERROR_WRITE_FAULT;
            done += written;
        }
        return writeError == ERROR_SUCCESS;
    };
    if (!produce(write)) return fail(writeError != ERROR_SUCCESS ? writeError : ERROR_WRITE_FAULT);
    if (!::FlushFileBuffers(file.Get())) return fail(::GetLastError());
    file.Close();
    // ReplaceFileW keeps what the user set on the existing file (attributes,
    // permissions); a new file is simply renamed into place.
    const bool replaced =
        exists ? ::ReplaceFileW(targetName.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                nullptr, nullptr)
               : ::MoveFileExW(temporary.c_str(), targetName.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return Reason(error);
    }
    // ReplaceFileW should keep them, but not every implementation does (Wine).
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes & Kept) ::SetFileAttributesW(targetName.c_str(), (attributes & Kept) | FILE_ATTRIBUTE_ARCHIVE);
    RemoveStaleTemporaries(target);
    return std::nullopt;
}

#endif  // _WIN32

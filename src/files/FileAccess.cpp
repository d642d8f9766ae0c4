#include "FileAccess.h"

#include "settings/Wording.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#ifndef _WIN32  // FileAccessWindows.cpp reads and writes there
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <utility>
#include <variant>

QString ReasonForError(int error)
{
    switch (error) {
    case ENOENT: return Wording::NoSuchFile;
    case EACCES:
    case EPERM: return Wording::AccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Wording::DiskFull;
    case EFBIG: return Wording::FileSizeLimit;
    case EROFS: return Wording::ReadOnlyFileSystem;
    case EISDIR: return Wording::IsAFolder;
    case ENOTDIR: return Wording::NotAFolder;
    case ELOOP: return Wording::SymlinkLoop;
    case ENAMETOOLONG: return Wording::NameTooLong;
    case EAGAIN: return Wording::WouldBlock;
    case EPIPE: return Wording::ClosedPipe;
    default: return Wording::IoError(QString::fromLocal8Bit(std::strerror(error)));
    }
}

#ifndef _WIN32
namespace {

QString TooLarge() { return Wording::TooLarge(LargestReadableFile / (1024 * 1024)); }

// Closes on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// Opening without O_NONBLOCK would wait on a FIFO until a writer comes.
std::optional<FileFailure> OpenForReading(const QString& path, int& fd)
{
    fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return FileFailure{ReasonForError(errno), errno == ENOENT};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return FileFailure{ReasonForError(errno)};
    if (S_ISDIR(status.st_mode)) return FileFailure{Wording::IsAFolder};
    if (!S_ISREG(status.st_mode)) return FileFailure{Wording::NotARegularFile};
    if (status.st_size > LargestReadableFile) return FileFailure{TooLarge()};
    return std::nullopt;
}

bool WriteAll(int fd, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

struct Target {
    QByteArray path;  // the file itself, through any symbolic links
    std::optional<struct stat> existing;
};

std::variant<Target, QString> FindTarget(const QString& name)
{
    Target target{EncodeFileName(name), std::nullopt};
    struct stat status {};
    if (::stat(target.path.constData(), &status) != 0) {
        if (errno != ENOENT) return ReasonForError(errno);
        struct stat link {};
        if (::lstat(target.path.constData(), &link) == 0) return Wording::NotARegularFile;  // a dangling link
        return target;
    }
    if (!S_ISREG(status.st_mode)) return S_ISDIR(status.st_mode) ? Wording::IsAFolder : Wording::NotARegularFile;
    char resolved[PATH_MAX];
    if (!::realpath(target.path.constData(), resolved)) return ReasonForError(errno);
    if (::access(resolved, W_OK) != 0) return ReasonForError(errno);
    target.path = resolved;
    target.existing = status;
    return target;
}

// Temporary files are named ".zendaly-HASH-RANDOM" beside the target: short,
// so that a target whose name is near the 255-byte limit can still be saved,
// and tied to the target by HASH, so that a later save of the same file can
// find what a killed save of it left behind.
constexpr char TemporaryPrefix[] = ".zendaly-";
constexpr int HashLength = 12;    // hex digits of the target's name hash
constexpr int RandomLength = 8;   // base-36 digits
constexpr qint64 StaleAfterSeconds = 60;

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray() : path.left(slash + 1);
}

QByteArray TemporaryStem(const QByteArray& target)
{
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    const QByteArray hash = QCryptographicHash::hash(base, QCryptographicHash::Sha1).toHex().left(HashLength);
    return TemporaryPrefix + hash + '-';
}

QByteArray RandomPart()
{
    static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QByteArray random(RandomLength, '0');
    for (char& c : random) c = Digits[QRandomGenerator::global()->bounded(36)];
    return random;
}

bool IsRandomPart(QByteArrayView text)
{
    return text.size() == RandomLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// A new file beside the target, created only by us, and locked for as long
// as it is open (see RemoveStaleTemporaries).
int CreateTemporary(const QByteArray& target, QByteArray& name, mode_t mode)
{
    const QByteArray stem = FolderOf(target) + TemporaryStem(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + RandomPart();
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Where the file system has no locks the save still goes ahead;
            // its temporary file is then never taken for a stale one.
            ::flock(fd, LOCK_EX | LOCK_NB);
        }
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Removes the temporary files that earlier saves of this same target left
// when they were killed. A candidate must carry the target's stem and the
// random part's exact shape, be a regular file (not a link), have been
// untouched for a minute, and take our exclusive lock. A save in progress
// holds that lock from the moment its temporary file exists until after it
// has been renamed onto the target, and a lock dies with its process, so a
// lock we get belongs to no live save. The lock is taken on what we opened;
// the name is removed only if it still names that same file, and the file
// of a save that is over no longer has a temporary name at all.
void RemoveStaleTemporaries(const QByteArray& target)
{
    const QByteArray folder = FolderOf(target);
    const QByteArray stem = TemporaryStem(target);
    DIR* listing = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!listing) return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(stem) || !IsRandomPart(name.sliced(stem.size()))) continue;
        const QByteArray path = folder + name.toByteArray();
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        Descriptor file(fd);
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || now - opened.st_mtime < StaleAfterSeconds) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;
        if (::lstat(path.constData(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) continue;
        ::unlink(path.constData());
    }
    ::closedir(listing);
}

void SyncFolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<FileFailure> ReadFileInPieces(const QString& path, const std::function<bool(QByteArrayView)>& take)
{
    int fd = -1;
    const auto refused = OpenForReading(path, fd);
    Descriptor file(fd);
    if (refused) return refused;
    char piece[64 * 1024];
    for (qint64 total = 0;;) {
        const ssize_t got = ::read(file.Get(), piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return FileFailure{ReasonForError(errno)};
        if (got == 0) return std::nullopt;
        total += got;
        if (total > LargestReadableFile) return FileFailure{TooLarge()};
        if (!take(QByteArrayView(piece, got))) return std::nullopt;
    }
}

int OpenStream(const QString& path, FileFailure& failure)
{
    const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        failure = FileFailure{ReasonForError(errno), errno == ENOENT};
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        failure = FileFailure{S_ISDIR(status.st_mode) ? Wording::IsAFolder : ReasonForError(errno)};
        ::close(fd);
        return -1;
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
    auto found = FindTarget(path);
    if (auto* refused = std::get_if<QString>(&found)) return *refused;
    const Target& target = std::get<Target>(found);

    QByteArray temporary;
    Descriptor file(CreateTemporary(target.path, temporary, target.existing ? 0600 : 0666));
    if (file.Get() < 0) return ReasonForError(errno);
    const auto fail = [&temporary](int error) {
        ::unlink(temporary.constData());
        return std::optional<QString>(ReasonForError(error));
    };
    if (target.existing) {
        // Keep what the user set on the file: its permissions, and its owner where we may.
        [[maybe_unused]] const int owned = ::fchown(file.Get(), target.existing->st_uid, target.existing->st_gid);
        if (::fchmod(file.Get(), target.existing->st_mode & 07777) != 0) return fail(errno);
    }
    // The file stays open, and so locked, until it has its final name.
    int writeError = 0;
    const PieceSink write = [&](QByteArrayView piece) {
        if (writeError == 0 && !WriteAll(file.Get(), piece)) writeError = errno;
        return writeError == 0;
    };
    if (!produce(write)) return fail(writeError != 0 ? writeError : EIO);
    if (::fsync(file.Get()) != 0) return fail(errno);
    if (::rename(temporary.constData(), target.path.constData()) != 0) return fail(errno);
    file.Close();  // its bytes are on the disk already (fsync)
    SyncFolderOf(target.path);
    RemoveStaleTemporaries(target.path);
    return std::nullopt;
}
#endif  // _WIN32

QString DecodeFileName(const QByteArray& name)
{
    QString text = QString::fromUtf8(name);
    if (text.toUtf8() == name) return text;
    text.clear();
    for (qsizetype at = 0; at < name.size();) {
        // The longest valid UTF-8 run from here, then one stray byte.
        qsizetype end = at;
        while (end < name.size()) {
            const auto lead = std::uint8_t(name[end]);
            const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
            if (length == 0 || end + length > name.size()) break;
            QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString one = strict(name.mid(end, length));
            if (strict.hasError() || one.contains(QChar::ReplacementCharacter)) break;
            end += length;
        }
        text += QString::fromUtf8(name.mid(at, end - at));
        if (end < name.size()) text += QChar(0xDC00 + std::uint8_t(name[end]));
        at = end + (end < name.size() ? 1 : 0);
    }
    return text;
}

QByteArray EncodeFileName(const QString& name)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= name.size(); ++at) {
        const bool stray = at < name.size() && name[at].unicode() >= 0xDC80 && name[at].unicode() <= 0xDCFF &&
                           (at == 0 || !name[at - 1].isHighSurrogate());
        if (at < name.size() && !stray) continue;
        bytes += name.mid(from, at - from).toUtf8();
        if (stray) bytes += char(name[at].unicode() - 0xDC00);
        from = at + 1;
    }
    return bytes;
}

QString FileExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return dot > separator ? name.mid(dot) : QString();
}

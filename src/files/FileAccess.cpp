#include "FileAccess.h"

#include "settings/Wording.h"

#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <variant>

QString ReasonForError(int error)
{
    switch (error) {
    case ENOENT: return Wording::NoSuchFile;
    case EACCES:
    case EPERM: return Wording::AccessDenied;
    case ENOSPC:
    case EDQUOT: return Wording::DiskFull;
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

bool WriteAll(int fd, const QByteArray& bytes)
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

// A new file beside the target, created only by us.
int CreateTemporary(const QByteArray& target, QByteArray& name, mode_t mode)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + '.' + base + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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
    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || !file.Close()) return fail(errno);
    if (::rename(temporary.constData(), target.path.constData()) != 0) return fail(errno);
    SyncFolderOf(target.path);
    return std::nullopt;
}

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

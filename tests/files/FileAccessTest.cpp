/*
 * Exercises whole-file saving and reading against a real file system: full disks, links, FIFOs,
 * permissions, odd names and saves that were killed. WriteWholeFile returns nothing on success and
 * otherwise the reason in the user's words; ReadWholeFile returns the bytes, or an error and
 * whether the file was missing. Where a save has to fail or die half way, a forked child lowers
 * its own file-size limit, and the parent then looks at what is left in the scratch folder.
 * Listing that folder is how the tests notice temporary files.
 */
#include "files/FileAccess.h"
#include "files/KhlFormat.h"
#include "files/SettingsFile.h"
#include "settings/Wording.h"
#include "support/ScratchFolder.h"
#include "support/QtPrinters.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileAccessTest : public ScratchFolderTest {
protected:
    // Hidden is needed because the temporary files start with a dot, and System because Qt lists
    // FIFOs and broken links only with it. The names come sorted.
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }
    // Returns the type bits together with the permissions, so callers use S_ISLNK or S_ISFIFO, or
    // mask with 07777. With `followLinks` false it describes the link itself and not its target.
    static mode_t ModeOf(const QString& path, bool followLinks = true)
    {
        struct stat status {};
        const QByteArray name = EncodeFileName(path);
        EXPECT_EQ(followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status), 0);
        return status.st_mode;
    }
};

// The file-size limit stands for a full disk: the write fails part way.
// Before, the buffered bytes were lost inside the commit, the old file was
// replaced by a cut one and the save reported success.
TEST_F(FileAccessTest, ASaveThatRunsOutOfRoomFailsAndKeepsTheOldFile)
{
    const QByteArray old = EncodeKhl({});
    const QString target = Write("settings.khl", old);
    const QByteArray large = EncodeKhl(SettingsFileContent::Of(MakeSettings({}, false, DaysFrom(EncodeDate(2009, 1, 1), 1000)), 0));
    // The new content must be larger than the child's limit of 8192 bytes, or the save would
    // simply succeed.
    ASSERT_GT(large.size(), 8192);

    // The limit is set in a child because it holds for the whole process, and a lowered hard limit
    // cannot be raised again without privilege; later tests would fail under it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills the process that exceeds the limit. Ignored, it lets write()
        // fail with EFBIG, which is the error the save has to report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child hands its result over as an exit code and leaves through _exit, so that it
        // neither runs the parent's exit handlers nor returns into the test framework.
        const auto failure = WriteWholeFile(target, large);
        ::_exit(!failure ? 1 : *failure == Wording::FileSizeLimit ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit; a child ended by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: another reason";
    EXPECT_EQ(Bytes(target), old);
    EXPECT_EQ(Entries(), QStringList{"settings.khl"}) << "no temporary file is left";
}

TEST_F(FileAccessTest, RefusesToReplaceWhatIsNoRegularFile)
{
    const QString fifo = Path("fifo.khl");
    ASSERT_EQ(::mkfifo(EncodeFileName(fifo).constData(), 0600), 0);
    // The link points to its own name, so resolving it never ends and the system gives up with
    // ELOOP.
    const QString loop = Path("loop.khl");
    ASSERT_EQ(::symlink("loop.khl", EncodeFileName(loop).constData()), 0);
    const QString dangling = Path("dangling.khl");
    ASSERT_EQ(::symlink("nowhere/x.khl", EncodeFileName(dangling).constData()), 0);
    const QString longName = Path(QString(300, 'a'));
    struct Row { const char* name; QString path; QString reason; };
    // The dangling link is refused, although a plain name that does not exist yet is created by a
    // save. The name of 300 characters exceeds the usual limit of 255 bytes, and the last path
    // uses a regular file as if it were a folder.
    const Row rows[] = {
        {"a FIFO", fifo, Wording::NotARegularFile},
        {"a symlink loop", loop, Wording::SymlinkLoop},
        {"a link to nothing", dangling, Wording::NotARegularFile},
        {"a folder", dir.path(), Wording::IsAFolder},
        {"a name too long", longName, Wording::NameTooLong},
        {"below a file", Write("file", "x") + "/inner.khl", Wording::NotAFolder},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(WriteWholeFile(r.path, "new"), std::optional<QString>(r.reason)) << r.name;
        EXPECT_EQ(ReadWholeFile(r.path).bytes, std::nullopt) << r.name;
    }
    // Still a FIFO after the attempt: the refusal came before anything was put in its place.
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(ReadWholeFile(loop).error, Wording::SymlinkLoop);
    EXPECT_EQ(ReadWholeFile(longName).error, Wording::NameTooLong);
    // `missing` is kept for a name that does not exist; a loop is an error of another kind.
    EXPECT_FALSE(ReadWholeFile(loop).missing);
    EXPECT_TRUE(ReadWholeFile(Path("none")).missing);
}

TEST_F(FileAccessTest, ALinkToARegularFileIsFollowedAndStaysALink)
{
    const QString real = Write("real.khl", "old");
    const QString link = Path("link.khl");
    ASSERT_EQ(::symlink("real.khl", EncodeFileName(link).constData()), 0);
    ASSERT_EQ(WriteWholeFile(link, "new"), std::nullopt);
    // Renaming a new file onto the link's own name would turn the link into a regular file and
    // leave real.khl with the old bytes.
    EXPECT_TRUE(S_ISLNK(ModeOf(link, false)));
    EXPECT_EQ(Bytes(real), "new");
    EXPECT_EQ(Entries(), (QStringList{"link.khl", "real.khl"}));
}

// A save keeps what the user set on the file; a read-only file stays read-only
// even when the one saving may write it anyway.
TEST_F(FileAccessTest, ASaveKeepsThePermissionBits)
{
    for (mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0755)}) {
        // The mode is written in octal, so 0640 gives mode-640.khl. The chmod comes after the file
        // is created, so the umask has no say in the result.
        const QString target = Write(QStringLiteral("mode-%1.khl").arg(mode, 0, 8), "old");
        ASSERT_EQ(::chmod(EncodeFileName(target).constData(), mode), 0);
        ASSERT_EQ(WriteWholeFile(target, "new"), std::nullopt);
        EXPECT_EQ(ModeOf(target) & 07777, mode);
        EXPECT_EQ(Bytes(target), "new");
    }
    const QString readOnly = Write("read-only.khl", "old");
    ASSERT_EQ(::chmod(EncodeFileName(readOnly).constData(), 0444), 0);
    const auto failure = WriteWholeFile(readOnly, "new");
    // Root passes the permission check, so its save succeeds; for others it is refused. The mode
    // must be 0444 afterwards either way.
    if (::geteuid() == 0)
        EXPECT_EQ(failure, std::nullopt);
    else
        EXPECT_EQ(failure, std::optional<QString>(Wording::AccessDenied));
    EXPECT_EQ(ModeOf(readOnly) & 07777, mode_t(0444));
}

TEST_F(FileAccessTest, NamesThatAreNoUtf8KeepTheirBytes)
{
    // After two valid names come a stray byte, an encoded surrogate, a character cut short and an
    // overlong form, none of which is valid UTF-8. The literal is split after \xff because the b
    // would otherwise be read as another hex digit.
    const QByteArray names[] = {"plain.khl", "\xe6\x97\xa5.khl", "a\xff" "b.khl", "\xed\xa0\x80.khl", "\xe6\x97.khl",
                                "\xc0\xaf.khl"};
    for (const QByteArray& name : names) {
        EXPECT_EQ(EncodeFileName(DecodeFileName(name)), name) << name.toHex().constData();
        const QString path = DecodeFileName(QFile::encodeName(dir.path()) + '/' + name);
        ASSERT_EQ(WriteWholeFile(path, "bytes"), std::nullopt) << name.toHex().constData();
        struct stat status {};
        // Asks the system with the raw bytes instead of EncodeFileName, so two conversions that
        // are wrong in the same way cannot hide each other.
        EXPECT_EQ(::stat((QFile::encodeName(dir.path()) + '/' + name).constData(), &status), 0) << name.toHex().constData();
        EXPECT_EQ(ReadWholeFile(path).bytes, std::optional<QByteArray>("bytes")) << name.toHex().constData();
        ::unlink(EncodeFileName(path).constData());  // Qt cannot name it to clean up
    }
    EXPECT_EQ(DecodeFileName("\xe6\x97\xa5"), QStringLiteral("日"));
}

// The temporary name once held the whole target name, so a name of 247 to
// 255 bytes opened but could never be saved.
TEST_F(FileAccessTest, NamesUpToTheFileSystemsLimitCanBeSaved)
{
    // The fourth name is 251 + 4 = 255 bytes, and the last is 85 characters of 3 bytes each, also
    // 255: the limit counts bytes, not characters.
    const QString names[] = {"a", QString(200, 'b'), QString(247, 'c'), QString(251, 'd') + ".khl",
                             QString(85, QChar(0x65E5)) /* 255 bytes of UTF-8 */};
    for (const QString& name : names) {
        const QString path = Path(name);
        ASSERT_EQ(EncodeFileName(name).size() <= 255, true);
        EXPECT_EQ(WriteWholeFile(path, "old"), std::nullopt) << EncodeFileName(name).size();
        // The first save creates the file and the second replaces it, and both must work at this
        // length.
        EXPECT_EQ(WriteWholeFile(path, "new"), std::nullopt) << EncodeFileName(name).size();
        EXPECT_EQ(Bytes(path), "new") << EncodeFileName(name).size();
        EXPECT_EQ(Entries(), QStringList{name}) << EncodeFileName(name).size();
        // Each round expects its own name to be the sole entry, so the file has to go before the
        // next one.
        QFile::remove(path);
    }
}

class StaleTemporaryTest : public FileAccessTest {
protected:
    // Saves `bytes` to `target` in a child that the file-size limit kills
    // part way, as kill -9 would, and returns the temporary file it left.
    QString KilledSave(const QString& target)
    {
        // The name of the temporary file is not known beforehand; it is found as the entry that
        // was not there before the save.
        const QStringList before = Entries();
        const pid_t child = ::fork();
        if (child == 0) {
            // No core file, so the kill leaves nothing extra behind. The limit of 4096 bytes is
            // half of what is written below.
            const rlimit noCore{0, 0}, limit{4096, 4096};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // An ignored signal is inherited from the parent process; the default action has to be
            // restored or the write would merely fail.
            std::signal(SIGXFSZ, SIG_DFL);
            WriteWholeFile(target, QByteArray(8192, 'x'));
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        QStringList left = Entries();
        for (const QString& name : before) left.removeOne(name);
        EXPECT_EQ(left.size(), 1);
        // Gives an empty string when nothing was left, which the caller checks for.
        return left.value(0);
    }
    // Sets both times 120 seconds back. A link is aged itself, not the file it points to.
    void Age(const QString& name)
    {
        const timespec old{::time(nullptr) - 120, 0};
        const timespec times[2] = {old, old};
        EXPECT_EQ(::utimensat(AT_FDCWD, EncodeFileName(Path(name)).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
};

// Before, every killed save left its temporary file for good. A save now
// removes those that earlier saves of the same file left, and nothing else.
TEST_F(StaleTemporaryTest, ASaveRemovesWhatKilledSavesOfTheSameFileLeft)
{
    const QString target = Write("a.khl", "old");
    Write("b.khl", "other");
    // `of` names the file whose save was killed. A leftover is to go only if it belongs to the
    // saved file, has aged and is not locked; each of the last three rows breaks one of these
    // conditions.
    struct Row { const char* name; const char* of; bool aged; bool held; bool removed; };
    const Row rows[] = {
        {"left a minute ago by a save of this file", "a.khl", true, false, true},
        {"a second one of the same kind", "a.khl", true, false, true},
        {"just written: may be a save going on", "a.khl", false, false, false},
        {"locked: a live save holds it", "a.khl", true, true, false},
        {"left by a save of another file", "b.khl", true, false, false},
    };
    std::vector<QString> left;
    // Closing a file releases its flock, so the holders must stay alive until the save below is
    // over.
    std::vector<std::unique_ptr<QFile>> holders;
    for (const Row& r : rows) {
        left.push_back(KilledSave(Path(r.of)));
        ASSERT_FALSE(left.back().isEmpty()) << r.name;
        ASSERT_TRUE(left.back().startsWith(".zendaly-")) << r.name;
        EXPECT_LT(left.back().size(), 32) << r.name;
        if (r.aged) Age(left.back());
        if (r.held) {
            holders.push_back(std::make_unique<QFile>(Path(left.back())));
            ASSERT_TRUE(holders.back()->open(QIODevice::ReadOnly));
            // A flock belongs to the open file, not to the process, so the save meets this lock
            // even though the same process holds it.
            ASSERT_EQ(::flock(holders.back()->handle(), LOCK_EX | LOCK_NB), 0);
        }
    }
    // Names that only look alike: the same stem with another ending, a link.
    const QString stem = left[0].chopped(8);
    // The stem is a real leftover's name without its last 8 characters. This ending has 9, so the
    // length alone tells it apart, while the link's ending has the right 8 and is spared for being
    // a link.
    const QString lookalike = Write(stem + "toolong12", "keep");
    const QString link = Path(stem + "zzzzzzzz");
    ASSERT_EQ(::symlink("b.khl", EncodeFileName(link).constData()), 0);
    // Both are aged, so that being recent is not what protects them.
    Age(stem + "toolong12");
    Age(stem + "zzzzzzzz");

    ASSERT_EQ(WriteWholeFile(target, "new"), std::nullopt);
    EXPECT_EQ(Bytes(target), "new");
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(QFileInfo::exists(Path(left[i])), !rows[i].removed) << rows[i].name;
    EXPECT_TRUE(QFileInfo::exists(lookalike));
    // Asks about the link itself, since a check for existence would follow it to b.khl.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Bytes(Path("b.khl")), "other");
}

}  // namespace

#include "files/FileAccess.h"
#include "files/KhlFormat.h"
#include "files/SettingsFile.h"
#include "settings/Wording.h"
#include "support/ScratchFolder.h"
#include "support/QtPrinters.h"
#include "support/SettingsBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileAccessTest : public ScratchFolderTest {
protected:
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }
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
    ASSERT_GT(large.size(), 8192);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto failure = WriteWholeFile(target, large);
        ::_exit(!failure ? 1 : *failure == Wording::FileSizeLimit ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: another reason";
    EXPECT_EQ(Bytes(target), old);
    EXPECT_EQ(Entries(), QStringList{"settings.khl"}) << "no temporary file is left";
}

TEST_F(FileAccessTest, RefusesToReplaceWhatIsNoRegularFile)
{
    const QString fifo = Path("fifo.khl");
    ASSERT_EQ(::mkfifo(EncodeFileName(fifo).constData(), 0600), 0);
    const QString loop = Path("loop.khl");
    ASSERT_EQ(::symlink("loop.khl", EncodeFileName(loop).constData()), 0);
    const QString dangling = Path("dangling.khl");
    ASSERT_EQ(::symlink("nowhere/x.khl", EncodeFileName(dangling).constData()), 0);
    const QString longName = Path(QString(300, 'a'));
    struct Row { const char* name; QString path; QString reason; };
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
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(ReadWholeFile(loop).error, Wording::SymlinkLoop);
    EXPECT_EQ(ReadWholeFile(longName).error, Wording::NameTooLong);
    EXPECT_FALSE(ReadWholeFile(loop).missing);
    EXPECT_TRUE(ReadWholeFile(Path("none")).missing);
}

TEST_F(FileAccessTest, ALinkToARegularFileIsFollowedAndStaysALink)
{
    const QString real = Write("real.khl", "old");
    const QString link = Path("link.khl");
    ASSERT_EQ(::symlink("real.khl", EncodeFileName(link).constData()), 0);
    ASSERT_EQ(WriteWholeFile(link, "new"), std::nullopt);
    EXPECT_TRUE(S_ISLNK(ModeOf(link, false)));
    EXPECT_EQ(Bytes(real), "new");
    EXPECT_EQ(Entries(), (QStringList{"link.khl", "real.khl"}));
}

// A save keeps what the user set on the file; a read-only file stays read-only
// even when the one saving may write it anyway.
TEST_F(FileAccessTest, ASaveKeepsThePermissionBits)
{
    for (mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0755)}) {
        const QString target = Write(QStringLiteral("mode-%1.khl").arg(mode, 0, 8), "old");
        ASSERT_EQ(::chmod(EncodeFileName(target).constData(), mode), 0);
        ASSERT_EQ(WriteWholeFile(target, "new"), std::nullopt);
        EXPECT_EQ(ModeOf(target) & 07777, mode);
        EXPECT_EQ(Bytes(target), "new");
    }
    const QString readOnly = Write("read-only.khl", "old");
    ASSERT_EQ(::chmod(EncodeFileName(readOnly).constData(), 0444), 0);
    const auto failure = WriteWholeFile(readOnly, "new");
    if (::geteuid() == 0)
        EXPECT_EQ(failure, std::nullopt);
    else
        EXPECT_EQ(failure, std::optional<QString>(Wording::AccessDenied));
    EXPECT_EQ(ModeOf(readOnly) & 07777, mode_t(0444));
}

TEST_F(FileAccessTest, NamesThatAreNoUtf8KeepTheirBytes)
{
    const QByteArray names[] = {"plain.khl", "\xe6\x97\xa5.khl", "a\xff" "b.khl", "\xed\xa0\x80.khl", "\xe6\x97.khl",
                                "\xc0\xaf.khl"};
    for (const QByteArray& name : names) {
        EXPECT_EQ(EncodeFileName(DecodeFileName(name)), name) << name.toHex().constData();
        const QString path = DecodeFileName(QFile::encodeName(dir.path()) + '/' + name);
        ASSERT_EQ(WriteWholeFile(path, "bytes"), std::nullopt) << name.toHex().constData();
        struct stat status {};
        EXPECT_EQ(::stat((QFile::encodeName(dir.path()) + '/' + name).constData(), &status), 0) << name.toHex().constData();
        EXPECT_EQ(ReadWholeFile(path).bytes, std::optional<QByteArray>("bytes")) << name.toHex().constData();
        ::unlink(EncodeFileName(path).constData());  // Qt cannot name it to clean up
    }
    EXPECT_EQ(DecodeFileName("\xe6\x97\xa5"), QStringLiteral("日"));
}

}  // namespace

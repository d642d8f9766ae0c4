// The file access on Windows (src/files/FileAccessWindows.cpp): names in
// UTF-16, whole-file replacement that leaves the old file whole on failure,
// and the clean-up of what killed saves left.
#include "files/FileAccess.h"
#include "settings/Wording.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <io.h>
#include <windows.h>

namespace {

class FileAccessWindowsTest : public ScratchFolderTest {
protected:
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }
    static DWORD Attributes(const QString& path)
    {
        return ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()));
    }
    static bool SetAttributes(const QString& path, DWORD attributes)
    {
        return ::SetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), attributes);
    }
    // The temporary name of a save of `target`, as the save makes it.
    static QString TemporaryName(const QString& target, const char* random)
    {
        const QByteArray hash = QCryptographicHash::hash(target.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
        return QStringLiteral(".zendaly-") + QString::fromLatin1(hash) + QLatin1Char('-') + QLatin1String(random);
    }
};

// Names Windows gives in UTF-16, among them characters that no ANSI code
// page (932 included) can hold.
TEST_F(FileAccessWindowsTest, SavesAndReadsUnderAnyUtf16Name)
{
    const QString names[] = {
        QStringLiteral("休日.khl"), QString::fromUtf8("\xF0\xA0\xAE\xB7野家.khg") /* U+20BB7, outside the BMP */,
        QStringLiteral("Ünïcödé €.csv"),
        // long, yet within what Wine can store on Linux (255 bytes of UTF-8)
        QString(80, QChar(0x65E5)) + QStringLiteral(".khl"),
    };
    for (const QString& name : names) {
        const QString path = Path(name);
        EXPECT_EQ(WriteWholeFile(path, "old"), std::nullopt) << name.toStdString();
        EXPECT_EQ(WriteWholeFile(path, "new\r\n"), std::nullopt) << name.toStdString();
        const FileRead read = ReadWholeFile(path);
        ASSERT_TRUE(read.bytes) << name.toStdString() << ' ' << read.error.toStdString();
        EXPECT_EQ(*read.bytes, "new\r\n") << name.toStdString();
        EXPECT_EQ(Entries(), QStringList{name}) << "no temporary file is left";
        QFile::remove(path);
    }
}

TEST_F(FileAccessWindowsTest, RefusesWhatIsNoRegularFile)
{
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    struct Row { const char* what; QString path; QString reason; bool missing; };
    const Row rows[] = {
        {"a folder", Path("folder"), Wording::IsAFolder, false},
        {"a device", QStringLiteral("NUL"), Wording::NotARegularFile, false},
        {"a missing file", Path("none.khl"), Wording::NoSuchFile, true},
        {"a missing folder", Path("none/none.khl"), Wording::NoSuchFile, true},
    };
    for (const Row& r : rows) {
        const FileRead read = ReadWholeFile(r.path);
        EXPECT_FALSE(read.bytes) << r.what;
        EXPECT_EQ(read.error, r.reason) << r.what;
        EXPECT_EQ(read.missing, r.missing) << r.what;
    }
    EXPECT_EQ(WriteWholeFile(Path("folder"), "x"), Wording::IsAFolder);
    EXPECT_EQ(WriteWholeFile(QStringLiteral("NUL"), "x"), Wording::NotARegularFile);
    EXPECT_EQ(WriteWholeFile(Path("none/none.khl"), "x"), Wording::NoSuchFile);
    EXPECT_EQ(Entries(), QStringList{"folder"}) << "nothing is left behind";
}

// Batch input is read as a stream through a descriptor: a file under any
// name and a device open, a folder and a missing file are refused.
TEST_F(FileAccessWindowsTest, OpensStreamsByDescriptor)
{
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    Write(QStringLiteral("\u65E5\u4ED8.csv"), "2024-01-01,2024-01-31\r\n");
    struct Row { const char* what; QString path; QByteArray bytes; QString reason; bool missing; };
    const Row rows[] = {
        {"a file", Path(QStringLiteral("\u65E5\u4ED8.csv")), "2024-01-01,2024-01-31\r\n", {}, false},
        {"a device", QStringLiteral("NUL"), "", {}, false},
        {"a folder", Path("folder"), {}, Wording::IsAFolder, false},
        {"a missing file", Path("none.csv"), {}, Wording::NoSuchFile, true},
    };
    for (const Row& r : rows) {
        FileFailure failure;
        const int fd = OpenStream(r.path, failure);
        if (!r.reason.isEmpty()) {
            EXPECT_LT(fd, 0) << r.what;
            EXPECT_EQ(failure.error, r.reason) << r.what;
            EXPECT_EQ(failure.missing, r.missing) << r.what;
            continue;
        }
        ASSERT_GE(fd, 0) << r.what << ' ' << failure.error.toStdString();
        QByteArray bytes;
        char piece[16];
        for (int got; (got = ::_read(fd, piece, sizeof piece)) > 0;) bytes.append(piece, got);
        EXPECT_EQ(::_close(fd), 0) << r.what;
        EXPECT_EQ(bytes, r.bytes) << r.what;
    }
}

// A read-only file is not replaced behind the user's back, and a failed save
// leaves the old file as it was.
TEST_F(FileAccessWindowsTest, AFailedSaveKeepsTheOldFile)
{
    const QString target = Write("locked.khl", "old");
    ASSERT_TRUE(SetAttributes(target, FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(WriteWholeFile(target, "new"), Wording::AccessDenied);
    SetAttributes(target, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Bytes(target), "old");
    EXPECT_EQ(Entries(), QStringList{"locked.khl"});
}

// What the user set on the file stays: a hidden file is still hidden.
TEST_F(FileAccessWindowsTest, ASaveKeepsTheFilesAttributes)
{
    const QString target = Write("hidden.khl", "old");
    ASSERT_TRUE(SetAttributes(target, FILE_ATTRIBUTE_HIDDEN));
    ASSERT_EQ(WriteWholeFile(target, "new"), std::nullopt);
    EXPECT_EQ(Bytes(target), "new");
    EXPECT_TRUE(Attributes(target) & FILE_ATTRIBUTE_HIDDEN);
}

// A save removes what killed saves of the same file left a minute or more
// ago, and nothing else: not a fresh one (a save may be going on), not one a
// live save holds open, not one of another file, not a look-alike.
TEST_F(FileAccessWindowsTest, ASaveRemovesWhatKilledSavesOfTheSameFileLeft)
{
    const QString target = Write("a.khl", "old");
    struct Row { const char* what; QString name; bool aged; bool held; bool removed; };
    const Row rows[] = {
        {"left by a killed save", TemporaryName("a.khl", "k1lled00"), true, false, true},
        {"a second one", TemporaryName("a.khl", "k1lled01"), true, false, true},
        {"just written", TemporaryName("a.khl", "fresh000"), false, false, false},
        {"held open by a live save", TemporaryName("a.khl", "held0000"), true, true, false},
        {"of another file", TemporaryName("b.khl", "k1lled00"), true, false, false},
        {"a look-alike", TemporaryName("a.khl", "toolong12"), true, false, false},
    };
    std::vector<std::unique_ptr<QFile>> holders;
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-120);
    for (const Row& r : rows) {
        Write(r.name, "cut");
        if (r.aged) {
            QFile file(Path(r.name));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << r.what;
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime)) << r.what;
        }
        if (r.held) {
            holders.push_back(std::make_unique<QFile>(Path(r.name)));
            ASSERT_TRUE(holders.back()->open(QIODevice::ReadOnly)) << r.what;
        }
    }
    ASSERT_EQ(WriteWholeFile(target, "new"), std::nullopt);
    EXPECT_EQ(Bytes(target), "new");
    for (const Row& r : rows) EXPECT_EQ(QFileInfo::exists(Path(r.name)), !r.removed) << r.what;
}

}  // namespace

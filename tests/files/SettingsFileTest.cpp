/*
 * Saves and loads settings through real files in a scratch folder and checks the ReadStatus that
 * each kind of path or content gives. When loading, the content decides between text and binary;
 * the extension matters only to FormatForName. SaveSettingsFile returns an error text, or nothing
 * when it worked, which is why success is checked with ASSERT_FALSE.
 */
#include "files/FileAccess.h"
#include "files/KhlFormat.h"
#include "files/SettingsFile.h"
#include "support/ScratchFolder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const DateText Slashes(QStringLiteral("yyyy/MM/dd"));

// A valid file longer than one piece of reading: flag records may repeat.
QByteArray ManyFlagRecords(int extra)
{
    const QByteArray flags = EncodeKhl({});
    QByteArray bytes = flags;
    // i % 49 walks records 1 to 49 and never repeats the header at 0. With 4000 extra, the file
    // has 4050 records or 97200 bytes.
    for (int i = 0; i < extra; ++i) bytes += flags.mid(KhlRecordSize * (1 + i % 49), KhlRecordSize);
    return bytes;
}

class SettingsFileTest : public ScratchFolderTest {
protected:
    QString Link(const QString& name, const char* target) const
    {
        // A relative target is resolved from the link's own folder, so a link named loop.khl with
        // the target loop.khl leads back to itself.
        EXPECT_EQ(::symlink(target, QFile::encodeName(Path(name)).constData()), 0);
        return Path(name);
    }
    QString Fifo(const QString& name) const
    {
        // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the
        // test rather than fail it.
        EXPECT_EQ(::mkfifo(QFile::encodeName(Path(name)).constData(), 0600), 0);
        return Path(name);
    }
};

TEST(LooksLikeText, TabIsNoText)
{
    // Empty content counts as text, yet an empty file loads as Broken, as Outcomes shows.
    EXPECT_TRUE(LooksLikeText(""));
    EXPECT_FALSE(LooksLikeText("abc\tdef"));
    EXPECT_TRUE(LooksLikeText("abcdefghij\t"));  // only the first ten bytes count
}

TEST_F(SettingsFileTest, TheContentDecidesTheFormatNotTheName)
{
    SettingsFileContent c;
    c.periodDate = EncodeDate(2009, 3, 1);
    c.flags(6, 1) = true;
    ASSERT_FALSE(SaveSettingsFile(Path("text.khl"), SettingsFormat::Text, c));
    ASSERT_FALSE(SaveSettingsFile(Path("records.khg"), SettingsFormat::Binary, c));
    // Name and content disagree here: .khg, which FormatForName maps to Text, holds the binary
    // records.
    for (const char* name : {"text.khl", "records.khg"}) {
        const LoadOutcome outcome = LoadSettingsFile(Path(name), Slashes);
        ASSERT_EQ(outcome.status, ReadStatus::Read) << name;
        EXPECT_EQ(outcome.content.flags, c.flags) << name;
    }
    EXPECT_EQ(QFile(Path("records.khg")).size(), 1200);
}

TEST_F(SettingsFileTest, Outcomes)
{
    struct Row { const char* name; QString path; ReadStatus status; };
    // Missing is kept for a path where nothing exists. What exists but is no readable regular file
    // is Unreadable, and what can be read but makes no valid settings is Broken.
    const Row rows[] = {
        {"missing", Path("nothing-here.khl"), ReadStatus::Missing},
        {"empty", Write("empty.khg", ""), ReadStatus::Broken},
        {"TAB among the first bytes", Write("tab.txt", "Zendaly\tFile\r\n"), ReadStatus::Broken},
        {"a folder", dir.path(), ReadStatus::Unreadable},
        {"a symlink loop is no missing file", Link("loop.khl", "loop.khl"), ReadStatus::Unreadable},
        {"a FIFO", Fifo("fifo.khl"), ReadStatus::Unreadable},
        {"20 bytes of a khl file", Write("short.khl", EncodeKhl({}).left(20)), ReadStatus::Broken},
        {"1210 bytes of a khl file", Write("long.khl", EncodeKhl({}) + QByteArray(10, 'x')), ReadStatus::Broken},
        {"a khl file of many pieces", Write("pieces.khl", ManyFlagRecords(4000)), ReadStatus::Read},
        {"the same cut inside a record", Write("cut.khl", ManyFlagRecords(4000).chopped(1)), ReadStatus::Broken},
        {"a text file of one long line", Write("line.khg", QByteArray(1024 * 1024, '2')), ReadStatus::Broken},
    };
    for (const Row& r : rows) EXPECT_EQ(LoadSettingsFile(r.path, Slashes).status, r.status) << r.name;
}

TEST_F(SettingsFileTest, SavingReplacesWholeOrReportsWhy)
{
    const QString target = Write("settings.khl", "old");
    ASSERT_FALSE(SaveSettingsFile(target, SettingsFormat::Binary, {}));
    EXPECT_EQ(QFile(target).size(), 1200);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";

    // The path uses a regular file as a folder, so the save fails even for root, whom permission
    // bits would not stop. The existing file must keep its size.
    const QString insideAFile = target + "/inner.khl";
    const auto failure = SaveSettingsFile(insideAFile, SettingsFormat::Binary, {});
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_EQ(QFile(target).size(), 1200);
}

TEST(FileExtension, FromTheLastDotAfterTheLastSeparator)
{
    // A backslash separates folders too, and a leading dot counts as the last dot, so .hidden is
    // all extension.
    struct Row { const char* name; const char* extension; };
    for (const Row& r : {Row{"a.khg", ".khg"}, Row{"a.KHG", ".KHG"}, Row{"dir.x/settings", ""}, Row{"a.b.txt", ".txt"},
                         Row{"settings", ""}, Row{"/tmp/.hidden", ".hidden"}, Row{"dir.x\\name", ""}})
        EXPECT_EQ(FileExtension(r.name), QString(r.extension)) << r.name;
    EXPECT_EQ(FormatForName("a.khg"), SettingsFormat::Text);
    // The comparison is case-sensitive: only the lower-case form means Text here.
    EXPECT_EQ(FormatForName("a.KHG"), SettingsFormat::Binary);
    EXPECT_EQ(FormatForName("a.txt"), SettingsFormat::Binary);
}

}  // namespace

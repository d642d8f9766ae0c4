// The one way the windows ask for a file name: filters, suffix, folder and
// the question before a completed name replaces a file.
#include "files/FileAccess.h"
#include "widgets/FileNames.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class FileNamesTest : public GuiTest {
protected:
    // An empty name stays an empty string. Joined to the folder it would become a path, and the
    // rows that expect no file would be compared against that.
    QString Path(const QString& name) const { return name.isEmpty() ? QString() : dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(FileNamesTest, CompletesTheNameAndAsksBeforeReplacingWhatTheDialogDidNotSee)
{
    const std::vector<FileFilter> filters = {{"csv ﾌｧｲﾙ(*.csv)", ".csv"}, {"テキスト ﾌｧｲﾙ(*.txt)", ".txt"}, AllFilesFilter()};
    struct Row {
        const char* name;
        FileDialogMode mode;
        const char* typed;  // nothing: cancelled
        // Counted from 1 in the order of `filters`: 1 completes with .csv, 2 with .txt, and 3 adds
        // nothing.
        int filter;
        const char* existing;
        // The answer to the replace question; it matters only in the rows whose kinds include one.
        bool yes;
        const char* expected;  // nothing: no file to use
        QStringList kinds;
    };
    // Whether a question follows depends on the name the dialog saw. Typing "list" under filter 1
    // gives "list.csv", which the dialog did not check, so an existing file of that name brings
    // the question. Typing "list.csv" shows the dialog the final name, and asking again would be
    // one question too many.
    const Row rows[] = {
        {"open: as chosen", FileDialogMode::Open, "list", 1, "", true, "list", {"open"}},
        {"open: cancelled", FileDialogMode::Open, "", 1, "", true, "", {"open"}},
        {"save: the first filter's suffix", FileDialogMode::Save, "list", 1, "", true, "list.csv", {"save"}},
        {"save: the second filter's suffix", FileDialogMode::Save, "list", 2, "", true, "list.txt", {"save"}},
        {"save: every file adds none", FileDialogMode::Save, "list", 3, "", true, "list", {"save"}},
        {"save: a typed suffix stays", FileDialogMode::Save, "list.dat", 1, "", true, "list.dat", {"save"}},
        {"save: completed name exists, no", FileDialogMode::Save, "list", 1, "list.csv", false, "", {"save", "question"}},
        {"save: completed name exists, yes", FileDialogMode::Save, "list", 1, "list.csv", true, "list.csv", {"save", "question"}},
        {"save: the dialog asked about its own", FileDialogMode::Save, "list.csv", 1, "list.csv", true, "list.csv", {"save"}},
        {"save: cancelled", FileDialogMode::Save, "", 1, "", true, "", {"save"}},
    };
    for (const Row& r : rows) {
        // A file kept from an earlier row would bring a question the next row does not expect. A
        // row that uses a new name needs that name added here.
        for (const char* name : {"list", "list.csv", "list.txt", "list.dat"}) QFile::remove(Path(name));
        // The write must report false, or the row would run without its old file.
        if (*r.existing) ASSERT_FALSE(WriteWholeFile(Path(r.existing), "old")) << r.name;
        if (*r.typed) prompts->files.push_back({Path(r.typed), r.filter});
        prompts->answers = {r.yes};
        // Kinds() and front() below must speak of this row alone.
        prompts->shown.clear();
        const auto name = AskFileName(nullptr, {r.mode, "題", filters}, nullptr);
        // No value turns into an empty string, which is also what Path("") gives for the rows
        // without a file.
        EXPECT_EQ(name.value_or(QString()), Path(r.expected)) << r.name;
        EXPECT_EQ(prompts->Kinds(), r.kinds) << r.name;
        EXPECT_EQ(prompts->shown.front().text, "題") << r.name;
        EXPECT_EQ(prompts->lastFilters, (QStringList{"csv ﾌｧｲﾙ(*.csv)", "テキスト ﾌｧｲﾙ(*.txt)", "すべてのﾌｧｲﾙ(*.*)"})) << r.name;
        if (r.kinds.size() > 1) {
            EXPECT_EQ(prompts->shown[1].text, QStringLiteral("%1 は既に存在します。\n置き換えますか？").arg(QString::fromLatin1(r.existing)))
                << r.name;
        }
    }
}

// The first dialog starts in the documents folder of the user's desktop
// (home where there is none), whatever the working folder is.
TEST_F(FileNamesTest, TheFirstDialogStartsInTheDocumentsFolderNotTheWorkingFolder)
{
#ifdef Q_OS_WIN
    // Windows names the documents folder itself.
    const QString oldWorking = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    RememberedFolder runOnly;
    // No file is queued, so the dialog counts as cancelled. The call is made for the start folder
    // it leaves in lastFolder.
    EXPECT_FALSE(AskFileName(nullptr, {FileDialogMode::Save, "題", {{"PDF(*.pdf)", ".pdf"}}}, &runOnly));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(prompts->lastFolder, QFileInfo(documents).isDir() ? documents : QDir::homePath());
    EXPECT_NE(prompts->lastFolder, dir.path());
    // Windows does not remove a folder that is some process's working folder, so this has to
    // happen before `dir` is destroyed.
    QDir::setCurrent(oldWorking);
    return;
#endif
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QString oldCurrent = QDir::currentPath();
    for (const bool documentsExist : {true, false}) {
        QTemporaryDir here;
        for (const char* folder : {"home/.config", "work"}) ASSERT_TRUE(QDir(here.path()).mkpath(folder));
        const QString documents = here.filePath("home/書類");
        if (documentsExist) ASSERT_TRUE(QDir().mkpath(documents));
        QFile dirs(here.filePath("home/.config/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // Qt looks the documents folder up in this file. Both passes write the same entry, so in
        // the second one it names a folder that does not exist and the home folder is expected
        // instead.
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/書類\"\n");
        dirs.close();
        qputenv("HOME", QFile::encodeName(here.filePath("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(here.filePath("home/.config")));
        // A third folder, neither home nor documents, so that a start in the working folder cannot
        // pass for the right one.
        ASSERT_TRUE(QDir::setCurrent(here.filePath("work")));

        const QString expected = documentsExist ? documents : here.filePath("home");
        RememberedFolder folder;
        EXPECT_FALSE(AskFileName(nullptr, {FileDialogMode::Save, "題", {{"PDF(*.pdf)", ".pdf"}}}, &folder));
        EXPECT_EQ(prompts->lastFolder, expected) << documentsExist;

        // A folder kept across runs, once it is gone: the same start.
        RememberedFolder settings(FileKind::Settings);
        ASSERT_TRUE(QDir().mkpath(here.filePath("gone")));
        settings.Remember(here.filePath("gone/a.khg"));
        ASSERT_TRUE(QDir(here.filePath("gone")).removeRecursively());
        EXPECT_EQ(settings.Start(), expected) << documentsExist;
        // Leaves "work" before `here` is deleted at the end of the pass.
        QDir::setCurrent(oldCurrent);
    }
    qputenv("HOME", oldHome);
    // qgetenv gives a null array for an unset variable, so a variable that was unset is removed
    // again rather than left empty.
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(FileNamesTest, ADialogStartsWhereTheLastFileOfItsKindWas)
{
    RememberedFolder folder;
    const QString first = folder.Start();
    prompts->files.push_back({dir.filePath("a/b.pdf"), 1});
    ASSERT_TRUE(AskFileName(nullptr, {FileDialogMode::Save, "題", {{"PDF(*.pdf)", ".pdf"}}}, &folder));
    EXPECT_EQ(prompts->lastFolder, first);
    // The test makes no folder "a", so the start is taken from the path of the chosen file alone.
    EXPECT_EQ(folder.Start(), dir.filePath("a"));

    // Cancelled: the folder stays; the next dialog starts there.
    EXPECT_FALSE(AskFileName(nullptr, {FileDialogMode::Open, "題", {AllFilesFilter()}}, &folder));
    EXPECT_EQ(prompts->lastFolder, dir.filePath("a"));
    EXPECT_EQ(folder.Start(), dir.filePath("a"));

    // Without a folder the dialog starts where it would.
    EXPECT_FALSE(AskFileName(nullptr, {FileDialogMode::Open, "題", {AllFilesFilter()}}, nullptr));
    EXPECT_EQ(prompts->lastFolder, QString());
}

}  // namespace

/*
 * Drives the program's start-up and desktop behaviour: command-line arguments, the recent files
 * list, the folder each dialog starts in, files dropped on windows and the window's place. Plain
 * functions are checked against tables of rows. The other tests go through the fixture, which
 * triggers named actions on Mainform while `prompts` plays the user: answers are queued before an
 * action runs, and the dialogs it raised are read back afterwards. Restart() between steps shows
 * what outlives a run.
 */
#include "app/RecentFiles.h"
#include "app/StartArguments.h"
#include "app/main.h"
#include "files/FileAccess.h"
#include "widgets/ListBox.h"
#include "dialogs/kSetF.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <cstdio>

namespace {

// Copies the range into a vector, so that one EXPECT_EQ compares number, order and values
// together.
std::vector<TDateTime> DatesOf(const ExclusionSettings& settings)
{
    return {settings.Dates().begin(), settings.Dates().end()};
}

TEST(StartArguments, ReadsOptionsAndOneFile)
{
    struct Row { const char* name; QStringList arguments; StartRequest::Kind kind; QString file; };
    const Row rows[] = {
        {"nothing", {}, StartRequest::Run, ""},
        {"a path", {"dir/a.khl"}, StartRequest::Run, "dir/a.khl"},
        {"a file URL", {"file:///tmp/a%20b.khg"}, StartRequest::Run, "/tmp/a b.khg"},
        {"a lone dash is a name", {"-"}, StartRequest::Run, "-"},
        {"after --, names only", {"--", "--version"}, StartRequest::Run, "--version"},
        {"version", {"a.khl", "--version"}, StartRequest::Version, ""},
        {"help", {"-h"}, StartRequest::Help, ""},
        {"unknown option", {"--open", "a.khl"}, StartRequest::Error, ""},
        {"two files", {"a.khl", "b.khl"}, StartRequest::Error, ""},
        {"a URL that is no file", {"file:"}, StartRequest::Error, ""},
    };
    for (const Row& r : rows) {
        const StartRequest request = ReadStartArguments(r.arguments);
        EXPECT_EQ(request.kind, r.kind) << r.name;
        // A request that does not run carries no file: {"a.khl", "--version"} gives Version and an
        // empty name, although a path came first.
        EXPECT_EQ(request.fileName, r.file) << r.name;
        // Errors must bring a message and the other kinds must not, so isEmpty() has to equal "not
        // an error".
        EXPECT_EQ(request.message.isEmpty(), r.kind != StartRequest::Error) << r.name;
    }
    EXPECT_TRUE(QRegularExpression("^zendaly \\d+\\.\\d+\n$").match(VersionText("zendaly")).hasMatch());
}

#ifndef Q_OS_WIN
// A relative name that is not UTF-8 still names its file once made absolute.
TEST(StartArguments, RelativeNamesOfAnyBytesBecomeAbsolute)
{
    QTemporaryDir dir;
    // 0xE9 opens a three-byte sequence in UTF-8 and the '.' after it cannot continue one, so these
    // bytes are no valid UTF-8.
    const QByteArray name = "rel\xe9.khg";
    QFile file(dir.path() + QStringLiteral("/x"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // QFile takes its name as a QString, so the file is first made as "x" and then given its raw
    // bytes by ::rename.
    ASSERT_EQ(::rename(QFile::encodeName(file.fileName()).constData(), (QFile::encodeName(dir.path()) + "/" + name).constData()), 0);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Element 0 stands for the program's name and may be null here; the result starts with the
    // argument after it, hence [0].
    const QString absolute = AbsoluteFileName(ArgumentsOf(2, std::array<char*, 2>{nullptr, const_cast<char*>(name.constData())}.data())[0]);
    // The working directory belongs to the whole process, so it is put back before the checks and
    // before the temporary folder goes.
    QDir::setCurrent(before);
    EXPECT_TRUE(absolute.startsWith(QLatin1Char('/')));
    // The working directory can come back with symbolic links resolved, so the expected folder is
    // the canonical one. The name must still have its 0xE9 byte.
    EXPECT_EQ(EncodeFileName(absolute), QFile::encodeName(QDir(dir.path()).canonicalPath()) + "/" + name);
    EXPECT_EQ(AbsoluteFileName(QStringLiteral("/a/b.khl")), QStringLiteral("/a/b.khl"));
}
#endif

TEST(RecentFileList, NewestFirstEachOnceUpToTheLimit)
{
    struct Row { const char* name; QStringList list; QString file; QStringList expected; };
    const Row rows[] = {
        {"first", {}, "a", {"a"}},
        {"new in front", {"a", "b"}, "c", {"c", "a", "b"}},
        {"again moves to the front", {"a", "b", "c"}, "c", {"c", "a", "b"}},
        {"the oldest drops out", {"a", "b", "c"}, "d", {"d", "a", "b"}},
    };
    // With a limit of 3, adding "d" to a, b, c gives d, a, b. Adding "c" again moves it and drops
    // nothing.
    for (const Row& r : rows) EXPECT_EQ(WithRecentFile(r.list, r.file, 3), r.expected) << r.name;
}

class DesktopTest : public GuiTest {
protected:
    // Makes the folders on the way, so `name` may hold a subfolder such as "lists/d.csv", and
    // returns the full path.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return dir.filePath(name);
    }
    // Saves the settings as `name` through Save As.
    QString SaveAs(const QString& name)
    {
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        prompts->files.push_back({dir.filePath(name), 1});
        Find<QAction>(Mainform, "SaveAs1")->trigger();
        // This holds only if no dialog was recorded before the call. The record is emptied
        // afterwards, so a test sees just the dialogs of its own steps.
        EXPECT_EQ(prompts->Kinds(), QStringList{"save"}) << name.toStdString();
        prompts->shown.clear();
        return dir.filePath(name);
    }
    QMenu* RecentMenu() { return Find<QMenu>(Mainform, "Recent1"); }
    QStringList RecentEntries()
    {
        QStringList files;
        // The path is taken from the action's data because its text also has a number in front.
        for (QAction* action : RecentMenu()->actions()) files << action->data().toString();
        return files;
    }

    QTemporaryDir dir;
};

TEST_F(DesktopTest, RecentFilesListTheFilesOpenedAndSavedAcrossRuns)
{
    EXPECT_FALSE(RecentMenu()->menuAction()->isEnabled()) << "nothing to show on a first run";
    QStringList saved;
    // Prepending keeps the expected list newest first. With a limit of eight, s1 to s9 are saved
    // and removeLast() takes out s1, the oldest.
    for (int i = 1; i <= RecentFiles::Limit + 1; ++i) saved.prepend(SaveAs(QStringLiteral("s%1.khl").arg(i)));
    saved.removeLast();
    EXPECT_EQ(RecentEntries(), saved) << "the last eight, newest first";
    EXPECT_TRUE(RecentMenu()->menuAction()->isEnabled());

    Restart();
    prompts->files.push_back({dir.filePath("s3.khl"), 1});
    Find<QAction>(Mainform, "Open1")->trigger();
    // s3 was already listed before the restart, so opening it must move it to the front: the size
    // stays at the limit and it occurs once.
    EXPECT_EQ(RecentEntries().first(), dir.filePath("s3.khl"));
    EXPECT_EQ(RecentEntries().size(), RecentFiles::Limit);
    EXPECT_EQ(RecentEntries().count(dir.filePath("s3.khl")), 1);
    EXPECT_EQ(Find<QAction>(Mainform, "RecentFile1")->text(), QStringLiteral("&1 ") + dir.filePath("s3.khl"));

    prompts->files.push_back({dir.filePath("broken.khl"), 1});
    Write("broken.khl", "not ours");
    Find<QAction>(Mainform, "Open1")->trigger();
    EXPECT_FALSE(RecentEntries().contains(dir.filePath("broken.khl"))) << "only files that opened";
}

TEST_F(DesktopTest, ARecentFileOpensOrIsDroppedWhenGone)
{
    // The flag is a marker: it goes into the saved files and Clear() takes it off, so finding it
    // set again proves that a file was read.
    Settings().SettingFlags.SetHolidaysExcluded(true);
    const QString kept = SaveAs("kept.khl");
    const QString gone = SaveAs("gone.khl");
    QFile::remove(gone);
    Settings().Clear();

    // gone.khl was saved last, so entry 2 is kept.khl. Opening that puts it first, which makes
    // entry 2 gone.khl for the second trigger below.
    Find<QAction>(Mainform, "RecentFile2")->trigger();
    EXPECT_EQ(prompts->Kinds(), QStringList{"ask"}) << "the settings cleared by hand are an edit";
    EXPECT_EQ(Settings().CurrentFileName, kept);
    EXPECT_TRUE(Settings().SettingFlags.AreHolidaysExcluded());
    EXPECT_EQ(RecentEntries(), (QStringList{kept, gone}));

    Find<QAction>(Mainform, "RecentFile2")->trigger();
    // Only the warning is new: the settings just loaded hold no edit, so no second question comes
    // up.
    ASSERT_EQ(prompts->Kinds(), (QStringList{"ask", "warning"}));
    EXPECT_EQ(prompts->Last().text, QStringLiteral("ファイルがありません！"));
    EXPECT_EQ(RecentEntries(), QStringList{kept});
    EXPECT_EQ(Settings().CurrentFileName, kept) << "a failed open leaves 上書き保存's file";
}

TEST_F(DesktopTest, FileDialogsStartInTheFolderLastUsedForTheirKind)
{
    // No file is queued, so the dialog is cancelled and nothing is loaded or written; lastFolder
    // still tells where it started.
    const auto folderOf = [this](const char* action) {
        Find<QAction>(Mainform, action)->trigger();
        prompts->shown.clear();
        return prompts->lastFolder;
    };
    const QString first = folderOf("Open1");
    EXPECT_NE(first, QApplication::applicationDirPath());
    EXPECT_TRUE(QFileInfo(first).isDir());

    // Settings files and date lists go to different folders, so a folder shared between the two
    // kinds would show up after the restart.
    SaveAs("settings/a.khl");
    Write("lists/d.csv", "2009/02/11\r\n");
    prompts->files.push_back({dir.filePath("lists/d.csv"), 1});
    Find<QAction>(Mainform, "I1")->trigger();

    Restart();
    EXPECT_EQ(folderOf("Open1"), dir.filePath("settings"));
    EXPECT_EQ(folderOf("SaveAs1"), dir.filePath("settings"));
    EXPECT_EQ(folderOf("I1"), dir.filePath("lists"));
    // Export shows no dialog while the list is empty. Without this date lastFolder would still be
    // the one from I1, and the check would pass unproved.
    AddDates({EncodeDate(2009, 2, 11)});
    EXPECT_EQ(folderOf("E1"), dir.filePath("lists"));

    QDir(dir.filePath("lists")).removeRecursively();
    EXPECT_EQ(folderOf("I1"), first) << "a folder gone since is not offered";
}

TEST_F(DesktopTest, ASettingsFileDroppedOnTheWindowOpensAsOpenDoes)
{
    Settings().SettingFlags.SetHolidaysExcluded(true);
    const QString file = SaveAs("dropped.khl");
    Settings().Clear();

    // The same good file twice, so the number of files is the only ground for refusing.
    EXPECT_FALSE(Drop(Mainform, {QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)})) << "one file at a time";
    EXPECT_FALSE(Drop(Mainform, {QUrl("https://example.org/a.khl")}));
    EXPECT_FALSE(Settings().SettingFlags.AreHolidaysExcluded());

    EXPECT_TRUE(Drop(Mainform, {QUrl::fromLocalFile(file)}));
    EXPECT_TRUE(Settings().SettingFlags.AreHolidaysExcluded());
    EXPECT_EQ(Settings().CurrentFileName, file);
    EXPECT_FALSE(Mainform->Memo1->toPlainText().isEmpty());

    // The drop is accepted before the content is judged, so Drop() is true even for a file that
    // then fails to load.
    EXPECT_TRUE(Drop(Mainform, {QUrl::fromLocalFile(Write("foreign.khl", "not ours"))}));
    ASSERT_EQ(prompts->Kinds(), (QStringList{"ask", "warning"})) << "the settings cleared by hand were asked about";
    EXPECT_EQ(Settings().CurrentFileName, file) << "a failed load changes nothing";
}

TEST_F(DesktopTest, ADateListDroppedOnTheListDialogImportsAsImportDoes)
{
    // The extension is in capitals, the dates are out of order and the third line is no date.
    const QString list = Write("d.CSV", "2009/02/12\r\n2009/02/11\r\nnot a date\r\n");
    kSetForm->show();
    EXPECT_FALSE(Drop(kSetForm, {QUrl::fromLocalFile(Write("a.khl", "x"))})) << "only date lists";

    AddDates({EncodeDate(2009, 3, 1)});
    // Only the first question is answered no; the second drop finds no answer queued and goes
    // ahead.
    prompts->answers = {false};
    EXPECT_TRUE(Drop(kSetForm, {QUrl::fromLocalFile(list)}));
    EXPECT_EQ(prompts->Kinds(), QStringList{"question"});
    EXPECT_EQ(DatesOf(Settings()), (std::vector<TDateTime>{TDateTime(EncodeDate(2009, 3, 1))}));

    prompts->shown.clear();
    EXPECT_TRUE(Drop(kSetForm, {QUrl::fromLocalFile(list)}));
    ASSERT_EQ(prompts->Kinds(), (QStringList{"question", "information"}));
    EXPECT_EQ(prompts->Last().text, QStringLiteral("完了しました。\n取り込んだ日付2件\n変換エラー1件\n3行目：日付として読めません「not a date」"));
    // The imported dates are sorted, and 2009/03/01 is gone: an import replaces the list and does
    // not add to it.
    EXPECT_EQ(DatesOf(Settings()), (std::vector<TDateTime>{TDateTime(EncodeDate(2009, 2, 11)), TDateTime(EncodeDate(2009, 2, 12))}));
    EXPECT_EQ(kSetForm->ListBox1->count(), 2);
    EXPECT_TRUE(Mainform->Memo1->toPlainText().contains("2009/02/12"));
}

TEST_F(DesktopTest, TheWindowKeepsItsPlaceOnTheScreen)
{
    // Taken once before the loop, since each round closes the window and restarts.
    const QRect screen = Mainform->screen()->availableGeometry();
    struct Row { const char* name; QRect set; bool exact; };
    const Row rows[] = {
        {"moved and grown", QRect(screen.topLeft() + QPoint(40, 30), QSize(400, 500)), true},
        {"off the screen", QRect(screen.bottomRight() + QPoint(2000, 2000), QSize(400, 500)), false},
    };
    for (const Row& r : rows) {
        Mainform->show();
        Mainform->setGeometry(r.set);
        Mainform->close();
        Restart();
        const QRect restored = Mainform->geometry();
        // The size must come back in both rows. The position must match only where it was on the
        // screen; otherwise some part has to be visible.
        EXPECT_EQ(restored.size(), r.set.size()) << r.name;
        if (r.exact) {
            EXPECT_EQ(restored, r.set) << r.name;
        } else {
            EXPECT_TRUE(screen.intersects(restored)) << r.name << " at " << restored.x() << "," << restored.y();
        }
    }
}

}  // namespace

// The edits not yet saved: the status bar's mark, the question before
// anything throws them away, the log-out, and files replaced only when asked.
#include "app/StartArguments.h"
#include "app/UnsavedChanges.h"
#include "app/main.h"
#include "dialogs/BreakdownWindow.h"
#include "dialogs/IcsExport.h"
#include "dialogs/YearCalendarWindow.h"
#include "files/FileAccess.h"
#include "widgets/DatePicker.h"
#include "settings/Wording.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>
#include <set>

#include <dirent.h>
#include <unistd.h>

namespace {

using Answer = Prompts::Answer;

// The names in a folder as their bytes: QDir decodes them and loses those that are not UTF-8.
std::set<QByteArray> FilesIn(const QString& folder)
{
    std::set<QByteArray> names;
    // A folder that cannot be opened gives an empty set, so a comparison with the expected names
    // fails instead of the test crashing.
    if (DIR* listing = ::opendir(QFile::encodeName(folder).constData())) {
        // The entry's storage may be reused by the next readdir call, so each name is copied into
        // a QByteArray. Names that begin with a dot are skipped, which drops "." and ".." along
        // with hidden files.
        while (const dirent* entry = ::readdir(listing))
            if (entry->d_name[0] != '.') names.insert(QByteArray(entry->d_name));
        ::closedir(listing);
    }
    return names;
}

// The tests queue the user's replies in `prompts` before they trigger a command: `files` for file
// dialogs, `choices` for the three-way question, `answers` for yes or no. Afterwards they read
// what appeared from `shown` and Kinds(). These lists grow until cleared, so a test with several
// rows has to empty `shown` between them.
class UnsavedChangesTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        Mainform->show();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // A missing file reads as empty bytes, the same as an empty one. The close test relies on this
    // when it compares a file before and after a save that may create it.
    QByteArray Bytes(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Trigger(const char* action) { Find<QAction>(Mainform, action)->trigger(); }
    // Saves the settings as `name` through Save As, then opens it, so that
    // 上書き保存 writes to it.
    QString SavedAndOpened(const QString& name)
    {
        // Two dialogs will open, so each needs its own queued file. Nothing is queued for a
        // question, because Save As leaves no unsaved edits for the open to ask about. The exact
        // list of kinds also means that `shown` must be empty when this is called; it is emptied
        // again below so that the caller sees only its own prompts.
        prompts->files.push_back({Path(name), 1});
        Trigger("SaveAs1");
        prompts->files.push_back({Path(name), 1});
        Trigger("Open1");
        EXPECT_EQ(prompts->Kinds(), (QStringList{"save", "open"}));
        prompts->shown.clear();
        return Path(name);
    }
    // An edit as the dialogs make it, shown as they show it.
    void Edit()
    {
        // The first call inserts 11 February 2009, the second 12 February. The counter belongs to
        // the fixture, so Restart() does not set it back and later rows of a test go on with later
        // days.
        Document().InsertDate(EncodeDate(2009, 2, 11) + edits++);  // a new day each time
    }
    QString State() const { return Mainform->findChild<QLabel*>(QStringLiteral("FileState"))->text(); }
    bool Modified() const { return Mainform->Unsaved().IsModified(); }

    // Lives as long as one test. Restart() leaves its files in place, so a row can find what an
    // earlier row wrote.
    QTemporaryDir dir;
    int edits = 0;
};

TEST_F(UnsavedChangesTest, TheStatusBarMarksTheEditsOfTheSettings)
{
    struct Row { const char* name; std::function<void(ExclusionSettings&)> edit; bool modified; };
    // Each row makes one change to fresh settings. The row that sets and unsets a weekday ends
    // where it began and must count as unmodified, so what matters is the content and not that an
    // edit took place. The pickers hold the range to count, which is no part of the saved
    // settings.
    const Row rows[] = {
        {"nothing", [](ExclusionSettings&) {}, false},
        {"a weekday", [](ExclusionSettings& s) { s.SettingFlags.SetWeekdayExcluded(7, true); }, true},
        {"the holidays", [](ExclusionSettings& s) { s.SettingFlags.SetHolidaysExcluded(true); }, true},
        {"the rule set", [](ExclusionSettings& s) { s.SettingFlags.SetUsesCurrentLaw(!s.SettingFlags.IsCurrentLawChosen()); }, true},
        {"a date", [](ExclusionSettings& s) { s.AppendDate(EncodeDate(2009, 2, 11)); }, true},
        {"a weekday set and unset",
         [](ExclusionSettings& s) {
             s.SettingFlags.SetWeekdayExcluded(2, true);
             s.SettingFlags.SetWeekdayExcluded(2, false);
         },
         false},
        {"the pickers", [](ExclusionSettings&) { Mainform->DateTimePicker2->SetDay(EncodeDate(2010, 1, 1)); }, false},
    };
    for (const Row& r : rows) {
        Restart();
        Mainform->show();
        // Settings that have no file yet are shown as 新規 in place of a file name.
        EXPECT_EQ(State(), QStringLiteral("新規")) << r.name;
        EditSettings(r.edit);
        EXPECT_EQ(Modified(), r.modified) << r.name;
        EXPECT_EQ(State(), r.modified ? QStringLiteral("新規 ＊") : QStringLiteral("新規")) << r.name;
        // The title stays the same with and without edits; only the status bar carries the mark.
        EXPECT_EQ(Mainform->windowTitle(), QStringLiteral("ゼンダリ")) << r.name;
    }
}

// The settings count as saved after an open, a save or a clear that
// succeeded, never after one that failed.
TEST_F(UnsavedChangesTest, OpenSaveAndClearTakeTheSavedState)
{
    // The file gets one date, so it differs from cleared settings.
    Edit();
    const QString file = SavedAndOpened("a.khl");
    EXPECT_FALSE(Modified());
    EXPECT_EQ(State(), QStringLiteral("a.khl"));

    struct Step { const char* name; std::function<void()> run; bool modified; };
    // The steps share one document and each starts from the state the one before it left, so their
    // order matters. The failed save, for example, leaves a file name that cannot be written to,
    // and the save as after it puts b.khl in its place.
    const Step steps[] = {
        {"an edit", [this] { Edit(); }, true},
        {"上書き保存", [this] { Trigger("Save1"); }, false},
        {"another edit", [this] { EditSettings([](ExclusionSettings& s) { s.SettingFlags.SetHolidaysExcluded(true); }); }, true},
        {"a broken file opened",
         [this] {
             QFile broken(Path("broken.khl"));
             ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
             broken.write("not ours");
             broken.close();
             // The edit of the previous step is still unsaved, so the open asks first. いいえ lets it
             // go on to the broken file, and since that cannot be loaded the edits stay on screen
             // and stay marked.
             prompts->choices.push_back(Answer::No);
             prompts->files.push_back({Path("broken.khl"), 1});
             Trigger("Open1");
         },
         true},
        {"a failed save",
         [this] {
             // The folder "gone" does not exist, so the write has to fail.
             Settings().CurrentFileName = Path("gone/a.khl");
             Trigger("Save1");
             EXPECT_EQ(prompts->Kinds().last(), "error");
         },
         true},
        {"a save as", [this] { prompts->files.push_back({Path("b.khl"), 1}); Trigger("SaveAs1"); }, false},
        {"an edit again", [this] { Edit(); }, true},
        {"上書き保存 again", [this] { Trigger("Save1"); }, false},
        // The file stays the document's and no longer holds what is on screen.
        {"設定をクリア", [this] { Trigger("N3"); }, true},
        {"上書き保存 of the cleared settings", [this] { Trigger("Save1"); }, false},
        {"設定をクリア of what the file holds", [this] { Trigger("N3"); }, false},
    };
    for (const Step& s : steps) {
        s.run();
        EXPECT_EQ(Modified(), s.modified) << s.name;
        EXPECT_EQ(State().endsWith(QStringLiteral(" ＊")), s.modified) << s.name << ": " << State().toStdString();
    }
    // The prompts are not cleared between the steps, so this counts over the whole run: saving
    // with edits pending asks nothing.
    EXPECT_EQ(prompts->Kinds().count("ask"), 1) << "only the open with edits asked";
}

// Closing with edits asks; each answer does what it says.
TEST_F(UnsavedChangesTest, CloseAsksAndEachAnswerDoesItsPart)
{
    struct Row {
        const char* name;
        Answer answer;
        bool withFile;         // opened from a file, so 上書き保存 writes to it
        const char* saveAs;    // the name chosen in the save dialog, or cancelled
        bool saveFails;
        bool closes;
        QStringList kinds;
        bool saved;
    };
    // The window may close only when the edits were saved or given up with いいえ. A cancelled save
    // dialog or a failed save after はい therefore keeps it open, with the edits still marked.
    const Row rows[] = {
        {"キャンセル keeps the window", Answer::Cancel, false, nullptr, false, false, {"ask"}, false},
        {"いいえ closes without saving", Answer::No, false, nullptr, false, true, {"ask"}, false},
        {"はい without a file, dialog cancelled", Answer::Yes, false, nullptr, false, false, {"ask", "save"}, false},
        {"はい without a file saves as", Answer::Yes, false, "new.khl", false, true, {"ask", "save"}, true},
        {"はい with a file saves to it", Answer::Yes, true, nullptr, false, true, {"ask"}, true},
        {"はい and the save fails", Answer::Yes, true, nullptr, true, false, {"ask", "error"}, false},
    };
    for (const Row& r : rows) {
        Restart();
        Mainform->show();
        // `target` is the file whose bytes show whether a save took place. It is removed first
        // because the folder outlives Restart() and an earlier row may have created it.
        QString target = Path("new.khl");
        QFile::remove(target);
        if (r.withFile) target = SavedAndOpened("opened.khl");
        // Only the name to save to changes; `target` still points to opened.khl, which must keep
        // its bytes when the save fails.
        if (r.saveFails) Settings().CurrentFileName = Path("gone/opened.khl");
        const QByteArray before = Bytes(QFileInfo(target).fileName());
        Edit();
        prompts->choices.push_back(r.answer);
        // With no file queued the save dialog counts as cancelled, as the row without a file
        // expects.
        if (r.saveAs) prompts->files.push_back({Path(r.saveAs), 1});

        // QWidget::close() returns false when the window refuses the close event, which is how
        // キャンセル shows up here.
        EXPECT_EQ(Mainform->close(), r.closes) << r.name;
        EXPECT_EQ(Mainform->isVisible(), !r.closes) << r.name;
        // This has to stop the test on failure, because the next lines read the first prompt and
        // would have none to read from an empty list.
        ASSERT_EQ(prompts->Kinds(), r.kinds) << r.name;
        EXPECT_EQ(prompts->shown.front().text, QStringLiteral("設定が変更されています。保存しますか？")) << r.name;
        EXPECT_EQ(prompts->shown.front().caption, QStringLiteral("確認")) << r.name;
        // The settings were saved before the edit and hold no date, so the count of 1 is the edit
        // itself, still in memory even after the window has closed.
        EXPECT_EQ(Settings().ExcludedCount, 1) << r.name << ": the edit is kept";
        EXPECT_EQ(Bytes(QFileInfo(target).fileName()) != before, r.saved) << r.name;
        EXPECT_EQ(Modified(), !r.saved) << r.name;
        prompts->shown.clear();
    }
}

// Every way of closing the window and of opening another file asks first;
// キャンセル leaves everything as it was, いいえ goes on.
TEST_F(UnsavedChangesTest, EveryWayOfLosingTheEditsAsks)
{
    // `closes` separates the ways that close the window from those that load another file; the
    // checks below differ for the two. `run` gets the path of the file to open, and the ways that
    // need none ignore it.
    struct Row { const char* name; std::function<void(const QString& file)> run; bool closes; };
    const auto drop = [](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        const QPoint at = Mainform->rect().center();
        // Qt delivers a drop to the widget that accepted the drag before it, so the enter event
        // has to be sent first. Both events only point to `data`, which must outlive them.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Mainform, &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Mainform, &event);
        EXPECT_TRUE(event.isAccepted());
        QCoreApplication::processEvents();  // the question comes once the drop is over
    };
    const Row rows[] = {
        {"close", [](const QString&) { Mainform->close(); }, true},
        {"終了", [this](const QString&) { Trigger("Exit1"); }, true},
        {"the exit button", [](const QString&) { Mainform->ToolBar1->findChild<QAbstractButton*>("ToolButton1")->click(); }, true},
        {"開く", [this](const QString& file) { prompts->files.push_back({file, 1}); Trigger("Open1"); }, false},
        {"最近使ったファイル", [this](const QString&) { Trigger("RecentFile1"); }, false},
        {"a dropped file", drop, false},
    };
    for (const Row& r : rows) {
        for (Answer answer : {Answer::Cancel, Answer::No}) {
            // Both answers start from a new window, since いいえ may have closed the last one or
            // replaced its settings.
            Restart();
            Mainform->show();
            const QString file = SavedAndOpened("other.khl");  // holds no date
            Edit();
            prompts->choices.push_back(answer);
            r.run(file);
            const bool goesOn = answer == Answer::No;
            ASSERT_FALSE(prompts->shown.empty()) << r.name;
            EXPECT_EQ(prompts->shown.front().kind, "ask") << r.name;
            // One question for each way, even where a command works by closing the window, which
            // asks by itself.
            EXPECT_EQ(prompts->Kinds().count("ask"), 1) << r.name;
            if (r.closes) {
                EXPECT_EQ(Mainform->isVisible(), !goesOn) << r.name;
                EXPECT_EQ(Settings().ExcludedCount, 1) << r.name;
            } else {
                // other.khl holds no date and the edit adds one, so 0 shows that the file was
                // loaded and 1 that the edit survived.
                EXPECT_EQ(Settings().ExcludedCount, goesOn ? 0 : 1) << r.name << (goesOn ? " いいえ" : " キャンセル");
                // The question comes before the file dialog, so キャンセル never gets as far as the
                // dialog. The name is compared through std::string because comparing two char
                // pointers would compare addresses.
                EXPECT_EQ(prompts->Kinds().contains("open"), goesOn && r.name == std::string("開く")) << r.name;
            }
            // After いいえ the queued file must have been used. After キャンセル it is still waiting and
            // is thrown away here, or a dialog of the next round would take it.
            EXPECT_TRUE(prompts->files.empty() || !goesOn) << r.name;
            prompts->files.clear();
            prompts->shown.clear();
        }
    }
}

TEST_F(UnsavedChangesTest, NothingToLoseNothingAsked)
{
    const QString file = SavedAndOpened("a.khl");
    // Opening the same file twice, once by dialog and once from the recent files, and then closing
    // leaves the file dialog as the only prompt.
    prompts->files.push_back({file, 1});
    Trigger("Open1");
    Trigger("RecentFile1");
    EXPECT_TRUE(Mainform->close());
    EXPECT_EQ(prompts->Kinds(), QStringList{"open"});
}

// The log-out: the session is kept when the user cancels, or when edits
// would be lost and there is no leave to ask.
TEST_F(UnsavedChangesTest, TheSessionEndsOnlyWhenNothingIsLost)
{
    // `answer` does two jobs: it is the reply to queue, and when empty it means that no question
    // may appear. With edits and no leave to ask, the session must be refused without a question.
    struct Row { bool edited; bool mayInteract; std::optional<Answer> answer; bool ends; };
    const Row rows[] = {
        {false, false, std::nullopt, true},      {false, true, std::nullopt, true},
        {true, false, std::nullopt, false},      {true, true, Answer::Cancel, false},
        {true, true, Answer::No, true},
    };
    for (const Row& r : rows) {
        Restart();
        if (r.edited) Edit();
        if (r.answer) prompts->choices.push_back(*r.answer);
        EXPECT_EQ(Mainform->Unsaved().MayEndSession(r.mayInteract), r.ends) << r.edited << r.mayInteract;
        EXPECT_EQ(prompts->Kinds().count("ask"), r.answer ? 1 : 0) << r.edited << r.mayInteract;
        prompts->shown.clear();
    }
}

// The file dialogs ask about the file chosen in them; a name the command
// completed with an extension is asked about here, before it is replaced.
TEST_F(UnsavedChangesTest, ACompletedNameIsAskedAboutBeforeItIsReplaced)
{
    // A calculated February with one excluded date gives the windows opened below something to
    // save.
    AddDates({EncodeDate(2009, 2, 11)});
    Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 1));
    Mainform->DateTimePicker2->SetDay(EncodeDate(2009, 2, 28));
    Mainform->Calculate();
    const auto saveCsv = [this] {
        Trigger("B1");
        Mainform->Breakdown()->SaveButton->click();
    };
    // The export choice is handed over directly, so the test has only the file dialog and the
    // question to answer.
    const auto saveIcs = [this] {
        Trigger("B1");
        Mainform->Breakdown()->SaveAsIcs(IcsExportChoice{QStringLiteral("二月"), false});
    };
    const auto savePdf = [this] {
        Trigger("Y1");
        Mainform->findChild<YearCalendarWindow*>()->PdfButton->click();
    };
    // `typed` is the name given in the dialog and `written` the file it ends up as: "a" becomes
    // "a.khl".
    struct Row { const char* name; std::function<void()> run; const char* typed; const char* written; bool yes; };
    const Row rows[] = {
        {"名前を付けて保存, いいえ", [this] { Trigger("SaveAs1"); }, "a", "a.khl", false},
        {"名前を付けて保存, はい", [this] { Trigger("SaveAs1"); }, "a", "a.khl", true},
        {"エクスポート, いいえ", [this] { Trigger("E1"); }, "d", "d.csv", false},
        {"エクスポート, はい", [this] { Trigger("E1"); }, "d", "d.csv", true},
        {"内訳, いいえ", saveCsv, "b", "b.csv", false},
        {"内訳, はい", saveCsv, "b", "b.csv", true},
        {"iCalendar保存, いいえ", saveIcs, "c", "c.ics", false},
        {"iCalendar保存, はい", saveIcs, "c", "c.ics", true},
        {"PDF保存, いいえ", savePdf, "p", "p.pdf", false},
        {"PDF保存, はい", savePdf, "p", "p.pdf", true},
    };
    for (const Row& r : rows) {
        // A false result means that the write succeeded. The known content shows afterwards
        // whether the file was replaced.
        ASSERT_FALSE(WriteWholeFile(Path(r.written), "precious")) << r.name;
        prompts->files.push_back({Path(r.typed), 1});
        prompts->answers.push_back(r.yes);
        r.run();
        // Only the first two prompts are compared; whatever a command shows after them is left
        // open.
        ASSERT_EQ(prompts->Kinds().mid(0, 2), (QStringList{"save", "question"})) << r.name;
        EXPECT_EQ(prompts->shown[1].text, QStringLiteral("%1 は既に存在します。\n置き換えますか？").arg(QString::fromLatin1(r.written))) << r.name;
        EXPECT_EQ(Bytes(r.written) == "precious", !r.yes) << r.name;
        prompts->shown.clear();
    }
    // The dialog asked about the name it was given: no second question.
    for (const Row& r : rows) {
        // The full name is given this time and no answer is queued, so each row must replace the
        // file, whatever its `yes` says.
        ASSERT_FALSE(WriteWholeFile(Path(r.written), "precious")) << r.name;
        prompts->files.push_back({Path(r.written), 1});
        r.run();
        EXPECT_EQ(prompts->Kinds().mid(0, 1), QStringList{"save"}) << r.name;
        EXPECT_FALSE(prompts->Kinds().contains("question")) << r.name;
        EXPECT_NE(Bytes(r.written), "precious") << r.name;
        prompts->shown.clear();
    }
}

// A file named on the command line by bytes that are not UTF-8 opens, and
// 上書き保存 writes to that very file.
TEST_F(UnsavedChangesTest, ACommandLineNameIsTakenAsItsBytes)
{
    // EF BF begins a three-byte UTF-8 character, and the dot after it cannot complete one, so the
    // name is not valid UTF-8.
    const QByteArray name = QFile::encodeName(dir.path()) + "/bad\xEF\xBF.khl";
    // Writes a valid settings file, whose bytes are then copied under the odd name.
    SavedAndOpened("plain.khl");
    ASSERT_FALSE(WriteWholeFile(DecodeFileName(name), Bytes("plain.khl")));
    // argv needs writable characters, so both strings are kept in arrays that outlive it. The list
    // ends in a null pointer, as the one main receives does.
    QByteArray program("zendaly"), argument(name);
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The program's own name is dropped: two entries go in and one argument comes out.
    const QStringList arguments = ArgumentsOf(2, argv);
    ASSERT_EQ(arguments.size(), 1);
    EXPECT_EQ(EncodeFileName(arguments[0]), name);
    // As the program makes the name absolute before it opens the file.
    EXPECT_EQ(QFileInfo(arguments[0]).absoluteFilePath(), arguments[0]);

    Mainform->LoadSettings(ReadStartArguments(arguments).fileName);
    EXPECT_TRUE(prompts->shown.empty()) << prompts->Last().text.toStdString();
    Edit();
    Trigger("Save1");
    EXPECT_TRUE(prompts->shown.empty());
    // Exactly two names: a save that had changed the bytes on the way would have left a third
    // file.
    EXPECT_EQ(FilesIn(dir.path()), (std::set<QByteArray>{"bad\xEF\xBF.khl", "plain.khl"}));
    EXPECT_NE(*ReadWholeFile(DecodeFileName(name)).bytes, Bytes("plain.khl")) << "the edit went to the file opened";

    // A name whose bytes were lost in decoding is never a file to save to.
    const QString lost = Path(QString::fromUtf8("lost\xEF\xBF\xBD.khl"));
    // EF BF BD is U+FFFD, the character decoders put in place of bytes they cannot read. Such a
    // name must be turned down with a warning, and the current file name must stay as it was.
    Mainform->LoadSettings(lost);
    EXPECT_EQ(prompts->Kinds(), QStringList{"warning"});
    EXPECT_EQ(Settings().CurrentFileName, DecodeFileName(name));
    ::unlink(name.constData());  // QTemporaryDir cannot name it
}

// A file name can hold anything but '/' and NUL: the window's messages and
// its status bar show control characters and escape sequences escaped.
TEST_F(UnsavedChangesTest, NamesAreShownEscaped)
{
    struct Row { QString name; QString shown; QString raw; };
    const Row rows[] = {
        {QStringLiteral("esc\x1b[2J.khl"), QStringLiteral("esc\\x1b[2J.khl"), QStringLiteral("\x1b")},
        {QStringLiteral("title\x1b]0;x\x07.khl"), QStringLiteral("title\\x1b]0;x\\x07.khl"), QStringLiteral("\x07")},
        {QStringLiteral("line\nbreak.khl"), QStringLiteral("line\\x0abreak.khl"), QStringLiteral("line\n")},
        {QString::fromUtf16(u"rtl\u202Elhk.khl"), QStringLiteral("rtl\\u202elhk.khl"), QString(QChar(0x202E))},
        {QStringLiteral("%1%2.khl"), QStringLiteral("%1%2.khl"), QString()},
    };
    for (const Row& r : rows) {
        // The folder does not exist, so each save fails and the error message has to quote the
        // name.
        Document().Name(Path(QStringLiteral("gone/") + r.name));
        Trigger("Save1");
        ASSERT_EQ(prompts->Last().kind, "error") << r.shown.toStdString();
        EXPECT_TRUE(prompts->Last().text.contains(QStringLiteral("gone/") + r.shown)) << prompts->Last().text.toStdString();
        // Every string contains the empty string, so a row without `raw` has to skip this check.
        if (!r.raw.isEmpty()) EXPECT_FALSE(prompts->Last().text.contains(r.raw)) << r.shown.toStdString();
        EXPECT_EQ(State(), r.shown) << State().toStdString();
    }
}

}  // namespace

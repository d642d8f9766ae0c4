/*
 * Drives the file commands of the main window from the menu action to the bytes on disk: open,
 * save, save as, and import and export of date lists. A test queues a file choice, triggers an
 * action, then checks the dialogs recorded in `prompts`, the shared Settings(), the window and the
 * file. Choices must be queued first, as a file dialog that finds none counts as cancelled. Many
 * tests open or save the same settings twice, once as text and once as 24-byte records, because
 * the two kinds keep different detail.
 */
#include "app/FileCommands.h"
#include "app/UnsavedChanges.h"
#include "app/main.h"
#include "widgets/DialogFrame.h"
#include "widgets/DatePicker.h"
#include "widgets/ListBox.h"
#include "dialogs/kSetF.h"
#include "files/KhlFormat.h"
#include "settings/Wording.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStringEncoder>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace {

// Expected for each file that exists but does not load as settings, whether empty, cut short,
// damaged or of another kind.
const QString BrokenFile = QStringLiteral("ファイルが壊れているか、「ゼンダリ」のファイルではありません！");

class FileCommandsTest : public GuiTest {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // A file that cannot be opened gives an empty array, the same as an empty file, so callers
    // that need the file check for content or size.
    QByteArray Bytes(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }
    // Filters count from 1 in the order the dialog lists them: for settings khl, khg, all files;
    // for date lists csv, txt, all files.
    void Choose(const QString& name, int filterIndex = 1) { prompts->files.push_back(FileChoice{name, filterIndex}); }
    void Trigger(const char* action) { Find<QAction>(Mainform, action)->trigger(); }
    // Fills flags, two excluded dates and the second picker's date, so that each part of a
    // settings file has something to lose.
    void SomeSettings()
    {
        Settings().SettingFlags(6, 1) = Settings().SettingFlags(6, 7) = Settings().SettingFlags(7, 1) = true;
        Settings().SettingFlags(2, 3) = true;
        AddDates({EncodeDate(2009, 2, 11), EncodeDate(2009, 2, 12)});
        // ExcludedDates counts from 1, so this is 2009/02/11. The fraction of a day tells the
        // formats apart: records keep it, while text and exported lists cut it off.
        Settings().ExcludedDates[1] += 0.3536138194;
        Mainform->DateTimePicker2->SetDay(EncodeDate(2009, 3, 1));
    }

    QTemporaryDir dir;
};

TEST_F(FileCommandsTest, SaveAsPicksTheFormatByTheExtension)
{
    SomeSettings();
    struct Row { const char* typed; int filter; const char* written; bool text; };
    // The filter adds an extension only to a name without one; after that the name decides.
    // "a.txt" under the khg filter is written as records, and so is "a.KHG", while "b.khg" under
    // the khl filter is text.
    const Row rows[] = {
        {"settings", 2, "settings.khg", true},   {"plain", 1, "plain.khl", false}, {"all", 3, "all.khl", false},
        {"a.KHG", 2, "a.KHG", false},            {"a.txt", 2, "a.txt", false},     {"b.khg", 1, "b.khg", true},
    };
    for (const Row& r : rows) {
        Choose(Path(r.typed), r.filter);
        Trigger("SaveAs1");
        const QByteArray bytes = Bytes(r.written);
        ASSERT_FALSE(bytes.isEmpty()) << r.written;
        // The third line of a text file is the day of the second picker, set in SomeSettings().
        EXPECT_EQ(bytes.startsWith("Zendaly File\r\n100\r\n2009/03/01\r\n"), r.text) << r.written;
        if (!r.text) {
            // A record file has 50 fixed records and one for each excluded date, 24 bytes each:
            // with two dates 24 * 52 = 1248.
            EXPECT_EQ(bytes.size(), qsizetype(24 * 52)) << r.written;
        }
    }
    EXPECT_EQ(prompts->shown.front().text, QStringLiteral("名前を付けて保存"));
    EXPECT_EQ(prompts->lastFilters, (QStringList{"khl ﾌｧｲﾙ(*.khl)", "khg ﾌｧｲﾙ(*.khg)", "すべてのﾌｧｲﾙ(*.*)"}));
    EXPECT_EQ(prompts->lastFolder, dir.path()) << "the dialog starts where the last settings file went";
    EXPECT_EQ(Settings().CurrentFileName, Path(std::prev(std::end(rows))->written)) << "the file saved last is the document's";
}

TEST_F(FileCommandsTest, OpenRestoresSettingsAndThePeriodDate)
{
    SomeSettings();
    Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 1));
    Choose(Path("a.khl"));
    Trigger("SaveAs1");
    Choose(Path("a.khg"), 2);
    Trigger("SaveAs1");
    // Copied before Clear(), as Settings() is the shared object the loads write to.
    const ExclusionSettings saved = Settings();

    for (const char* name : {"a.khl", "a.khg"}) {
        Settings().Clear();
        // Moved away from the saved day, so that finding 2009/03/01 afterwards shows it came from
        // the file.
        Mainform->DateTimePicker2->SetDay(EncodeDate(2020, 1, 1));
        // The khl filter stays chosen for a.khg too; the open must not depend on it.
        Choose(Path(name));
        Trigger("Open1");
        EXPECT_EQ(Settings().SettingFlags, saved.SettingFlags) << name;
        EXPECT_EQ(Settings().ExcludedCount, 2) << name;
        EXPECT_EQ(Mainform->DateTimePicker2->Day(), EncodeDate(2009, 3, 1)) << name;
        EXPECT_DOUBLE_EQ(Mainform->DateTimePicker2->Value(), EncodeDate(2009, 3, 1) + 0.76680790509);
        // The first picker was set before saving and not touched since; opening a file has to
        // leave it alone.
        EXPECT_EQ(Mainform->DateTimePicker1->Day(), EncodeDate(2009, 2, 1));
        EXPECT_EQ(Settings().CurrentFileName, Path(name));
        EXPECT_TRUE(Mainform->Memo1->toPlainText().startsWith(QStringLiteral("曜日除外日：日、土")));
    }
    // The loop ended with a.khg, so the date has lost its fraction here. Opening a.khl again below
    // brings it back.
    EXPECT_DOUBLE_EQ(Settings().ExcludedDates[1], EncodeDate(2009, 2, 11)) << "the text format keeps whole days";
    Choose(Path("a.khl"));
    Trigger("Open1");
    EXPECT_DOUBLE_EQ(Settings().ExcludedDates[1], EncodeDate(2009, 2, 11) + 0.3536138194) << "records keep fractions";
}

// 上書き保存 writes a file in the kind it was read or written in, whatever
// its name: text stays text, records stay records.
TEST_F(FileCommandsTest, SaveKeepsTheFormatOfTheDocumentsFile)
{
    SomeSettings();
    Choose(Path("records.khl"));
    Trigger("SaveAs1");
    const QByteArray records = Bytes("records.khl");
    Choose(Path("text.khg"), 2);
    Trigger("SaveAs1");
    const QByteArray text = Bytes("text.khg");
    ASSERT_TRUE(text.startsWith("Zendaly File"));
    struct Row { const char* name; QByteArray bytes; bool text; };
    // Both kinds under both extensions. The bytes are put in place by Write(), so opening the file
    // is the only way for the program to learn its kind.
    const Row rows[] = {
        {"a.khg", text, true}, {"a.khl", records, false}, {"text-named.khl", text, true}, {"records-named.khg", records, false},
    };
    for (const Row& r : rows) {
        Write(r.name, r.bytes);
        Choose(Path(r.name));
        Trigger("Open1");
        ASSERT_EQ(Settings().CurrentFileName, Path(r.name));
        // Flipped and not set, so the settings differ from the file in each row and the comparison
        // with r.bytes below means something.
        EditSettings([](ExclusionSettings& s) { s.SettingFlags(6, 4) = !s.SettingFlags(6, 4); });
        Trigger("Save1");
        ASSERT_FALSE(Mainform->Unsaved().IsModified()) << r.name;
        const QByteArray saved = Bytes(r.name);
        EXPECT_EQ(saved.startsWith("Zendaly File\r\n"), r.text) << r.name;
        EXPECT_EQ(saved.size() == 24 * 52, !r.text) << r.name;
        EXPECT_NE(saved, r.bytes) << r.name << ": the edit was written";
        // Saving must leave the remembered kind as it was; a kind kept only from opening to the
        // first save would show here.
        Trigger("Save1");
        EXPECT_EQ(Bytes(r.name), saved) << r.name << ": a second 上書き保存 keeps the kind";
    }
    Choose(Path("a.khg"));
    Trigger("Open1");
    EditSettings([](ExclusionSettings& s) { s.SettingFlags(6, 4) = true; });
    Trigger("Save1");

    // After 名前を付けて保存 the new file is the one 上書き保存 writes; the
    // file left behind keeps its bytes.
    Choose(Path("b.khl"));
    Trigger("SaveAs1");
    EXPECT_EQ(Settings().CurrentFileName, Path("b.khl"));
    // Taken after Save As and before the next edit, so the comparison below catches a save that
    // still goes to a.khg.
    const QByteArray left = Bytes("a.khg");
    // This flag is set only after the switch to b.khl. Reopening both files then shows where the
    // edit went: absent in a.khg, present in b.khl.
    EditSettings([](ExclusionSettings& s) { s.SettingFlags(6, 5) = true; });
    const qsizetype dialogsBefore = prompts->Kinds().count("save");
    Trigger("Save1");
    EXPECT_EQ(Bytes("a.khg"), left);
    EXPECT_EQ(prompts->Kinds().count("save"), dialogsBefore) << "上書き保存 asks for no name";
    Choose(Path("a.khg"));
    Trigger("Open1");
    EXPECT_FALSE(Settings().SettingFlags(6, 5));
    Choose(Path("b.khl"));
    Trigger("Open1");
    EXPECT_TRUE(Settings().SettingFlags(6, 4));
    EXPECT_TRUE(Settings().SettingFlags(6, 5));
    EXPECT_EQ(Mainform->findChild<QLabel*>(QStringLiteral("FileState"))->text(), QStringLiteral("b.khl"));
}

TEST_F(FileCommandsTest, SaveWithoutAnOpenedFileAsksForAName)
{
    Choose(Path("new"), 1);
    Find<QAction>(Mainform, "Save1")->trigger();
    EXPECT_EQ(prompts->Kinds(), QStringList{"save"});
    // No dates are set, so only the 50 fixed records are written: 24 * 50 = 1200.
    EXPECT_EQ(Bytes("new.khl").size(), 1200);
}

// A file gone or mistyped while settings are on screen changes nothing,
// whichever way it comes: 上書き保存 still writes the file opened, and the
// edits still wait to be saved. Only the name given at start-up becomes a
// new document's.
TEST_F(FileCommandsTest, OpeningAMissingFileChangesNothing)
{
    SomeSettings();
    Choose(Path("mine.khl"));
    Trigger("SaveAs1");
    EditSettings([](ExclusionSettings& s) { s.SettingFlags(6, 4) = true; });
    auto* state = Mainform->findChild<QLabel*>(QStringLiteral("FileState"));
    // Taken after the edit, so the label is compared as it stands with unsaved settings.
    const QString stateBefore = state->text();
    const ExclusionSettings before = Settings();
    struct Route { const char* name; std::function<void(const QString&)> open; };
    // The first two routes may ask about the edit before they reach the file; the last calls the
    // loader directly. All must end the same way.
    const Route routes[] = {
        {"開く", [this](const QString& name) { Choose(name); Trigger("Open1"); }},
        {"a drop or the recent list", [](const QString& name) { Mainform->Files().OpenAfterAsking(name); }},
        {"the loader itself", [](const QString& name) { Mainform->LoadSettings(name); }},
    };
    for (const Route& r : routes) {
        // The question about the edit is answered 保存しない: the open is what fails.
        prompts->shown.clear();
        r.open(Path("gone.khl"));
        EXPECT_EQ(prompts->Last().text, QStringLiteral("ファイルがありません！")) << r.name;
        EXPECT_EQ(Settings().CurrentFileName, Path("mine.khl")) << r.name;
        EXPECT_EQ(Settings().SettingFlags, before.SettingFlags) << r.name;
        // Choosing not to save does not discard the edit by itself: as the open failed, the
        // settings still count as modified.
        EXPECT_TRUE(Mainform->Unsaved().IsModified()) << r.name;
        EXPECT_EQ(state->text(), stateBefore) << r.name;
    }
    // Both halves matter: no gone.khl appears, and reading mine.khl back below finds the edit in
    // it.
    Trigger("Save1");
    EXPECT_FALSE(QFile::exists(Path("gone.khl")));
    EXPECT_FALSE(Mainform->Unsaved().IsModified());
    Choose(Path("mine.khl"));
    Trigger("Open1");
    EXPECT_TRUE(Settings().SettingFlags(6, 4)) << "the edit went to the file opened";

    Mainform->Files().LoadStartFile(Path("typed.khl"));
    EXPECT_EQ(prompts->Last().text, QStringLiteral("ファイルがありません！"));
    Trigger("Save1");
    // The size follows the dates set at this point: 1200 bytes with none, 1248 with two.
    EXPECT_EQ(Bytes("typed.khl").size(), 24 * (50 + Settings().ExcludedCount)) << "a name given at start-up is created by 上書き保存";
}

// A file that is broken or not ours changes nothing at all: settings,
// summary, the second picker and the Save target stay as they were.
TEST_F(FileCommandsTest, AFailedLoadChangesNothing)
{
    SomeSettings();
    Settings().CurrentFileName = Path("mine.khl");
    // Refreshes the window first, so that `memo` is the summary of the settings changed just
    // above.
    Mainform->ShowSettings();
    const ExclusionSettings before = Settings();
    const QString memo = Mainform->Memo1->toPlainText();

    QByteArray thousandAndOne = EncodeKhl({});
    // Any record serves as a pattern. Bytes 8 and 9 hold its code, low byte first, and code 0
    // makes it a date. Adding 1001 of them gives more dates than a list may hold.
    QByteArray dateRecord = thousandAndOne.left(24);
    dateRecord[8] = 0;
    dateRecord[9] = 0;
    for (int i = 0; i < 1001; ++i) thousandAndOne += dateRecord;
    QByteArray badFlag = EncodeKhl({});
    // Bytes 8 and 9 of the fourth record: 0xE7 + 3 * 256 = 231 + 768 = 999.
    badFlag[24 * 3 + 8] = char(0xE7);  // code 999 as a flag record
    badFlag[24 * 3 + 9] = 3;
    // Each file fails in its own way: short.khl has 20 bytes, less than one record; cut.khg ends
    // after its first line of flags; exported.csv is a readable date list but no settings file.
    const QString files[] = {
        Write("empty.khg", ""),
        Write("blank-end.khg", "Zendaly File\r\n100\r\n2009/03/01\r\n0,0,0,0,0,0,1\r\n\r\n\r\n\r\n\r\n\r\n\r\n2009/01/01\r\n\r\n"),
        Write("1001.khl", thousandAndOne),
        Write("flag.khl", badFlag),
        Write("tab.txt", "hello\tworld"),
        Write("short.khl", EncodeKhl({}).left(20)),
        Write("exported.csv", "2009/02/01\r\n2009/02/08\r\n2009/02/11\r\n2009/02/12\r\n2009/02/13\r\n2009/02/14\r\n"
                              "2009/02/15\r\n2009/02/16\r\n2009/02/17\r\n2009/02/18\r\n"),
        Write("cut.khg", "Zendaly File\r\n100\r\n2009/03/01\r\n0,0,0,0,0,1,1\r\n"),
    };
    for (const QString& file : files) {
        prompts->shown.clear();
        Choose(file);
        Trigger("Open1");
        // The edits are asked about first; いいえ goes on to the file.
        ASSERT_EQ(prompts->Kinds(), (QStringList{"ask", "open", "warning"})) << file.toStdString();
        EXPECT_EQ(prompts->Last().text, BrokenFile);
        EXPECT_EQ(Settings().SettingFlags, before.SettingFlags) << file.toStdString();
        EXPECT_EQ(Settings().ExcludedCount, before.ExcludedCount) << file.toStdString();
        EXPECT_EQ(Settings().CurrentFileName, before.CurrentFileName) << file.toStdString();
        EXPECT_EQ(Mainform->DateTimePicker2->Day(), EncodeDate(2009, 3, 1));
        EXPECT_EQ(Mainform->Memo1->toPlainText(), memo);
    }
}

TEST_F(FileCommandsTest, AFailedSaveNamesTheFileAndKeepsTheTarget)
{
    Write("plain-file", "x");
    // The folder part of this path is a regular file, so writing must fail. As a name is already
    // set, Save1 goes straight to it and shows no file dialog.
    Settings().CurrentFileName = Path("plain-file/inside.khl");
    Trigger("Save1");
    ASSERT_EQ(prompts->Last().kind, "error");
    EXPECT_EQ(prompts->Last().text, Wording::CannotWrite(Path("plain-file/inside.khl"), Wording::NotAFolder));
    // The target stays, so a later save goes to the same file again.
    EXPECT_EQ(Settings().CurrentFileName, Path("plain-file/inside.khl"));
}

// Saving onto a FIFO replaced it with a regular file and reported success;
// importing one blocked the window for good.
TEST_F(FileCommandsTest, NothingButRegularFilesIsReplacedOrRead)
{
    SomeSettings();
    const QString fifo = Path("fifo.khl");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading waits until something opens it for writing, and nothing does
    // here. Each command therefore has to look at the kind of file before it opens it.
    Choose(fifo);
    Trigger("SaveAs1");
    ASSERT_EQ(prompts->Last().kind, "error");
    EXPECT_EQ(prompts->Last().text, Wording::CannotWrite(fifo, Wording::NotARegularFile));
    Choose(fifo);
    Trigger("E1");
    EXPECT_EQ(prompts->Last().text, Wording::CannotWrite(fifo, Wording::NotARegularFile));
    Choose(fifo);
    Trigger("I1");
    EXPECT_EQ(prompts->Last().text, Wording::CannotRead(fifo, Wording::NotARegularFile));
    // Export needs dates to get as far as the file, and the refused import must not have cleared
    // them.
    EXPECT_EQ(Settings().ExcludedCount, 2);
    struct stat status {};
    // The error messages alone would not show a replaced file, so the path itself is checked to be
    // a FIFO still.
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(FileCommandsTest, CancellingChangesNothing)
{
    SomeSettings();
    Trigger("Open1");
    Trigger("SaveAs1");
    Trigger("I1");
    Trigger("E1");
    // No file is queued, so each dialog is cancelled. Open gives "ask" and "open", Save As "save",
    // import "question" and "open", export "save".
    EXPECT_EQ(prompts->Kinds(), (QStringList{"ask", "open", "save", "question", "open", "save"}));
    EXPECT_EQ(Settings().ExcludedCount, 2);
}

TEST_F(FileCommandsTest, ImportReplacesTheDatesSortedAndOnce)
{
    // A date that is not in the file: it has to be gone afterwards, and having it set makes the
    // import ask first.
    AddDates({EncodeDate(2001, 1, 1)});
    ShowModeless(*kSetForm);
    Choose(Write("dates.csv", "2009/02/08\r\n2009/02/01\r\nnot a date\r\n2009/02/08\r\n"));
    Trigger("I1");
    ASSERT_EQ(prompts->Kinds(), (QStringList{"question", "open", "information"}));
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("現在設定されている個別除外日がクリアされますがよろしいですか？"));
    EXPECT_EQ(prompts->shown[0].caption, QStringLiteral("確認"));
    EXPECT_EQ(prompts->shown[1].text, QStringLiteral("ファイルのインポート"));
    // Of four lines, two give dates, the third is an error and the fourth repeats the first. The
    // repeat is not counted as an error; it only adds the note on duplicates.
    EXPECT_EQ(prompts->shown[2].text, QStringLiteral("完了しました。\n取り込んだ日付2件（重複を除く）\n変換エラー1件\n3行目：日付として読めません「not a date」"));
    EXPECT_EQ(prompts->lastFilters, (QStringList{"csv ﾌｧｲﾙ(*.csv)", "テキスト ﾌｧｲﾙ(*.txt)", "すべてのﾌｧｲﾙ(*.*)"}));
    ASSERT_EQ(Settings().ExcludedCount, 2);
    EXPECT_EQ(Settings().ExcludedDates[1], EncodeDate(2009, 2, 1));
    EXPECT_EQ(Settings().ExcludedDates[2], EncodeDate(2009, 2, 8));
    EXPECT_EQ(kSetForm->ListBox1->count(), 2) << "the open list dialog follows";
    EXPECT_TRUE(Mainform->Memo1->toPlainText().endsWith(QStringLiteral("2009/02/01\n2009/02/08")));
}

// Lists as spreadsheets save them: UTF-8 with a BOM ("CSV UTF-8") and
// Shift_JIS (Excel's plain CSV), with a header, kanji and era dates.
TEST_F(FileCommandsTest, ImportReadsSpreadsheetLists)
{
    // Reiwa 1 is 2019, so 令和9年 and R9 are 2019 + 8 = 2027. The header and the blank line at the
    // end must not count as errors, since the message expects none.
    const QString text = QStringLiteral("除外日\r\n2027/04/01\r\n2027年4月2日\r\n令和9年4月5日\r\nR9.4.6\r\n\r\n");
    QStringEncoder shiftJis("windows-31j");
    const std::vector<DaySerial> days{EncodeDate(2027, 4, 1), EncodeDate(2027, 4, 2), EncodeDate(2027, 4, 5),
                                      EncodeDate(2027, 4, 6)};
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), QByteArray(shiftJis.encode(text))}) {
        prompts->shown.clear();
        Choose(Write("list.csv", bytes));
        Trigger("I1");
        EXPECT_EQ(prompts->Last().text, QStringLiteral("完了しました。\n取り込んだ日付%1件\n変換エラー0件").arg(days.size()));
        std::vector<DaySerial> listed;
        // DayOf() reduces each date to its day number, so the lists are compared as whole days.
        for (TDateTime date : Settings().Dates()) listed.push_back(DayOf(date));
        EXPECT_EQ(listed, days);
    }
}

TEST_F(FileCommandsTest, ImportRefusals)
{
    QByteArray overFull;
    // 1001 consecutive days, all different, so leaving out duplicates cannot bring the number down
    // to the limit.
    for (int i = 0; i < 1001; ++i) overFull += QDate(2000, 1, 1).addDays(i).toString("yyyy/MM/dd").toUtf8() + "\n";
    struct Row { const char* name; QByteArray bytes; QString message; };
    const Row rows[] = {
        {"none.txt", "\r\nfoo\r\n", QStringLiteral("インポートする件数は0件でした！")},
        {"1001.csv", overFull, QStringLiteral("件数が1000件以上あったため、処理できませんでした！")},
    };
    AddDates({EncodeDate(2001, 1, 1)});
    for (const Row& r : rows) {
        Choose(Write(r.name, r.bytes));
        Trigger("I1");
        EXPECT_EQ(prompts->Last().kind, "warning") << r.name;
        EXPECT_EQ(prompts->Last().text, r.message) << r.name;
        // The date set before must survive each refusal: the list may be replaced only once the
        // whole file has been read and accepted.
        EXPECT_EQ(Settings().ExcludedCount, 1) << r.name;
    }
    Choose(Path("missing.csv"));
    Trigger("I1");
    // A file that cannot be read is an "error", while one that was read but cannot be used is a
    // "warning".
    EXPECT_EQ(prompts->Last().kind, "error");
    EXPECT_EQ(Settings().ExcludedCount, 1);
}

// Before, the import refused the export of a full list.
TEST_F(FileCommandsTest, AFullListSurvivesItsOwnExport)
{
    std::vector<TDateTime> days;
    // Every second day, rising and without repeats, so sorting and dropping duplicates change
    // nothing and the list must come back equal.
    for (int i = 0; i < MaxExcludedDates; ++i) days.push_back(EncodeDate(2010, 1, 1) + 2 * i);
    Settings().SetDates(days);
    Choose(Path("full.csv"));
    Trigger("E1");
    // Empties the list, so that the dates compared at the end can only have come from the file.
    Settings().ExcludedCount = 0;
    Choose(Path("full.csv"));
    Trigger("I1");
    EXPECT_EQ(prompts->Last().text, QStringLiteral("完了しました。\n取り込んだ日付%1件\n変換エラー0件").arg(MaxExcludedDates));
    const auto read = Settings().Dates();
    EXPECT_EQ(std::vector<TDateTime>(read.begin(), read.end()), days);
}

TEST_F(FileCommandsTest, ExportWritesWholeDaysAndAddsTheChosenExtension)
{
    // With no dates set, export stops at the warning and shows no file dialog.
    Trigger("E1");
    EXPECT_EQ(prompts->Kinds(), QStringList{"warning"});
    EXPECT_EQ(prompts->Last().text, QStringLiteral("個別除外日が設定してありません！"));

    SomeSettings();
    struct Row { const char* typed; int filter; const char* written; };
    // As with settings, the filter adds its extension only to a bare name. The all-files filter
    // adds none, so "bare" stays as it is, and so does "named.dat".
    for (const Row& r : {Row{"dates", 1, "dates.csv"}, Row{"list", 2, "list.txt"}, Row{"bare", 3, "bare"},
                         Row{"named.dat", 1, "named.dat"}}) {
        Choose(Path(r.typed), r.filter);
        Trigger("E1");
        EXPECT_EQ(prompts->Last().text, QStringLiteral("完了しました。")) << r.written;
        // The first date is stored with a fraction of a day, but only its day is written.
        EXPECT_EQ(Bytes(r.written), QByteArray("2009/02/11\r\n2009/02/12\r\n")) << r.written;
    }
    // Entry 0 is the warning from the export without dates, so the first file dialog is entry 1.
    EXPECT_EQ(prompts->shown[1].text, QStringLiteral("ファイルのエクスポート"));

    Settings().ExcludedCount = 0;
    Choose(Path("dates.csv"));
    Trigger("I1");
    EXPECT_EQ(Settings().ExcludedCount, 2);
    // Compared exactly: after the trip through the list the date is a whole day, without the
    // fraction it had in SomeSettings().
    EXPECT_EQ(Settings().ExcludedDates[1], EncodeDate(2009, 2, 11));
}

}  // namespace

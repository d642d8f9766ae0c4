/*
 * Opens the program's message boxes and file dialogs and inspects them while their modal loops
 * run. The tests of boxes and dialogs hand WhileModal two functions: the first makes the blocking
 * call, the second looks at QApplication::activeModalWidget() from inside it. Where the answer
 * matters, the second function also presses a key or button, and the value that the first call
 * returned is compared once the loop has ended. The fixture takes the installed Prompts out for
 * the length of a test and puts it back afterwards, so the order of SetUp and TearDown matters.
 * The last two tests leave the prompts alone and check where dialogs appear and which translations
 * Qt gets.
 */
#include "app/About.h"
#include "app/Application.h"
#include "app/main.h"
#include "dialogs/DayInF.h"
#include "widgets/DialogFrame.h"
#include "widgets/Fonts.h"
#include "dialogs/ISetF.h"
#include "widgets/Prompts.h"
#include "dialogs/kSetF.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <optional>

namespace {

// The real message boxes and file dialogs, looked at while they run.
class RealPromptsTest : public GuiTest {
protected:
    // The base fixture goes first. Installing a null pointer hands back the prompts installed
    // until then, which this fixture owns until TearDown.
    void SetUp() override
    {
        GuiTest::SetUp();
        scripted_ = InstallPrompts(nullptr);
        Mainform->show();
    }
    // The reverse order of SetUp: the earlier prompts are back in place before the base fixture
    // takes down what it set up. The move leaves scripted_ empty.
    void TearDown() override
    {
        InstallPrompts(std::move(scripted_));
        GuiTest::TearDown();
    }

private:
    std::unique_ptr<Prompts> scripted_;
};

// One kind of prompt: a name for the test's title and a call that blocks until that prompt, opened
// over the given owner, is closed.
struct PromptCase {
    const char* name;
    std::function<void(QWidget*)> show;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PromptCase. Without it a failure would print the bytes of the struct instead of the name.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

// A class of its own, so that the TEST_F cases on RealPromptsTest run once and without a
// parameter.
class RealPrompts : public RealPromptsTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(RealPrompts, InFrontOfEveryWindowAndCentredOnTheirOwner)
{
    ShowModeless(*iSetForm);  // a dialog that stays on top
    // Two owners, the main window and a dialog. The casts give both pointers one type, which the
    // braced list needs.
    for (QWidget* owner : {static_cast<QWidget*>(Mainform), static_cast<QWidget*>(iSetForm)}) {
        // Declared outside the checking function and reset for each owner, so that no widget of
        // the previous round is looked at.
        QWidget* shown = nullptr;
        WhileModal([&] { GetParam().show(owner); },
                   [&] {
                       shown = QApplication::activeModalWidget();
                       // An ASSERT inside a lambda returns from that lambda only. It protects the
                       // lines below it, while the test itself goes on with the next owner.
                       ASSERT_NE(shown, nullptr);
                       // An owner that itself stays on top would cover a prompt that lacked this
                       // flag.
                       EXPECT_TRUE(shown->windowFlags() & Qt::WindowStaysOnTopHint);
                       EXPECT_EQ(shown->parentWidget(), owner);
                       // center() works in whole pixels, so windows of odd and even sizes can miss
                       // each other by one in either direction. An offset of (1, 1) has length 2
                       // and passes; (2, 1) has length 3 and fails.
                       const QPoint offset = shown->geometry().center() - owner->geometry().center();
                       EXPECT_LE(offset.manhattanLength(), 2) << owner->objectName().toStdString();
                       // Only the family is compared; the size may differ from 12.
                       EXPECT_EQ(shown->font().family(), GothicFont(12).family());
                   });
    }
}

// The names in the cases become the last part of the test names, so they must be unique and made
// of ASCII letters, digits and underscores. The two file dialogs start in the temporary folder,
// which exists on every machine.
INSTANTIATE_TEST_SUITE_P(
    Boxes, RealPrompts,
    testing::Values(PromptCase{"Warning", [](QWidget* owner) { CurrentPrompts().Warning(owner, "ファイルがありません！", WarningCaption); }},
                    PromptCase{"Question", [](QWidget* owner) { CurrentPrompts().Question(owner, "設定をクリアしますがよろしいですか？", "クリア"); }},
                    PromptCase{"Information", [](QWidget* owner) { CurrentPrompts().Information(owner, "完了しました。"); }},
                    PromptCase{"Error", [](QWidget* owner) { CurrentPrompts().Error(owner, "書き込めません"); }},
                    PromptCase{"Ask", [](QWidget* owner) { CurrentPrompts().Ask(owner, "設定が変更されています。保存しますか？", "確認"); }},
                    PromptCase{"OpenFile", [](QWidget* owner) { CurrentPrompts().ChooseFile(owner, FileDialogMode::Open, "ファイルを開く", {"a(*.khl)"}, QDir::tempPath()); }},
                    PromptCase{"SaveFile", [](QWidget* owner) { CurrentPrompts().ChooseFile(owner, FileDialogMode::Save, "名前を付けて保存", {"a(*.khg)"}, QDir::tempPath()); }}),
    [](const testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

// はい, いいえ and キャンセル in Japanese whatever the locale; Return takes
// the default はい, Escape and the close box キャンセル.
TEST_F(RealPromptsTest, TheThreeWayQuestion)
{
    // The answer is a function on the open box, so that keys, the close box and buttons all run
    // through the same loop. Buttons are found by their standard role and not by their text, which
    // is checked separately.
    struct Row { const char* name; std::function<void(QMessageBox*)> answer; Prompts::Answer expected; };
    const Row rows[] = {
        {"Return", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, Prompts::Answer::Yes},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, Prompts::Answer::Cancel},
        {"close box", [](QMessageBox* box) { box->close(); }, Prompts::Answer::Cancel},
        {"いいえ", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, Prompts::Answer::No},
        {"キャンセル", [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }, Prompts::Answer::Cancel},
    };
    for (const Row& r : rows) {
        // Empty until Ask returns. An empty optional equals no answer, so a call that never
        // delivered one fails the comparison after the loop instead of passing by chance.
        std::optional<Prompts::Answer> answer;
        WhileModal([&] { answer = CurrentPrompts().Ask(Mainform, "設定が変更されています。保存しますか？", "確認"); },
                   [&] {
                       auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                       // qobject_cast gives null for a widget of another class as well as for no
                       // widget, so this one check covers both before the box is used.
                       ASSERT_NE(box, nullptr);
                       EXPECT_EQ(box->windowTitle(), QStringLiteral("確認"));
                       EXPECT_EQ(box->text(), QStringLiteral("設定が変更されています。保存しますか？"));
                       EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
                       EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
                       EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
                       // defaultButton() returns a QPushButton and button() a QAbstractButton; the
                       // cast brings both to one type for the comparison.
                       EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
                       // Last, because it ends the modal loop: the texts and the default button
                       // have to be read while the box is still open. In the row "Escape", for
                       // example, the key closes the box, Ask returns Cancel, and the comparison
                       // below sees it.
                       r.answer(box);
                   });
        EXPECT_EQ(answer, r.expected) << r.name;
    }
}

// Replacing a file: はい and いいえ in Japanese, Return takes the default いいえ.
TEST_F(RealPromptsTest, TheReplaceQuestionDefaultsToNo)
{
    // The answer here is a plain bool: true replaces the file, false keeps it.
    struct Row { const char* name; std::function<void(QMessageBox*)> answer; bool expected; };
    const Row rows[] = {
        {"Return", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"はい", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
    };
    for (const Row& r : rows) {
        // Optional for the same reason as above: false is a valid answer and must not be confused
        // with no answer at all.
        std::optional<bool> answer;
        WhileModal([&] { answer = CurrentPrompts().ReplaceQuestion(Mainform, "b.csv は既に存在します。", "確認"); },
                   [&] {
                       auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                       ASSERT_NE(box, nullptr);
                       EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
                       EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
                       // The default decides what a hasty Return does, and here it must not
                       // overwrite anything. The row "Return" checks the effect of it, this line
                       // the cause.
                       EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
                       r.answer(box);
                   });
        EXPECT_EQ(answer, r.expected) << r.name;
    }
}

// The save dialog asks before it lets a click replace a file.
TEST_F(RealPromptsTest, TheSaveDialogConfirmsReplacing)
{
    WhileModal([] { CurrentPrompts().ChooseFile(Mainform, FileDialogMode::Save, "名前を付けて保存", {"a(*.khl)"}, QDir::tempPath()); },
               [] {
                   auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                   ASSERT_NE(dialog, nullptr);
                   // The option is a negative one: false means that Qt's dialog does ask before
                   // overwriting.
                   EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
                   EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
               });
}

TEST_F(RealPromptsTest, InformationCarriesTheApplicationTitle)
{
    // Information is given no caption, so the title seen here is the one it supplies itself.
    WhileModal([] { CurrentPrompts().Information(Mainform, "完了しました。"); },
               [] { EXPECT_EQ(QApplication::activeModalWidget()->windowTitle(), QStringLiteral("ゼンダリ")); });
}

TEST_F(RealPromptsTest, BoxesAreWideEnoughForTheirWholeCaption)
{
    // Short texts on purpose: a box sized by its message alone could come out narrower than its
    // title.
    const std::pair<const char*, std::function<void()>> boxes[] = {
        {"done", [] { CurrentPrompts().Information(Mainform, "完了しました。"); }},
        {"added", [] { CurrentPrompts().Information(Mainform, "6件追加しました。"); }},
        {"warning", [] { CurrentPrompts().Warning(Mainform, "OK", WarningCaption); }},
        {"question", [] { CurrentPrompts().Question(Mainform, "削除?", "削除"); }},
    };
    for (const auto& [name, show] : boxes) {
        // A structured binding cannot be captured by name before C++20, so the name is copied
        // through an initialiser.
        WhileModal(show, [name = name] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            // Measured in the box's own font. Both limits must hold: a caption of 60 pixels asks
            // for a box at least 260 wide, and for CaptionRoomPixels if that is more.
            const int caption = QFontMetrics(box->font()).horizontalAdvance(box->windowTitle());
            EXPECT_GE(box->width(), CaptionRoomPixels) << name;
            EXPECT_GE(box->width(), caption + 200) << name;
        });
    }
}

TEST_F(RealPromptsTest, TheFileListShowsItsColumnsWhole)
{
    QTemporaryDir folder;
    // Two files and one folder make the three rows counted below. Each file holds 80 * 1024 + 123
    // = 82043 bytes, so the size column has a real number to show. The QFile closes at the end of
    // each round, which puts the bytes on disk before the dialog lists them.
    for (const char* name : {"settings.khl", "dates.csv"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(80 * 1024 + 123, 'x'));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("a folder")));
    WhileModal([&] { CurrentPrompts().ChooseFile(Mainform, FileDialogMode::Open, "開く", {"all(*.*)"}, folder.path()); },
               [] {
                   auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                   ASSERT_NE(dialog, nullptr);
                   auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
                   ASSERT_NE(tree, nullptr);
                   QAbstractItemModel* model = tree->model();
                   // Qt's file system model reads a folder in the background, so the rows arrive
                   // after the dialog is up. The wait polls for up to five seconds; measuring
                   // earlier would find no rows and no texts.
                   QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(tree->rootIndex()), 3, 5000);
                   const QFontMetrics metrics(tree->font());
                   for (int row = 0; row < 3; ++row) {
                       // Columns 1 to 3 are size, type and date, whose texts must fit with 12
                       // pixels to spare: a text of 70 pixels needs a column of 82. Column 0 holds
                       // the names, which may be of any length, and only gets a minimum further
                       // down.
                       for (int column = 1; column <= 3; ++column) {
                           const QString text = model->index(row, column, tree->rootIndex()).data().toString();
                           EXPECT_GE(tree->columnWidth(column), metrics.horizontalAdvance(text) + 12)
                               << text.toStdString() << " in column " << column;
                       }
                   }
                   EXPECT_GE(tree->columnWidth(0), 150) << "room left for the names";
               });
}

TEST_F(RealPromptsTest, HtmlOpensInABrowserWithoutTheDesktopOpener)
{
    // A desktop with a browser but without xdg-utils; a browser launcher
    // that fails (its exit status) has opened nothing.
    struct Row { const char* name; int exitStatus; bool opened; };
    // Each row makes its own folder with a shell script posing as the browser. The script writes
    // its first argument to the marker file and then ends with the row's exit status, so the
    // marker appears in both rows and only the returned value differs.
    for (const Row& r : {Row{"works", 0, true}, Row{"fails", 1, false}}) {
        QTemporaryDir bin;
        const QString marker = bin.filePath(QStringLiteral("opened"));
        QFile browser(bin.filePath(QStringLiteral("x-www-browser")));
        ASSERT_TRUE(browser.open(QIODevice::WriteOnly));
        browser.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n").arg(marker).arg(r.exitStatus).toUtf8());
        // Linux refuses to execute a file that is still open for writing, and buffered bytes would
        // not be in it yet.
        browser.close();
        browser.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString page = bin.filePath(QStringLiteral("index.html"));
        // An empty page is enough, as the script never reads it.
        QFile(page).open(QIODevice::WriteOnly);

        // With PATH reduced to this one folder, the script is the only program found through it.
        // The script itself still runs, since it names /bin/sh in full and uses only commands
        // built into the shell. PATH is put back right after the call, so that nothing later in
        // the process inherits the narrow one.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        const bool opened = CurrentPrompts().OpenDocument(page);
        qputenv("PATH", path);
        EXPECT_EQ(opened, r.opened) << r.name;
        // Polled, as the script may still be running when the call returns. The wait also keeps
        // the temporary folder alive until the script has written to it.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
    }
}

TEST_F(GuiTest, DialogsAreCentredOnTheMainWindowFromTheirFirstShowing)
{
    Mainform->show();
    // Away from the place the window had, so that a dialog centred on anything else does not match
    // by accident.
    Mainform->move(100, 80);
    for (QDialog* dialog : {static_cast<QDialog*>(iSetForm), static_cast<QDialog*>(kSetForm), static_cast<QDialog*>(AboutBox)}) {
        dialog->show();
        // Read straight after show(), with no event loop in between: a dialog that was moved to
        // its place only later would fail here. The centres must be equal to the pixel.
        EXPECT_EQ(dialog->geometry().center(), Mainform->geometry().center()) << dialog->objectName().toStdString();
        dialog->hide();
    }
    // This dialog is opened with exec(), which blocks, so its position has to be read from inside
    // the modal loop.
    WhileModal([] { DayInputForm->exec(); },
               [] { EXPECT_EQ(DayInputForm->geometry().center(), Mainform->geometry().center()); });
}

TEST(QtTranslations, JapaneseForAJapaneseUserOnly)
{
    // Null stands for "no translation to install". The ASSERT matters because the next lines call
    // through the pointer.
    const auto japanese = QtTranslations(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(japanese, nullptr) << "Qt's Japanese translations (qt6-translations-l10n) are not installed";
    EXPECT_EQ(japanese->translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
    EXPECT_FALSE(japanese->translate("QFileDialog", "Look in:").isEmpty());
    // The third argument is the disambiguation that goes with the source text in Qt. It is part of
    // the key looked up, so it has to match to the letter.
    EXPECT_EQ(japanese->translate("QAbstractFileIconProvider", "Folder", "All other platforms"), QStringLiteral("フォルダー"));
    EXPECT_EQ(QtTranslations(QLocale(QLocale::English, QLocale::UnitedStates)), nullptr);
    EXPECT_EQ(QtTranslations(QLocale::c()), nullptr);
}

}  // namespace

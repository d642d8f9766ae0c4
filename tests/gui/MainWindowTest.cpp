/*
 * Checks the main window as a user meets it: its starting state, menus and tool bar, status text,
 * layout, the result line, clearing the settings, help, and the windows opened from it. Commands
 * are run through actions found by object name, so those names are part of what the tests fix.
 * Questions, warnings and opened documents go to `prompts`, which supplies scripted answers and
 * records what was shown. Most tests use the fixture's window; the one about windows made on
 * demand builds a new Program for each command.
 */
#include "app/About.h"
#include "app/main.h"
#include "widgets/DialogFrame.h"
#include "widgets/DatePicker.h"
#include "dialogs/DayInF.h"
#include "dialogs/ISetF.h"
#include "dialogs/kSetF.h"
#include "support/GuiFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

class MainWindowTest : public GuiTest {};

// New settings exclude nothing, and judge holidays by the current law once
// they are switched on.
TSettingFlags NewSettingFlags()
{
    TSettingFlags flags;
    // The flags are compared as a whole with those of a fresh start and of cleared settings, so
    // this has to be the only one that differs from a default-constructed TSettingFlags.
    flags(7, 2) = true;
    return flags;
}

// Sends the event straight to the widget, so the real pointer doesn't move and the window need not
// be visible. sendEvent returns after the event is handled, so the status text can be checked at
// once.
void MoveMouseOver(QWidget* widget, QPoint at = QPoint(2, 2))
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST_F(MainWindowTest, StartsWithTodayAndEmptyTexts)
{
    // No display name of its own, which Qt would append to the other windows' captions.
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
    EXPECT_EQ(Mainform->windowTitle(), QStringLiteral("ゼンダリ"));
    EXPECT_EQ(Mainform->DateTimePicker1->Day(), Today);
    EXPECT_EQ(Mainform->DateTimePicker2->Day(), Today);
    EXPECT_EQ(Mainform->Label2->text(), QStringLiteral("結果："));
    EXPECT_TRUE(Mainform->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(Mainform->StatusText().isEmpty());
    EXPECT_EQ(Settings().SettingFlags, NewSettingFlags());
    EXPECT_EQ(Settings().ExcludedCount, 0);
    const QList<QWidget*> others{AboutBox, kSetForm, iSetForm, DayInputForm};
    for (QWidget* hidden : others)
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(AboutBox->objectName(), "AboutBox");
    EXPECT_EQ(kSetForm->objectName(), "kSetForm");
    EXPECT_EQ(iSetForm->objectName(), "iSetForm");
    EXPECT_EQ(DayInputForm->objectName(), "DayInputForm");
}

TEST_F(MainWindowTest, PickersKeepTheirTimesOfDay)
{
    Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 3, 1));
    // A value is a day number plus a fraction of a day, and SetDay replaces only the day. The
    // fraction here, about 18.4 hours, has to survive the change. The second picker has a slightly
    // different one, so the two values don't lie a whole number of days apart.
    EXPECT_DOUBLE_EQ(Mainform->DateTimePicker1->Value(), EncodeDate(2009, 3, 1) + 0.766777337965);
    EXPECT_DOUBLE_EQ(Mainform->DateTimePicker2->Value(), Today + 0.76680790509);
    EXPECT_FALSE(Mainform->DateTimePicker1->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(MainWindowTest, MenuItemsAndToolButtons)
{
    struct Row { const char* name; const char* text; };
    const Row items[] = {
        {"Open1", "開く(&O)..."}, {"SaveAs1", "名前を付けて保存(&A)..."}, {"Save1", "上書き保存(&S)"},
        {"N8", "個別除外日"}, {"I1", "インポート(&I)"}, {"IcsImport1", "iCalendarインポート(&C)..."}, {"E1", "エクスポート(&E)"}, {"G1", "計算実行(&G)"},
        {"B1", "内訳(&B)..."}, {"D1", "日付を求める(&D)..."}, {"Y1", "年間カレンダー(&Y)..."}, {"Exit1", "終了(&X)"}, {"File1", "ファイル(&F)"}, {"S1", "設定(&S)"}, {"N3", "設定をクリア(&C)"},
        {"N4", "除外曜日設定(&Y)..."}, {"N5", "個別除外日設定(&I)..."}, {"Help1", "ヘルプ(&H)"}, {"Help2", "ヘルプ(&H)"},
        {"ChmHelp1", "CHM 形式のヘルプを開く(&C)"}, {"About1", "バージョン情報(&A)..."},
    };
    for (const Row& item : items) {
        const QAction* action = Mainform->findChild<QAction*>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.text)) << item.name;
        // The menu letters in the texts are the only keys: no item may have a shortcut.
        EXPECT_TRUE(action->shortcut().isEmpty()) << item.name;
    }
    for (const char* separator : {"N7", "N6", "N1", "N2"}) {
        const QAction* action = Mainform->findChild<QAction*>(QString::fromLatin1(separator));
        ASSERT_NE(action, nullptr) << separator;
        EXPECT_TRUE(action->isSeparator()) << separator;
    }

    QStringList buttons;
    // The names come in the order of the bar, which is not the order of their numbers.
    for (QAction* action : Mainform->ToolBar1->actions())
        buttons << Mainform->ToolBar1->widgetForAction(action)->objectName();
    EXPECT_EQ(buttons, (QStringList{"ToolButton1", "ToolButton3", "ToolButton4", "ToolButton5", "ToolButton10",
                                    "ToolButton11", "ToolButton6", "ToolButton8", "ToolButton9", "ToolButton7", "ToolButton2"}));
    QStringList fileMenu;
    // File1 names both a menu and its action. The type given to Find picks the menu here, while
    // the loop above looked up the action.
    for (const QAction* action : Find<QMenu>(Mainform, "File1")->actions()) fileMenu << action->objectName();
    EXPECT_EQ(fileMenu, (QStringList{"Open1", "SaveAs1", "Save1", "Recent1", "N7", "N8", "N6", "G1", "B1", "D1", "Y1", "N1", "Exit1"}));
    const auto* calculate = Find<QToolButton>(Mainform, "ToolButton5");
    // The button has no tip or command of its own but takes both from the G1 action, so the menu
    // item and the button can't drift apart.
    EXPECT_EQ(calculate->defaultAction()->toolTip(), QStringLiteral("計算実行"));
    EXPECT_EQ(calculate->defaultAction()->objectName(), "G1");
}

TEST_F(MainWindowTest, StatusTextFollowsTheToolButtonsOnly)
{
    MoveMouseOver(Find(Mainform, "ToolButton5"));
    EXPECT_EQ(Mainform->StatusText(), QStringLiteral("期間を計算します。"));
    MoveMouseOver(Mainform->Label2);
    // A text edit gets its mouse events through its viewport, so the move is sent there. Passing
    // over the label and the memo must leave the last button's text standing.
    MoveMouseOver(Mainform->Memo1->viewport());
    EXPECT_EQ(Mainform->StatusText(), QStringLiteral("期間を計算します。"));
    MoveMouseOver(Find(Mainform, "ToolButton1"));
    EXPECT_EQ(Mainform->StatusText(), QStringLiteral("「ゼンダリ」を終了します。"));
    // This point lies in the bare right margin of the central widget; a move there is what empties
    // the text.
    MoveMouseOver(Mainform->centralWidget(), QPoint(Mainform->centralWidget()->width() - 3, 5));
    EXPECT_TRUE(Mainform->StatusText().isEmpty());
}

TEST_F(MainWindowTest, MemoFollowsTheWindowAndTheWindowHasAMinimum)
{
    // The window is shown first so that the layout has given the memo its real size before it is
    // measured.
    Mainform->show();
    const QSize memo = Mainform->Memo1->size();
    Mainform->resize(Mainform->size() + QSize(100, 100));
    EXPECT_EQ(Mainform->Memo1->size(), memo + QSize(100, 100));
    // Qt doesn't let a window shrink below its minimum size, so the request for 10 × 10 ends at
    // that minimum, where the memo must still be usable.
    Mainform->resize(10, 10);
    EXPECT_EQ(Mainform->size(), Mainform->minimumSize());
    EXPECT_GE(Mainform->Memo1->height(), 80);
}

// Before the first count the line is empty; after it, the line answers for
// the dates and the settings on screen, whatever changed them.
TEST_F(MainWindowTest, TheResultFollowsTheDatesAndTheSettingsOnceCounted)
{
    // These are set before the first count, so there is no result yet that would have to follow
    // them.
    Settings().SettingFlags.SetWeekdayExcluded(1, true);
    Settings().SettingFlags.SetWeekdayExcluded(7, true);
    Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 28));
    EXPECT_EQ(Mainform->Label2->text(), QStringLiteral("結果：")) << "no count before 計算実行";
    Find<QAction>(Mainform, "G1")->trigger();
    // Only the start of the text is compared, because the time taken by the calculation follows
    // and differs from run to run.
    EXPECT_TRUE(Mainform->Label2->text().startsWith(QStringLiteral("結果：あと20日　(計算時間："))) << Mainform->Label2->text().toStdString();

    struct Row { const char* change; std::function<void()> make; const char* shown; };
    // Each row builds on those before it, so their order matters. With the dates 28 and 13
    // February the weekdays 16–20 and 23–27 count, which makes 10; the 13th itself doesn't. From 2
    // to 13 February there are nine weekdays, less the listed 3rd and the day taken out by the
    // ticked box: 7. Clearing removes every exclusion and leaves the plain difference, 13 − 2 =
    // 11.
    const Row rows[] = {
        {"a weekday", [] { ShowModeless(*iSetForm); iSetForm->CheckBoxes[8]->setChecked(true); iSetForm->Button1->click(); },
         "結果：あと19日"},
        {"a date of the list", [this] { EditSettings([](ExclusionSettings& s) { InsertDate(s, EncodeDate(2009, 2, 3)); }); },
         "結果：あと18日"},
        {"the second date", [] { Mainform->DateTimePicker2->SetDay(EncodeDate(2009, 2, 13)); }, "結果：あと10日"},
        {"the first date", [] { Mainform->DateTimePicker1->SetDay(EncodeDate(2009, 2, 2)); }, "結果：あと7日"},
        {"設定をクリア", [this] { prompts->answers = {true}; Find<QAction>(Mainform, "N3")->trigger(); }, "結果：あと11日"},
    };
    for (const Row& r : rows) {
        r.make();
        EXPECT_TRUE(Mainform->Label2->text().startsWith(QString::fromUtf8(r.shown)))
            << r.change << ": " << Mainform->Label2->text().toStdString();
    }
}

TEST_F(MainWindowTest, ClearAsksAndEmptiesTheMemo)
{
    Settings().SettingFlags.SetWeekdayExcluded(2, true);
    Settings().SettingFlags(3, 3) = true;
    AddDates({EncodeDate(2009, 2, 12)});
    // Clearing empties the settings but must not forget which file they belong to. The name is
    // only compared; no file is created.
    Settings().CurrentFileName = "/tmp/kept.khl";
    Mainform->ShowSettings();

    prompts->answers = {false};
    Find<QAction>(Mainform, "N3")->trigger();
    EXPECT_EQ(prompts->Last().text, QStringLiteral("設定をクリアしますがよろしいですか？"));
    EXPECT_EQ(prompts->Last().caption, QStringLiteral("クリア"));
    // After No, the listed date and the memo must both still be there.
    EXPECT_EQ(Settings().ExcludedCount, 1);
    EXPECT_FALSE(Mainform->Memo1->toPlainText().isEmpty());

    // The one scripted answer is used up, and a question without one counts as Yes, so this time
    // the settings are cleared.
    Find<QAction>(Mainform, "N3")->trigger();
    EXPECT_EQ(Settings().SettingFlags, NewSettingFlags());
    EXPECT_EQ(Settings().ExcludedCount, 0);
    EXPECT_TRUE(Mainform->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(Settings().CurrentFileName, "/tmp/kept.khl");
    EXPECT_EQ(Mainform->DateTimePicker2->Day(), Today);
}

TEST_F(MainWindowTest, TheCompiledHelpOpensInTheViewerOrThePagesOrSaysWhy)
{
    const QString folder = QApplication::applicationDirPath();
    const QString chm = folder + "/zendaly.chm";
    const QString pages = folder + "/help/index.html";
    // The first case needs the file to be absent, and an earlier run may have left one beside the
    // test program.
    QFile::remove(chm);
    Find<QAction>(Mainform, "ChmHelp1")->trigger();
    ASSERT_EQ(prompts->Kinds(), QStringList{"warning"});
    EXPECT_EQ(prompts->Last().text, QStringLiteral("ヘルプファイルがありません！"));
    EXPECT_EQ(prompts->Last().caption, QStringLiteral("警告"));

    QFile help(chm);
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    // An empty file will do, since opening it is only recorded in `prompts` and nothing reads the
    // contents.
    help.close();
    ASSERT_TRUE(QDir(folder).mkpath("help"));
    QFile index(pages);
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.close();

    prompts->shown.clear();
    Find<QAction>(Mainform, "ChmHelp1")->trigger();
    ASSERT_EQ(prompts->Kinds(), QStringList{"document"});
    EXPECT_EQ(prompts->Last().text, chm);

    prompts->shown.clear();
    // Only the compiled help is refused, so the command has to go on to the pages and then tell
    // the user what happened.
    prompts->refusedDocuments = {chm};
    Find<QAction>(Mainform, "ChmHelp1")->trigger();
    ASSERT_EQ(prompts->Kinds(), (QStringList{"document", "document", "information"}));
    EXPECT_EQ(prompts->shown[1].text, pages) << "without a help viewer the pages open in the browser";
    const QString noViewer = QStringLiteral("CHM 形式のヘルプを開くビューアーが見つかりませんでした。\n"
                                            "xchm か kchmviewer のパッケージを入れると開けます。");
    EXPECT_EQ(prompts->Last().text, noViewer + QStringLiteral("\n同じヘルプをブラウザーで開きました。"));

    prompts->shown.clear();
    // Now the pages can't be opened either. Both attempts are still made, and the message becomes
    // a warning that gives the path of the file, so the user can open it by hand.
    prompts->documentOpens = false;
    Find<QAction>(Mainform, "ChmHelp1")->trigger();
    EXPECT_EQ(prompts->Kinds(), (QStringList{"document", "document", "warning"}));
    EXPECT_TRUE(prompts->Last().text.contains(chm));
    EXPECT_TRUE(prompts->Last().text.endsWith(noViewer));
    QFile::remove(chm);
    QDir(folder + "/help").removeRecursively();
}

TEST_F(MainWindowTest, ModelessWindowsOpenOnceAndComeToTheFront)
{
    Mainform->show();
    Find<QAction>(Mainform, "N4")->trigger();
    // This tick is not confirmed with the dialog's button, so it exists only in the open window.
    // If the second command loaded the settings again, it would be lost.
    iSetForm->CheckBoxes[3]->setChecked(true);
    Find<QToolButton>(Mainform, "ToolButton8")->click();
    EXPECT_TRUE(iSetForm->isVisible());
    EXPECT_TRUE(iSetForm->CheckBoxes[3]->isChecked()) << "a second open must not reload the ticks";
    EXPECT_EQ(QApplication::topLevelWidgets().count(iSetForm), 1);

    Find<QAction>(Mainform, "N5")->trigger();
    EXPECT_TRUE(kSetForm->isVisible());
    EXPECT_TRUE(Mainform->isEnabled());
}

// Only the main window is built before its first paint; each other window
// is made by the first command that needs it, ready as if made at start.
TEST_F(MainWindowTest, OtherWindowsAreMadeByTheFirstCommandThatShowsThem)
{
    // `made` lists only windows among the four checked here. The year calendar is not one of them,
    // so its row names the two helpers it brings along, and its own window is checked through
    // `shown`.
    const struct {
        const char* command;
        const char* shown;
        QStringList made;  // of the four windows besides the main one
    } rows[] = {
        {"N4", "iSetForm", {"iSetForm"}},
        // The list's 追加 and 修正, and the year calendar's added dates, go
        // through the date entry dialog.
        {"N5", "kSetForm", {"kSetForm", "DayInputForm"}},
        {"Y1", "YearCalendarWindow", {"kSetForm", "DayInputForm"}},
        {"About1", "AboutBox", {"AboutBox"}},
    };
    const QStringList windows{"AboutBox", "kSetForm", "iSetForm", "DayInputForm"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        // Windows stay once they are made, so each row gets its own Program; otherwise those of an
        // earlier row would hide what this command does.
        Program program(DateText(QStringLiteral("yyyy/MM/dd")));
        TMainform* main = program.MainWindow();
        main->show();
        for (const QString& name : windows) EXPECT_EQ(main->findChild<QDialog*>(name), nullptr) << name.toStdString();
        Find<QAction>(main, QString::fromLatin1(row.command))->trigger();
        // Both directions are checked: the windows the command needs must exist, and the others
        // must still not have been made.
        for (const QString& name : windows)
            EXPECT_EQ(main->findChild<QDialog*>(name) != nullptr, row.made.contains(name)) << name.toStdString();
        EXPECT_TRUE(Find(main, QString::fromLatin1(row.shown))->isVisible());
    }
}

TEST_F(MainWindowTest, AboutBoxShowsNameAndVersionAndClosesOnOkOrEnter)
{
    Mainform->show();
    Find<QAction>(Mainform, "About1")->trigger();
    ASSERT_TRUE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(AboutBox->ProductName->text(), QStringLiteral("ゼンダリ"));
    EXPECT_EQ(AboutBox->Version->text(), QStringLiteral("Version 1.10"));
    EXPECT_NE(AboutBox->Copyright->text(), QStringLiteral("X"));
    AboutBox->OKButton->click();
    EXPECT_FALSE(AboutBox->isVisible());

    // The same object is shown a second time, so OK has to hide the box and not destroy it.
    AboutBox->ShowInFront();
    QTest::keyClick(AboutBox, Qt::Key_Return);
    EXPECT_FALSE(AboutBox->isVisible());
}

TEST_F(MainWindowTest, ExitClosesTheMainWindow)
{
    // The window has to be visible first, or the check after the command would pass without
    // anything having been closed.
    Mainform->show();
    Find<QAction>(Mainform, "Exit1")->trigger();
    EXPECT_FALSE(Mainform->isVisible());
}

TEST_F(MainWindowTest, JapaneseTextsFitTheirControls)
{
    Mainform->show();
    Settings().SettingFlags.SetWeekdayExcluded(1, true);
    Mainform->DateTimePicker1->SetDay(EncodeDate(2088, 12, 28));
    // Almost 8,000 years lie between the two dates, so the result has seven digits and the label
    // gets one of its longest texts.
    Mainform->DateTimePicker2->SetDay(EncodeDate(9999, 12, 28));
    Mainform->Calculate();
    const QFontMetrics pickerFont(Mainform->DateTimePicker1->font());
    for (DatePicker* picker : {Mainform->DateTimePicker1, Mainform->DateTimePicker2}) {
        // The text area of the picker: its width less the drop-down button and frames.
        EXPECT_LE(pickerFont.horizontalAdvance(picker->text()) + 26, picker->width()) << picker->text().toStdString();
    }
    // The label's right edge is in the coordinates of the central widget, so it can be compared
    // directly with that widget's width.
    EXPECT_LE(Mainform->Label2->geometry().right(), Mainform->centralWidget()->width());
}

}  // namespace

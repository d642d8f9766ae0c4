/*
 * Works the list of excluded dates through its buttons, popup menu and double click, together with
 * the small dialog it opens for adding and modifying. A change starts in that dialog or in a
 * confirmation prompt, ends in the settings, and must then show alike in the list box and in the
 * main window's memo. The dialog is modal, so WhileModal takes two functions: one that opens it
 * and blocks, and one that acts while it is up. Messages land in the prompts recorder, which also
 * supplies the answers.
 */
#include "app/main.h"
#include "widgets/DialogFrame.h"
#include "widgets/DatePicker.h"
#include "dialogs/DayInF.h"
#include "widgets/ListBox.h"
#include "dialogs/kSetF.h"
#include "support/GuiFixture.h"
#include "support/SettingsBuilder.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

namespace {

DaySerial Feb(int day) { return EncodeDate(2009, 2, day); }

class DateListDialogTest : public GuiTest {
protected:
    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; i < kSetForm->ListBox1->count(); ++i) lines << kSetForm->ListBox1->item(i)->text();
        return lines;
    }
    // Drops the time of day that saved entries carry, so that tests can compare whole days.
    std::vector<DaySerial> Days()
    {
        std::vector<DaySerial> days;
        for (TDateTime d : Settings().Dates()) days.push_back(DayOf(d));
        return days;
    }
    QStringList MemoDates() const
    {
        const QStringList lines = Mainform->Memo1->toPlainText().split('\n');
        // Relies on the dates being the last section of the memo. With the heading there and
        // nothing under it the result is empty. With no heading indexOf gives -1, and -1 + 1 = 0
        // returns the whole memo, which fails a comparison with dates.
        return lines.mid(lines.indexOf(QStringLiteral("個別除外日：")) + 1);
    }
    void Select(int row) { kSetForm->ListBox1->setCurrentRow(row); }
    void SaveDay(DaySerial day)
    {
        DayInputForm->DateTimePicker1->SetDay(day);
        DayInputForm->Button1->click();
    }
};

TEST_F(DateListDialogTest, RefusalsOnAnEmptyList)
{
    ShowModeless(*kSetForm);
    kSetForm->Button2->click();
    kSetForm->Button5->click();
    kSetForm->Button4->click();
    ASSERT_EQ(prompts->Kinds(), (QStringList{"warning", "warning", "warning"}));
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("削除できるものはありません！"));
    EXPECT_EQ(prompts->shown[1].text, QStringLiteral("修正する日付を選択して下さい！"));
    EXPECT_EQ(prompts->shown[2].text, QStringLiteral("削除できるものはありません！"));
    EXPECT_EQ(prompts->shown[2].caption, QStringLiteral("警告"));
}

TEST_F(DateListDialogTest, AddingIsRefusedOnAFullList)
{
    for (TDateTime day : DaysFrom(Feb(1), MaxExcludedDates)) Settings().AppendDate(day);
    ShowModeless(*kSetForm);
    EXPECT_EQ(kSetForm->ListBox1->count(), 1000);
    // Called without WhileModal: the refusal has to come before the modal dialog opens, or this
    // call would not return.
    kSetForm->AddDate();
    EXPECT_EQ(prompts->Last().text, QStringLiteral("現在1000件登録されていますので、これ以上登録できません！"));
    EXPECT_FALSE(DayInputForm->isVisible());
}

TEST_F(DateListDialogTest, AddModeStoresSeveralDatesInOrderAndStaysOpen)
{
    AddDates({Feb(10)});
    ShowModeless(*kSetForm);
    WhileModal([] { kSetForm->Button1->click(); },
               [&] {
                   EXPECT_EQ(DayInputForm->windowTitle(), QStringLiteral("日付－追加"));
                   EXPECT_EQ(DayInputForm->Label1->text(), QStringLiteral("追加する日付を入力して下さい。"));
                   EXPECT_EQ(DayInputForm->DateTimePicker1->Day(), Today);
                   // The 20th, 3rd and 15th arrive out of order around the 10th. Each has to be
                   // sorted in as it is stored, since the memo is read before the last one.
                   SaveDay(Feb(20));
                   SaveDay(Feb(3));
                   EXPECT_EQ(MemoDates(), (QStringList{"2009/02/03", "2009/02/10", "2009/02/20"}));
                   SaveDay(Feb(15));
                   EXPECT_TRUE(DayInputForm->isVisible());
               });
    EXPECT_EQ(Days(), (std::vector<DaySerial>{Feb(3), Feb(10), Feb(15), Feb(20)}));
    EXPECT_EQ(Lines(), (QStringList{"2009/02/03", "2009/02/10", "2009/02/15", "2009/02/20"}));
    // ExcludedDates counts from 1, so the earliest date is at index 1. It carries a fraction of a
    // day, which is why Days() goes through DayOf.
    EXPECT_DOUBLE_EQ(Settings().ExcludedDates[1], Feb(3) + 0.3536138194);
    EXPECT_FALSE(DayInputForm->isVisible());
}

TEST_F(DateListDialogTest, ADuplicateDayIsRefusedAndChangesNothing)
{
    AddDates({Feb(10)});  // a whole day, as read from a text file
    ShowModeless(*kSetForm);
    // The stored entry is exactly Feb(10) while a saved one has a fraction added, so the duplicate
    // check must compare days; comparing the raw values would let a second entry in.
    WhileModal([] { kSetForm->AddDate(); }, [&] { SaveDay(Feb(10)); });
    EXPECT_EQ(prompts->Last().text, QStringLiteral("すでに登録されています！"));
    EXPECT_EQ(Days(), std::vector<DaySerial>{Feb(10)});
    EXPECT_EQ(Lines(), QStringList{"2009/02/10"});
    EXPECT_TRUE(Mainform->Memo1->toPlainText().isEmpty()) << "the summary is not redrawn";
}

TEST_F(DateListDialogTest, AFullListDuringAddModeStoresNothingMore)
{
    // Every second day from 1 February, one short of the limit, which leaves 2 and 4 February
    // free. The 2nd becomes entry 1000, so the 4th is refused for lack of room and not as a
    // duplicate.
    for (TDateTime day : DaysFrom(Feb(1), MaxExcludedDates - 1, 2)) Settings().AppendDate(day);
    ShowModeless(*kSetForm);
    WhileModal([] { kSetForm->AddDate(); },
               [&] {
                   SaveDay(Feb(2));
                   SaveDay(Feb(4));
               });
    EXPECT_EQ(Settings().ExcludedCount, MaxExcludedDates);
    EXPECT_EQ(prompts->Last().text, QStringLiteral("現在1000件登録されていますので、これ以上登録できません！"));
    EXPECT_EQ(kSetForm->ListBox1->count(), MaxExcludedDates);
}

TEST_F(DateListDialogTest, ModifyMovesTheEntryAndCloses)
{
    AddDates({Feb(5), Feb(10), Feb(15)});
    ShowModeless(*kSetForm);
    Select(2);
    WhileModal([] { kSetForm->Button5->click(); },
               [&] {
                   EXPECT_EQ(DayInputForm->windowTitle(), QStringLiteral("日付－修正"));
                   EXPECT_EQ(DayInputForm->Label1->text(), QStringLiteral("修正する日付を入力して下さい。"));
                   EXPECT_EQ(DayInputForm->DateTimePicker1->Day(), Feb(15));
                   SaveDay(Feb(1));
                   EXPECT_FALSE(DayInputForm->isVisible());
               });
    EXPECT_EQ(Days(), (std::vector<DaySerial>{Feb(1), Feb(5), Feb(10)}));
    EXPECT_EQ(Lines(), (QStringList{"2009/02/01", "2009/02/05", "2009/02/10"}));
    EXPECT_EQ(MemoDates(), Lines());
}

TEST_F(DateListDialogTest, ModifyToAnExistingDayWarnsAndStaysOpen)
{
    AddDates({Feb(5), Feb(10)});
    ShowModeless(*kSetForm);
    Select(0);
    WhileModal([] { kSetForm->EditDate(); },
               [&] {
                   // Saving the entry's own day unchanged counts as a duplicate too. The second
                   // try, the 10th, clashes with the other entry, which gives two warnings in
                   // total.
                   SaveDay(Feb(5));
                   EXPECT_EQ(prompts->Last().text, QStringLiteral("すでに登録されています！"));
                   SaveDay(Feb(10));
                   EXPECT_EQ(prompts->shown.size(), 2u);
                   EXPECT_TRUE(DayInputForm->isVisible());
               });
    EXPECT_EQ(Days(), (std::vector<DaySerial>{Feb(5), Feb(10)}));
}

TEST_F(DateListDialogTest, DoubleClickModifiesTheLineOrWarnsOnEmptySpace)
{
    AddDates({Feb(5)});
    ShowModeless(*kSetForm);
    QWidget* viewport = kSetForm->ListBox1->viewport();
    const QPoint empty(20, viewport->height() - 5);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, empty, viewport->mapToGlobal(empty), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &doubleClick);
    EXPECT_EQ(prompts->Last().text, QStringLiteral("修正する日付を選択して下さい！"));

    const QPoint line = kSetForm->ListBox1->visualItemRect(kSetForm->ListBox1->item(0)).center();
    // QAbstractItemView reports a double click only on the item it last saw pressed, so the press
    // has to come first.
    QMouseEvent press(QEvent::MouseButtonPress, line, viewport->mapToGlobal(line), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent onLine(QEvent::MouseButtonDblClick, line, viewport->mapToGlobal(line), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    bool opened = false;
    WhileModal([&] { QApplication::sendEvent(viewport, &onLine); },
               [&] { opened = DayInputForm->windowTitle() == QStringLiteral("日付－修正"); });
    EXPECT_TRUE(opened);
}

TEST_F(DateListDialogTest, DeleteAsksFirst)
{
    AddDates({Feb(5), Feb(10), Feb(15)});
    ShowModeless(*kSetForm);
    Select(0);
    // The answers are used up in order: the button's question gets no, the popup menu's gets yes.
    // The refusal must leave row 0 selected, because Delete1 then asks about the same date.
    prompts->answers = {false, true};
    kSetForm->Button2->click();
    EXPECT_EQ(prompts->Last().text, QStringLiteral("2009/02/05 を削除します。\n本当に削除してもよろしいですか？"));
    EXPECT_EQ(prompts->Last().caption, QStringLiteral("削除"));
    EXPECT_EQ(Settings().ExcludedCount, 3);

    kSetForm->findChild<QAction*>("Delete1")->trigger();
    EXPECT_TRUE(prompts->Last().text.startsWith(QStringLiteral("2009/02/05 を削除します。")));
    EXPECT_EQ(Days(), (std::vector<DaySerial>{Feb(10), Feb(15)}));
    EXPECT_EQ(Lines(), (QStringList{"2009/02/10", "2009/02/15"}));
    EXPECT_EQ(MemoDates(), Lines());
}

TEST_F(DateListDialogTest, PastDateRemoval)
{
    struct Row { const char* name; std::initializer_list<DaySerial> dates; int removed; QStringList after; };
    // Past means before 1 February 2009: 31 January goes and 1 February itself stays. Even with
    // nothing to remove, the question and a count of 0 appear.
    const Row rows[] = {
        {"none past", {Feb(1), Feb(2)}, 0, {"2009/02/01", "2009/02/02"}},
        {"some past", {Feb(1) - 3, Feb(1) - 1, Feb(1), Feb(9)}, 2, {"2009/02/01", "2009/02/09"}},
        {"all past", {Feb(1) - 30, Feb(1) - 2}, 2, {}},
    };
    for (const Row& r : rows) {
        // Setting the count to 0 is enough to empty the list between rows; the form is shown anew
        // once the next dates are in place.
        Settings().ExcludedCount = 0;
        AddDates(r.dates);
        kSetForm->hide();
        ShowModeless(*kSetForm);
        prompts->shown.clear();
        kSetForm->Button4->click();
        ASSERT_EQ(prompts->Kinds(), (QStringList{"question", "information"})) << r.name;
        EXPECT_EQ(prompts->shown[0].text, QStringLiteral("削除してもよろしいですか？"));
        EXPECT_EQ(prompts->shown[1].text, QStringLiteral("%1件削除しました。").arg(r.removed)) << r.name;
        EXPECT_EQ(Lines(), r.after) << r.name;
        EXPECT_EQ(MemoDates(), r.after) << r.name;
    }
    // The last row left the list empty, so the warning comes without a question and this answer is
    // not used.
    prompts->answers = {false};
    prompts->shown.clear();
    kSetForm->Button4->click();
    EXPECT_EQ(prompts->Kinds(), QStringList{"warning"});
}

TEST_F(DateListDialogTest, ClearingWhileShownRefreshesTheList)
{
    AddDates({Feb(5), Feb(10)});
    ShowModeless(*kSetForm);
    Select(1);
    // Clears the dates from the main window while row 1 is still selected. If the list kept its
    // old lines, the delete below would act on a date that is gone.
    Mainform->N3Click();
    EXPECT_EQ(kSetForm->ListBox1->count(), 0);
    kSetForm->Button2->click();
    EXPECT_EQ(prompts->Last().text, QStringLiteral("削除できるものはありません！"));
    EXPECT_EQ(Settings().ExcludedCount, 0);
}

TEST_F(DateListDialogTest, LayoutAndPopupMenu)
{
    ShowModeless(*kSetForm);
    EXPECT_EQ(kSetForm->windowTitle(), QStringLiteral("個別除外日設定"));
    QStringList popup;
    for (QAction* action : kSetForm->PopupMenu1->actions()) popup << action->objectName() + ":" + action->text();
    EXPECT_EQ(popup, (QStringList{"tu1:追加", "N1:修正", "Delete1:削除"}));
    QStringList tabOrder;
    QWidget* w = kSetForm->Button1;
    while (tabOrder.size() < 6) {
        // Qt's own inner widgets, whose names start with qt_, are also in the focus chain and are
        // passed over. The chain is a ring, so the walk can start at Button1; it stops after six
        // names.
        if (!w->objectName().startsWith("qt_")) tabOrder << w->objectName();
        w = w->nextInFocusChain();
    }
    EXPECT_EQ(tabOrder, (QStringList{"Button1", "Button5", "Button2", "Button4", "Button3", "Button6"}));
    kSetForm->Button3->click();
    EXPECT_FALSE(kSetForm->isVisible());
}

}  // namespace

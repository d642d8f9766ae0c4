/*
 * Shows the excluded dates as a list and runs the commands that change them. Commands leave the
 * rows alone: a deletion goes straight to the document, additions and modifications go through the
 * entry and closure dialogs, and the document's Changed signal brings the new dates back into the
 * list. Row numbers and document positions are tied together, row 0 being position 1. Dropped
 * files and the iCalendar button only emit signals, so importing is left to whoever connects to
 * them. SetDayInputForm has to be called before a date can be added or modified.
 */
#include "kSetF.h"

#include "ClosureDialog.h"
#include "DayInF.h"
#include "widgets/AccessibleName.h"
#include "widgets/DialogFrame.h"
#include "widgets/DroppedFile.h"
#include "widgets/ListBox.h"
#include "settings/Wording.h"
#include "widgets/Prompts.h"
#include "widgets/Today.h"
#include "settings/ExcludedDateList.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <utility>

// Keeps references to the document and the date text, so both must outlive the dialog. The child
// widgets belong to it through their Qt parent.
TkSetForm::TkSetForm(SettingsDocument& document, const DateText& dateText, QWidget* parent)
    : QDialog(parent), document_(document), dateText_(dateText)
{
    SetUpFixedDialog(*this, QStringLiteral("kSetForm"), QStringLiteral("個別除外日設定"), 267, 306);
    ListBox1 = Place(new ListBox(this), QStringLiteral("ListBox1"), 8, 0, 251, 225);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    SetAccessibleName(ListBox1, QStringLiteral("個別除外日の一覧"),
                      QStringLiteral("除外する日付。メニューキーで追加・修正・削除のメニューを開きます。"));
    Button1 = Place(new QPushButton(QStringLiteral("追加"), this), QStringLiteral("Button1"), 8, 240, 38, 25);
    Button5 = Place(new QPushButton(QStringLiteral("修正"), this), QStringLiteral("Button5"), 52, 240, 38, 25);
    Button2 = Place(new QPushButton(QStringLiteral("削除"), this), QStringLiteral("Button2"), 94, 240, 38, 25);
    Button4 = Place(new QPushButton(QStringLiteral("過去削除"), this), QStringLiteral("Button4"), 140, 240, 60, 25);
    Button3 = Place(new QPushButton(QStringLiteral("閉じる"), this), QStringLiteral("Button3"), 208, 240, 52, 25);
    Button6 = Place(new QPushButton(QStringLiteral("定休日追加..."), this), QStringLiteral("Button6"), 8, 272, 100, 25);
    Button7 = Place(new QPushButton(QStringLiteral("iCalendarインポート..."), this), QStringLiteral("Button7"), 114, 272,
                    146, 25);
    // Push buttons in a QDialog are auto-default, so Enter pressed in the list could otherwise
    // click one of them.
    for (QPushButton* button : {Button1, Button5, Button2, Button4, Button3, Button6, Button7}) button->setAutoDefault(false);
    // The buttons are too narrow for a marked letter: their access keys are
    // told in their tool tips.
    const std::pair<QPushButton*, char> accessKeys[] = {{Button1, 'A'}, {Button5, 'E'}, {Button2, 'D'}, {Button4, 'P'},
                                                        {Button3, 'X'}, {Button6, 'H'}, {Button7, 'I'}};
    for (const auto& [button, letter] : accessKeys) {
        // Qt's key codes for letters equal the capital ASCII codes, so 'A' (0x41) becomes
        // Qt::Key_A; the letters in the table must stay capitals. A later setText on a button
        // would replace its shortcut.
        button->setShortcut(QKeySequence(Qt::ALT | Qt::Key(letter)));
        button->setToolTip(QStringLiteral("%1 (Alt+%2)").arg(button->text(), QChar::fromLatin1(letter)));
    }
    // As laid out: the list, then the buttons row by row, left to right.
    const QList<QWidget*> tabOrder{ListBox1, Button1, Button5, Button2, Button4, Button3, Button6, Button7};
    // Each call places one widget right after another, so the pairs must be linked from the front
    // of the list to its end.
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* tu1 = PopupMenu1->addAction(QStringLiteral("追加"), this, &TkSetForm::AddDate);
    QAction* n1 = PopupMenu1->addAction(QStringLiteral("修正"), this, &TkSetForm::EditDate);
    QAction* delete1 = PopupMenu1->addAction(QStringLiteral("削除"), this, &TkSetForm::DeleteDate);
    tu1->setObjectName(QStringLiteral("tu1"));
    n1->setObjectName(QStringLiteral("N1"));
    delete1->setObjectName(QStringLiteral("Delete1"));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this point in its viewport's coordinates, hence the mapping through
    // viewport() and not through the list itself.
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });

    connect(ListBox1, &ListBox::DoubleClicked, this, &TkSetForm::EditDate);
    connect(Button1, &QPushButton::clicked, this, &TkSetForm::AddDate);
    connect(Button5, &QPushButton::clicked, this, &TkSetForm::EditDate);
    connect(Button2, &QPushButton::clicked, this, &TkSetForm::DeleteDate);
    connect(Button4, &QPushButton::clicked, this, &TkSetForm::Button4Click);
    // The dialog is only hidden and can be shown again; showEvent then refills the list.
    connect(Button3, &QPushButton::clicked, this, &QWidget::hide);
    setAcceptDrops(true);

    ClosureForm = new ClosureDialog(document_, this);
    connect(Button6, &QPushButton::clicked, this, &TkSetForm::AddClosure);
    connect(Button7, &QPushButton::clicked, this, &TkSetForm::IcsImportRequested);
    connect(&document_, &SettingsDocument::Changed, this, [this](SettingsDocument::Parts parts) {
        if (parts & SettingsDocument::Part::Dates) FollowDates();
    });
}

namespace {

enum class DroppedKind { None, DateList, Calendar };

// What a drop carries, told by the name as the import dialogs' filters tell it.
DroppedKind KindOf(const QString& fileName)
{
    // Only the part after the last dot counts, in any case: "Dates.CSV" is a date list,
    // "dates.csv.bak" is nothing, and so is an empty name.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) return DroppedKind::DateList;
    if (suffix == QLatin1String("ics") || suffix == QLatin1String("ical") || suffix == QLatin1String("ifb"))
        return DroppedKind::Calendar;
    return DroppedKind::None;
}

}  // namespace

// Accepting here is what lets Qt deliver the drop to dropEvent; other files are refused while
// still being dragged.
void TkSetForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (KindOf(DroppedFile(event->mimeData())) != DroppedKind::None) event->acceptProposedAction();
}

void TkSetForm::dropEvent(QDropEvent* event)
{
    const QString fileName = DroppedFile(event->mimeData());
    const DroppedKind kind = KindOf(fileName);
    if (kind == DroppedKind::None) return;
    event->acceptProposedAction();
    if (kind == DroppedKind::Calendar)
        emit CalendarFileDropped(fileName);
    else
        emit DateListDropped(fileName);
}

// Call this once, before AddDate or EditDate, which use the pointer unchecked; a second call would
// add a second connection. Stored positions count from 1 and rows from 0, so position 3 selects
// row 2.
void TkSetForm::SetDayInputForm(TDayInputForm* form)
{
    dayInputForm_ = form;
    // The list has followed the document already; the stored date is selected.
    connect(form, &TDayInputForm::DateStored, this,
            [this](int, int insertedPosition, const QString&) { ListBox1->setCurrentRow(insertedPosition - 1); });
}

void TkSetForm::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // refilling then would lose the selection.
    if (!event->spontaneous()) RefreshList();
    QDialog::showEvent(event);
}

void TkSetForm::FollowDates()
{
    // Changes made while hidden need no work here, since showEvent reads all dates anew.
    if (!isVisible()) return;
    // Read before RefreshList, whose clear() drops the selection.
    const int row = ListBox1->currentRow();
    RefreshList();
    // Keeps the row number, not the date. After the last of five rows is deleted, row 4 becomes
    // min(4, 3) = 3; with nothing selected before, nothing is selected after.
    if (row >= 0 && ListBox1->count() > 0) ListBox1->setCurrentRow(std::min(row, ListBox1->count() - 1));
}

void TkSetForm::RefreshList()
{
    ListBox1->clear();
    // Rows must keep the order of Dates(), because the commands turn a row into a position by
    // adding 1.
    for (TDateTime date : document_.Settings().Dates()) ListBox1->addItem(dateText_.Write(date));
}

int TkSetForm::SelectedPosition() const
{
    // No selection, an index of -1, gives 0, which the range test below also returns for a row
    // beyond the stored dates.
    const int position = ListBox1->ItemIndex() + 1;
    return position >= 1 && position <= document_.Settings().ExcludedCount ? position : 0;
}

int TkSetForm::SelectedPositionOrWarn(const QString& warning)
{
    const int position = SelectedPosition();
    if (position == 0) CurrentPrompts().Warning(this, warning, WarningCaption);
    return position;
}

void TkSetForm::AddDate()
{
    if (document_.Settings().IsFull()) {
        CurrentPrompts().Warning(this, Wording::ListFull(), WarningCaption);
        return;
    }
    // The final 0 stands where EditDate passes the position of the date to modify; real positions
    // start at 1.
    dayInputForm_->Preset(TDayInputForm::AddCaption, QStringLiteral("追加する日付を入力して下さい。"), Today(), 0);
    dayInputForm_->exec();
}

void TkSetForm::EditDate()
{
    const int position = SelectedPositionOrWarn(Wording::SelectDateToModify);
    if (position == 0) return;
    dayInputForm_->Preset(TDayInputForm::ModifyCaption, QStringLiteral("修正する日付を入力して下さい。"),
                          DayOf(document_.Settings().ExcludedDates[position]), position);
    dayInputForm_->exec();
}

void TkSetForm::DeleteDate()
{
    const int position = SelectedPositionOrWarn(Wording::NothingToDelete);
    if (position == 0) return;
    // The date as the list shows it, so that the answer is about that date.
    const QString date = ListBox1->item(position - 1)->text();
    if (!CurrentPrompts().Question(this, QStringLiteral("%1 を削除します。\n").arg(date) + Wording::ConfirmDelete,
                                   QStringLiteral("削除")))
        return;
    // No refresh is needed here: the document's change signal leads to FollowDates.
    document_.RemoveDateAt(position);
}

void TkSetForm::Button4Click()
{
    if (document_.Settings().ExcludedCount == 0) {
        CurrentPrompts().Warning(this, Wording::NothingToDelete, WarningCaption);
        return;
    }
    if (!CurrentPrompts().Question(this, Wording::ConfirmDeletePast, QStringLiteral("削除"))) return;
    const int removed = document_.RemovePastDates(Today());
    // The count may be 0 when no date was past; the notice is shown all the same.
    CurrentPrompts().Information(this, Wording::PastDeleted(removed));
}

void TkSetForm::AddClosure()
{
    // Asked anew at each opening, so the closure dialog starts from the current period. Without a
    // callback both years are today's year.
    const auto [firstYear, lastYear] = periodYears_ ? periodYears_() : std::pair{DecodeDate(Today()).year, DecodeDate(Today()).year};
    ClosureForm->Preset(firstYear, lastYear);
    ClosureForm->exec();
    // Back to this window: the window manager may hand the focus to any
    // other window, or to another program, once the dialog is gone.
    raise();
    activateWindow();
}

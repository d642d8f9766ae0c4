/*
 * Puts one date into the document's excluded dates, from the dialog's picker or from a day passed
 * to ToggleDay. Both ways of adding go through Store, which changes the document first and reports
 * DateStored only on success, so a list kept by the owner can follow. Preset sets position_, which
 * stays until the next Preset and decides between adding and replacing.
 */
#include "DayInF.h"

#include "widgets/AccessibleName.h"
#include "widgets/CalendarMarks.h"
#include "widgets/DatePicker.h"
#include "widgets/DialogFrame.h"
#include "settings/Wording.h"
#include "widgets/Prompts.h"
#include "settings/ExcludedDateList.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Shared by the picker and ToggleDay, so a date added either way carries the same time.
constexpr double PickerTimeOfDay = 0.3536138194;  // 08:29:12
}

TDayInputForm::TDayInputForm(SettingsDocument& document, const DateText& dateText, QWidget* parent)
    : QDialog(parent), document_(document), dateText_(dateText)
{
    SetUpFixedDialog(*this, QStringLiteral("DayInputForm"), AddCaption, 199, 94);
    // Modal to the windows it belongs to, not to the whole program: the help
    // that F1 opens from here must take input while it is open.
    setWindowModality(Qt::WindowModal);
    KeepInFrontOfTheProgram(*this);
    Label1 = Place(new QLabel(this), QStringLiteral("Label1"), 8, 8, 186, 14);
    DateTimePicker1 = new DatePicker(QStringLiteral("DateTimePicker1"), PickerTimeOfDay, dateText, this);
    DateTimePicker1->setGeometry(8, 24, 186, 22);
    SetAccessibleName(DateTimePicker1, QStringLiteral("除外する日付"), QStringLiteral("Alt+下矢印でカレンダーを開きます。"));
    new CalendarMarks(DateTimePicker1, document_);
    Button1 = Place(new QPushButton(QStringLiteral("保存"), this), QStringLiteral("Button1"), 16, 56, 75, 25);
    Button2 = Place(new QPushButton(QStringLiteral("閉じる"), this), QStringLiteral("Button2"), 112, 56, 75, 25);
    // With auto-default on, moving the focus to 閉じる would make it the default button, and Enter
    // would close instead of storing.
    for (QPushButton* button : {Button1, Button2}) button->setAutoDefault(false);
    // Enter stores the date, as 保存 does; Escape closes, as 閉じる does.
    Button1->setDefault(true);
    setTabOrder(DateTimePicker1, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, &TDayInputForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TDayInputForm::Preset(const QString& caption, const QString& prompt, DaySerial day, int position)
{
    position_ = position;
    setWindowTitle(caption);
    Label1->setText(prompt);
    DateTimePicker1->SetDay(day);
    DateTimePicker1->setFocus();
}

void TDayInputForm::Button1Click()
{
    // A replacement closes the dialog once it succeeds; adding leaves it open for the next date. A
    // refused date keeps it open in both cases.
    if (Store(DateTimePicker1->Value(), position_, this) && IsModifying()) accept();
}

bool TDayInputForm::Store(TDateTime date, int position, QWidget* asker)
{
    const StoreOutcome outcome = position != 0 ? document_.ReplaceDate(position, date) : document_.InsertDate(date);
    switch (outcome.result) {
    case StoreResult::Full: CurrentPrompts().Warning(asker, Wording::ListFull(), WarningCaption); return false;
    case StoreResult::Duplicate: CurrentPrompts().Warning(asker, Wording::AlreadyListed, WarningCaption); return false;
    case StoreResult::Stored: break;
    }
    // Replacing entry 3 with a date that lands at 5 reports (3, 5, line); an addition reports 0
    // first.
    emit DateStored(position, outcome.position, dateText_.Write(date));
    return true;
}

void TDayInputForm::ToggleDay(DaySerial day, QWidget* asker)
{
    const ExclusionSettings& settings = document_.Settings();
    for (int position = 1; position <= settings.ExcludedCount; ++position) {
        // Compares days alone, so an entry with another time of day still counts as listed.
        if (DayOf(settings.ExcludedDates[std::size_t(position)]) != day) continue;
        document_.RemoveDateAt(position);
        emit DateRemoved(position);
        return;
    }
    // Passes 0 rather than position_, so the day is added even if the dialog was last preset to
    // replace an entry.
    Store(WithDay(PickerTimeOfDay, day), 0, asker);
}

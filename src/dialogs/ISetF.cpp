#include "ISetF.h"

#include <algorithm>

#include "widgets/DialogFrame.h"
#include "settings/HolidayData.h"
#include "settings/Wording.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

struct CheckBoxRow {
    const char16_t* caption;  // nothing for a weekday, which takes its letter
    int left, top, width;
};

// The current-law switch sits under the holiday switch, indented, as a part of it.
const CheckBoxRow CheckBoxRows[] = {
    {nullptr, 8, 24, 32},   {nullptr, 48, 24, 32},  {nullptr, 88, 24, 32},  {nullptr, 128, 24, 32},
    {nullptr, 168, 24, 32}, {nullptr, 208, 24, 32}, {nullptr, 248, 24, 32}, {u"祝日を除外する。", 8, 64, 177},
    {u"現行の祝日法で判定する", 26, 84, 200},
};

// CheckBox1..7 stand for the weekdays, CheckBox8 for the holidays, CheckBox9 for the current law.
bool Cell(const TSettingFlags& flags, int box)
{
    if (box <= 7) return flags.IsWeekdayExcluded(box);
    return box == 8 ? flags.AreHolidaysExcluded() : flags.IsCurrentLawChosen();
}

void SetCell(TSettingFlags& flags, int box, bool ticked)
{
    if (box <= 7)
        flags.SetWeekdayExcluded(box, ticked);
    else if (box == 8)
        flags.SetHolidaysExcluded(ticked);
    else
        flags.SetUsesCurrentLaw(ticked);
}

}  // namespace

TiSetForm::TiSetForm(SettingsDocument& document, QWidget* parent) : QDialog(parent), document_(document)
{
    SetUpFixedDialog(*this, QStringLiteral("iSetForm"), QStringLiteral("除外曜日設定"), 296, 168);
    Label1 = Place(new QLabel(QStringLiteral("除外する曜日にチェックを付けて下さい。"), this), QStringLiteral("Label1"), 8, 8, 280, 14);
    for (int i = 1; i <= CheckBoxCount; ++i) {
        const CheckBoxRow& row = CheckBoxRows[i - 1];
        CheckBoxes[i] = Place(new QCheckBox(row.caption ? QString::fromUtf16(row.caption) : WeekdayLetter(i), this),
                              QStringLiteral("CheckBox%1").arg(i),
                              row.left, row.top, row.width + 4, 17);
    }
    // The law only matters while holidays are left out; its tick stays as it is.
    connect(CheckBoxes[8], &QCheckBox::toggled, CheckBoxes[9], &QWidget::setEnabled);
    CheckBoxes[9]->setEnabled(false);
    Button1 = Place(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("Button1"), 40, 116, 75, 25);
    Button2 = Place(new QPushButton(QStringLiteral("&CANCEL"), this), QStringLiteral("Button2"), 176, 116, 75, 25);
    for (QPushButton* button : {Button1, Button2}) button->setAutoDefault(false);
    // Enter on a check box is OK, as in any dialog; on a button, that button.
    Button1->setDefault(true);
    QList<QWidget*> tabOrder(CheckBoxes.begin() + 1, CheckBoxes.end());
    tabOrder << Button1 << Button2;
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // Last in the focus chain: it takes no focus.
    HolidayDataLabel = Place(new QLabel(this), QStringLiteral("HolidayDataLabel"), 8, 148, 280, 14);
    HolidayDataLabel->setWordWrap(true);
    connect(Button1, &QPushButton::clicked, this, &TiSetForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TiSetForm::Button2Click);
}


void TiSetForm::showEvent(QShowEvent* event)
{
    // A spontaneous show is the window system restoring the window, not the
    // dialog going from hidden to shown.
    if (!event->spontaneous()) FormShow();
    HolidayDataLabel->setText(HolidayDataText(ActiveHolidayData()));
    // A holiday list's text is longer than the built-in's: it wraps, and the
    // dialog grows to show it whole.
    const int textHeight = std::max(14, HolidayDataLabel->heightForWidth(HolidayDataLabel->width()));
    HolidayDataLabel->resize(HolidayDataLabel->width(), textHeight);
    setFixedSize(296, 168 + textHeight - 14);
    QDialog::showEvent(event);
}

void TiSetForm::FormShow()
{
    for (int i = 1; i <= CheckBoxCount; ++i) CheckBoxes[i]->setChecked(Cell(document_.Settings().SettingFlags, i));
}

void TiSetForm::Button1Click()
{
    TSettingFlags flags = document_.Settings().SettingFlags;
    for (int i = 1; i <= CheckBoxCount; ++i) SetCell(flags, i, CheckBoxes[i]->isChecked());
    document_.SetFlags(flags);
    hide();
}

void TiSetForm::Button2Click() { hide(); }

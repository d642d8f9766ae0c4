#include "ISetF.h"

#include "DialogFrame.h"
#include "settings/Wording.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

struct CheckBoxRow {
    const char16_t* caption;  // nothing for a weekday, which takes its letter
    int left, top, width;
    int row, column;  // its cell
};

const CheckBoxRow CheckBoxRows[] = {
    {nullptr, 8, 24, 32, 6, 1},   {nullptr, 48, 24, 32, 6, 2},  {nullptr, 88, 24, 32, 6, 3},  {nullptr, 128, 24, 32, 6, 4},
    {nullptr, 168, 24, 32, 6, 5}, {nullptr, 208, 24, 32, 6, 6}, {nullptr, 248, 24, 32, 6, 7}, {u"祝日を除外する。", 8, 64, 177, 7, 1},
    {u"現行の祝日法で判定する", 8, 84, 200, 7, 2},
};

}  // namespace

TiSetForm::TiSetForm(ExclusionSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings)
{
    SetUpFixedDialog(*this, QStringLiteral("iSetForm"), QStringLiteral("除外曜日設定"), 296, 152);
    Label1 = Place(new QLabel(QStringLiteral("除外する曜日にチェックを付けて下さい。"), this), QStringLiteral("Label1"), 8, 8, 280, 14);
    for (int i = 1; i <= CheckBoxCount; ++i) {
        const CheckBoxRow& row = CheckBoxRows[i - 1];
        CheckBoxes[i] = Place(new QCheckBox(row.caption ? QString::fromUtf16(row.caption) : WeekdayLetter(row.column), this), QStringLiteral("CheckBox%1").arg(i),
                              row.left, row.top, row.width + 4, 17);
    }
    Button1 = Place(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("Button1"), 40, 116, 75, 25);
    Button2 = Place(new QPushButton(QStringLiteral("&CANCEL"), this), QStringLiteral("Button2"), 176, 116, 75, 25);
    for (QPushButton* button : {Button1, Button2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    QList<QWidget*> tabOrder(CheckBoxes.begin() + 1, CheckBoxes.end());
    tabOrder << Button1 << Button2;
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    connect(Button1, &QPushButton::clicked, this, &TiSetForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TiSetForm::Button2Click);
}


void TiSetForm::showEvent(QShowEvent* event)
{
    // A spontaneous show is the window system restoring the window, not the
    // dialog going from hidden to shown.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TiSetForm::FormShow()
{
    for (int i = 1; i <= CheckBoxCount; ++i) CheckBoxes[i]->setChecked(settings_.SettingFlags(CheckBoxRows[i - 1].row, CheckBoxRows[i - 1].column));
}

void TiSetForm::Button1Click()
{
    for (int i = 1; i <= CheckBoxCount; ++i) settings_.SettingFlags(CheckBoxRows[i - 1].row, CheckBoxRows[i - 1].column) = CheckBoxes[i]->isChecked();
    emit SettingsStored();
    hide();
}

void TiSetForm::Button2Click() { hide(); }

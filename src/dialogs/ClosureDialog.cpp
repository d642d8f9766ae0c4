/*
 * Expands one repeating closure over a range of years and hands the resulting days to the settings
 * document in a single call. The entry picked in KindBox decides which of two overlapping groups
 * of controls is visible and whether Closure or Monthly supplies the rule. AddClosure checks the
 * input, builds the days and reports the document's answer; a refusal leaves the dialog open so
 * that the input can be corrected. Preset has to run before the dialog is shown, because the
 * constructor does not call ShowKind and leaves both groups visible.
 */
#include "ClosureDialog.h"

#include "settings/Wording.h"

#include "widgets/AccessibleName.h"
#include "widgets/DialogFrame.h"
#include "widgets/Prompts.h"

#include "settings/Wording.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox* NumberBox(QWidget* parent, const QString& name, const QString& spokenName, int minimum, int maximum, QRect at)
{
    auto* box = Place(new QSpinBox(parent), name, at.x(), at.y(), at.width(), at.height());
    // A new spin box holds 0, so a minimum of 1 also moves the value to 1. Later setValue calls
    // are clamped to the range in the same way.
    box->setRange(minimum, maximum);
    box->setAlignment(Qt::AlignRight);
    SetAccessibleName(box, spokenName);
    return box;
}

QLabel* Text(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    // No layout sizes the label, so it is fitted to its text once, here; changing the text later
    // would need another adjustSize.
    label->adjustSize();
    return label;
}

}  // namespace

ClosureDialog::ClosureDialog(SettingsDocument& document, QWidget* parent) : QDialog(parent), document_(document)
{
    SetUpFixedDialog(*this, QStringLiteral("ClosureDialog"), QStringLiteral("定休日追加"), 272, 166);
    // Modal to the windows it belongs to, not to the whole program: the help
    // that F1 opens from here must take input while it is open.
    setWindowModality(Qt::WindowModal);
    KeepInFrontOfTheProgram(*this);

    Text(this, QStringLiteral("定休日"), 8, 12);
    KindBox = Place(new QComboBox(this), QStringLiteral("KindBox"), 56, 8, 208, 22);
    // The presets come first, so an index below ClosurePresets().size() is also an index into that
    // list. IsCustom and IsMonthly count on the next two entries following in this order: with 2
    // presets, index 2 is the free span and 3 the monthly rule.
    for (const ClosurePreset& preset : ClosurePresets()) KindBox->addItem(preset.name);
    KindBox->addItem(QStringLiteral("期間を指定"));
    KindBox->addItem(QStringLiteral("毎月（第n ○曜日）"));

    QLabel* spanLabel = Text(this, QStringLiteral("期間"), 8, 44);
    FromMonth = NumberBox(this, QStringLiteral("FromMonth"), QStringLiteral("期間の開始月"), 1, 12, {56, 40, 40, 22});
    FromDay = NumberBox(this, QStringLiteral("FromDay"), QStringLiteral("期間の開始日"), 1, 31, {112, 40, 40, 22});
    ToMonth = NumberBox(this, QStringLiteral("ToMonth"), QStringLiteral("期間の終了月"), 1, 12, {56, 68, 40, 22});
    ToDay = NumberBox(this, QStringLiteral("ToDay"), QStringLiteral("期間の終了日"), 1, 31, {112, 68, 40, 22});
    // The captions are listed with their boxes so that ShowKind can hide the rows completely; the
    // monthly controls occupy the same area.
    spanControls_ = {spanLabel, FromMonth, Text(this, QStringLiteral("月"), 98, 44), FromDay, Text(this, QStringLiteral("日 〜"), 154, 44),
                     ToMonth, Text(this, QStringLiteral("月"), 98, 72), ToDay, Text(this, QStringLiteral("日"), 154, 72)};

    // The monthly closure takes the place of the span: 第 1 2 3 4 5 最終, then the weekday.
    monthlyControls_ = {Text(this, QStringLiteral("毎月 第"), 8, 44), Text(this, QStringLiteral("曜日"), 8, 72)};
    // Box i stands for ordinal i + 1, and the last one means 最終, not a sixth week. The boxes are
    // 31 pixels apart: 第3 has i = 2 and sits at 56 + 62 = 118.
    for (int i = 0; i < MonthlyClosure::Last; ++i) {
        const bool last = i == MonthlyClosure::Last - 1;
        auto* box = new QCheckBox(last ? QStringLiteral("最終") : QString::number(i + 1), this);
        SetAccessibleName(box, last ? QStringLiteral("最終") : QStringLiteral("第%1").arg(i + 1));
        OrdinalBoxes[std::size_t(i)] = Place(box, last ? QStringLiteral("OrdinalLast") : QStringLiteral("Ordinal%1").arg(i + 1),
                                             56 + 31 * i, 40, last ? 56 : 31, 22);
        monthlyControls_.push_back(box);
    }
    WeekdayBox = Place(new QComboBox(this), QStringLiteral("WeekdayBox"), 56, 68, 80, 22);
    // Entry i holds weekday i + 1, which Monthly turns back into a number; index 6 below therefore
    // selects weekday 7.
    for (int weekday = 1; weekday <= 7; ++weekday) WeekdayBox->addItem(WeekdayName(weekday));
    WeekdayBox->setCurrentIndex(6);
    monthlyControls_.push_back(WeekdayBox);

    Text(this, QStringLiteral("年"), 8, 100);
    FirstYear = NumberBox(this, QStringLiteral("FirstYear"), QStringLiteral("最初の年"), 1, 9999, {56, 96, 56, 22});
    Text(this, QStringLiteral("〜"), 116, 100);
    LastYear = NumberBox(this, QStringLiteral("LastYear"), QStringLiteral("最後の年"), 1, 9999, {132, 96, 56, 22});
    Text(this, QStringLiteral("年"), 190, 100);

    AddButton = Place(new QPushButton(QStringLiteral("追加(&A)"), this), QStringLiteral("AddButton"), 56, 132, 75, 25);
    CloseButton = Place(new QPushButton(QStringLiteral("閉じる(&X)"), this), QStringLiteral("CloseButton"), 152, 132, 75, 25);
    // Buttons in a QDialog are auto-default, so Enter in a number box would otherwise press one of
    // them.
    for (QPushButton* button : {AddButton, CloseButton}) button->setAutoDefault(false);

    // Connected after KindBox is filled: the first addItem moves its index from -1 to 0, and
    // ShowKind would then run before the controls it uses exist.
    connect(KindBox, &QComboBox::currentIndexChanged, this, &ClosureDialog::ShowKind);
    connect(AddButton, &QPushButton::clicked, this, &ClosureDialog::AddClosure);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ClosureDialog::Preset(int firstYear, int lastYear)
{
    KindBox->setCurrentIndex(0);
    // setCurrentIndex emits nothing when the index is already 0, as on first use, so the controls
    // are brought into line by a direct call.
    ShowKind(0);
    FirstYear->setValue(firstYear);
    LastYear->setValue(lastYear);
    KindBox->setFocus();
}

bool ClosureDialog::IsCustom() const { return KindBox->currentIndex() == int(ClosurePresets().size()); }
bool ClosureDialog::IsMonthly() const { return KindBox->currentIndex() == int(ClosurePresets().size()) + 1; }

void ClosureDialog::ShowKind(int index)
{
    for (QWidget* control : spanControls_) control->setVisible(!IsMonthly());
    for (QWidget* control : monthlyControls_) control->setVisible(IsMonthly());
    // A preset shows its span; only a span of the user's own can be edited.
    if (!IsCustom() && !IsMonthly()) {
        // Copying the span into the boxes lets Closure read presets and free spans alike, and
        // choosing the free span after a preset starts from that preset's dates.
        const RecurringClosure& span = ClosurePresets()[std::size_t(index)].span;
        FromMonth->setValue(span.fromMonth);
        FromDay->setValue(span.fromDay);
        ToMonth->setValue(span.toMonth);
        ToDay->setValue(span.toDay);
    }
    for (QSpinBox* box : {FromMonth, FromDay, ToMonth, ToDay}) box->setEnabled(IsCustom());
}

// Each box is limited on its own, so a pair such as month 2, day 30 can be returned; AddClosure
// tests for that. A start later in the year than the end is passed on unchanged.
RecurringClosure ClosureDialog::Closure() const
{
    return {FromMonth->value(), FromDay->value(), ToMonth->value(), ToDay->value()};
}

// Ticking 2 and 4 with weekday index 6 adds (2, 7) and (4, 7). With nothing ticked the closure
// stays empty, which AddClosure refuses.
MonthlyClosure ClosureDialog::Monthly() const
{
    MonthlyClosure closure;
    for (int i = 0; i < MonthlyClosure::Last; ++i)
        if (OrdinalBoxes[std::size_t(i)]->isChecked()) closure.Add(i + 1, WeekdayBox->currentIndex() + 1);
    return closure;
}

void ClosureDialog::AddClosure()
{
    const RecurringClosure closure = Closure();
    if (IsMonthly() && Monthly().IsEmpty()) {
        CurrentPrompts().Warning(this, QStringLiteral("第何週の曜日かを選んで下さい！"), WarningCaption);
        return;
    }
    // Skipped for a monthly rule, because the hidden span boxes keep their values and must not
    // block it.
    if (!IsMonthly() &&
        (!IsValidMonthDay(closure.fromMonth, closure.fromDay) || !IsValidMonthDay(closure.toMonth, closure.toDay))) {
        CurrentPrompts().Warning(this, QStringLiteral("存在しない日付が指定されています！"), WarningCaption);
        return;
    }
    // Equal years pass and mean a single year.
    if (FirstYear->value() > LastYear->value()) {
        CurrentPrompts().Warning(this, QStringLiteral("開始年は終了年以前にして下さい！"), WarningCaption);
        return;
    }
    const std::vector<DaySerial> days = IsMonthly() ? MonthlyClosureDays(Monthly(), FirstYear->value(), LastYear->value())
                                                    : ClosureDays(closure, FirstYear->value(), LastYear->value());
    const ClosureOutcome outcome = document_.AddClosureDays(days);
    if (!outcome.fits && outcome.roomLeft == 0) {
        // Narrower years cannot help a list that is already full.
        CurrentPrompts().Warning(this, Wording::ListFull(), WarningCaption);
        return;
    }
    if (!outcome.fits) {
        // Days already registered need no room, so they are taken off the number shown: 30 days
        // with 4 skipped and 20 places left reads as 26 and 20.
        CurrentPrompts().Warning(
            this,
            QStringLiteral("追加する日付が%1件ありますが、あと%2件しか登録できません！\n年の範囲を狭めて下さい。")
                .arg(int(days.size()) - outcome.skipped)
                .arg(outcome.roomLeft),
            WarningCaption);
        return;
    }
    // Emitted ahead of the message, so directly connected listeners have already run when it
    // appears.
    emit DatesAdded();
    CurrentPrompts().Information(this, outcome.skipped == 0
                                           ? QStringLiteral("%1件追加しました。").arg(outcome.added)
                                           : QStringLiteral("%1件追加しました。（登録済みの%2件は除きました）")
                                                 .arg(outcome.added)
                                                 .arg(outcome.skipped));
    accept();
}

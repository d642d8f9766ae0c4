/*
 * Finds the day a given number of units after or before a start day, can adjust it to a month end,
 * the last day of a period or a neighbouring business day, and explains the outcome in words.
 * Changes to the inputs, the date style or the relevant settings all lead to Recalculate, which
 * reads the controls afresh, so no intermediate state has to be kept in step. result_ carries the
 * day found to the use button and is empty when there is none. Several combo boxes are read by
 * index, so the order of their entries must match the enums they are cast to.
 */
#include "DateAfterDialog.h"

#include "widgets/AccessibleName.h"
#include "widgets/CalendarMarks.h"
#include "widgets/DateDisplay.h"
#include "widgets/DatePicker.h"
#include "widgets/DialogFrame.h"
#include "count/DueDate.h"
#include "settings/ClosedDaysPreset.h"
#include "settings/Wording.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>

#include <functional>

namespace {
constexpr double PickerTimeOfDay = 0.0;  // a start date alone; only its day counts

// The number of days without its sign: the direction is a choice of its
// own beside it, so that ▲ and ▼ only ever change how far. A "-" or "+"
// typed (or pasted) in front chooses the direction and is taken off, so that
// "-3" reads "3 日 前" while it is typed.
class DayCountBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // Receives true for a minus and false for a plus. It may be empty, which validate checks,
    // since the dialog assigns it some time after creating the box.
    std::function<void(bool back)> signTyped;

protected:
    // QSpinBox lets a validator rewrite the text in place, so the sign is gone before the base
    // class sees the digits; with a minimum of 0 it would reject a minus. The same text may be
    // validated more than once, so signTyped must tolerate repeated calls, as setting a direction
    // does.
    QValidator::State validate(QString& input, int& pos) const override
    {
        qsizetype at = 0;
        while (at < input.size() && input[at].isSpace()) ++at;
        if (at < input.size()) {
            const QChar sign = input[at];
            // The full-width hyphen and the mathematical minus sign count too, since Japanese
            // input can produce them.
            const bool minus = sign == u'-' || sign == u'－' || sign == u'−';
            if (minus || sign == u'+' || sign == u'＋') {
                input.remove(at, 1);
                // The cursor shifts only if it stood behind the removed sign: in "-3" with the
                // cursor at the end, pos goes from 2 to 1.
                if (pos > at) --pos;
                if (signTyped) signTyped(minus);
            }
        }
        return QSpinBox::validate(input, pos);
    }
};

}  // namespace

DateAfterDialog::DateAfterDialog(const SettingsDocument& document, const DateText& dateText, QWidget* parent)
    : QDialog(parent), settings_(document.Settings()), dateText_(dateText)
{
    SetUpFixedDialog(*this, QStringLiteral("DateAfterForm"), QStringLiteral("日付を求める"), 420, 302);
    Label1 = Place(new QLabel(QStringLiteral("開始日"), this), QStringLiteral("Label1"), 8, 12, 88, 14);
    StartPicker = new DatePicker(QStringLiteral("DateTimePicker1"), PickerTimeOfDay, dateText, this);
    StartPicker->setGeometry(100, 8, 144, 22);
    SetAccessibleName(StartPicker, QStringLiteral("開始日"), QStringLiteral("Alt+下矢印でカレンダーを開きます。"));
    new CalendarMarks(StartPicker, document);
    Label2 = Place(new QLabel(QStringLiteral("日数"), this), QStringLiteral("Label2"), 8, 44, 88, 14);
    // The local pointer keeps the derived type, which is needed below to assign signTyped once
    // DirectionBox exists.
    auto* daysBox = new DayCountBox(this);
    DaysBox = Place(daysBox, QStringLiteral("DaysBox"), 100, 40, 100, 22);
    DaysBox->setRange(0, 3'000'000);
    DaysBox->setValue(1);
    DaysBox->setAlignment(Qt::AlignRight);
    SetAccessibleName(DaysBox, QStringLiteral("日数"), QStringLiteral("開始日から数える日数"));
    DaysUnit = Place(new QLabel(QStringLiteral("日"), this), QStringLiteral("DaysUnit"), 204, 44, 28, 14);
    DirectionBox = Place(new QComboBox(this), QStringLiteral("DirectionBox"), 236, 40, 52, 22);
    DirectionBox->addItems({QStringLiteral("後"), QStringLiteral("前")});
    SetAccessibleName(DirectionBox, QStringLiteral("向き"), QStringLiteral("開始日の後へ数えるか前へ数えるか"));
    daysBox->signTyped = [this](bool back) { DirectionBox->setCurrentIndex(back ? 1 : 0); };

    UnitLabel = Place(new QLabel(QStringLiteral("単位(&U)"), this), QStringLiteral("UnitLabel"), 8, 76, 88, 14);
    UnitBox = Place(new QComboBox(this), QStringLiteral("UnitBox"), 100, 72, 100, 22);
    // Recalculate casts the index straight to StepUnit, so a new unit has to take the same
    // position here and in the enum.
    UnitBox->addItems({QStringLiteral("営業日"), QStringLiteral("日"), QStringLiteral("週"), QStringLiteral("か月"),
                       QStringLiteral("年")});
    UnitLabel->setBuddy(UnitBox);
    SetAccessibleName(UnitBox, QStringLiteral("単位"), QStringLiteral("営業日は数える日だけを、ほかは暦で数えます"));
    EndBox = Place(new QComboBox(this), QStringLiteral("EndBox"), 204, 72, 208, 22);
    EndBox->addItems({QStringLiteral("同じ日"), QStringLiteral("月末"), QStringLiteral("期間の満了日（民法第143条）")});
    SetAccessibleName(EndBox, QStringLiteral("着く日"),
                      QStringLiteral("同じ日、着いた月の末日、または開始日の翌日からの期間の満了日"));
    // No room for a label of its own: Alt+E reaches it as it reached the month-end check box.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), this), &QShortcut::activated, EndBox,
            [this] { EndBox->setFocus(Qt::ShortcutFocusReason); });

    RollLabel = Place(new QLabel(QStringLiteral("休日の場合(&R)"), this), QStringLiteral("RollLabel"), 8, 108, 88, 14);
    RollBox = Place(new QComboBox(this), QStringLiteral("RollBox"), 100, 104, 312, 22);
    // The index is cast to RollRule, so these entries must follow the order of that enum.
    RollBox->addItems({QStringLiteral("そのまま"), QStringLiteral("翌営業日"), QStringLiteral("前営業日"),
                       QStringLiteral("翌営業日・月をまたぐ場合は前営業日")});
    RollLabel->setBuddy(RollBox);
    SetAccessibleName(RollBox, QStringLiteral("休日の場合"), QStringLiteral("結果が除外される日のときの動かし方"));

    ClosedLabel = Place(new QLabel(QStringLiteral("加える休日(&H)"), this), QStringLiteral("ClosedLabel"), 8, 140, 88, 14);
    ClosedBox = Place(new QComboBox(this), QStringLiteral("ClosedBox"), 100, 136, 312, 22);
    // This box carries the preset as item data and is read through it, so the rows may come in
    // whatever order ClosedDaysPresets gives them.
    ClosedBox->addItem(QStringLiteral("なし（設定のとおり）"), int(ClosedDaysPreset::None));
    for (const ClosedDaysRow& row : ClosedDaysPresets()) ClosedBox->addItem(row.name, int(row.preset));
    ClosedLabel->setBuddy(ClosedBox);
    SetAccessibleName(ClosedBox, QStringLiteral("加える休日"), QStringLiteral("設定の除外日に加える休日の組"));

    Label3 = Place(new QLabel(QStringLiteral("結果"), this), QStringLiteral("Label3"), 8, 172, 88, 14);
    ResultLabel = Place(new QLabel(this), QStringLiteral("ResultLabel"), 100, 172, 312, 14);
    ResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ReasonLabel = Place(new QLabel(this), QStringLiteral("ReasonLabel"), 100, 192, 312, 66);
    ReasonLabel->setWordWrap(true);
    ReasonLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ReasonLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    UseButton = Place(new QPushButton(QStringLiteral("終了日に設定"), this), QStringLiteral("UseButton"), 8, 268, 104, 25);
    CloseButton = Place(new QPushButton(QStringLiteral("閉じる"), this), QStringLiteral("CloseButton"), 332, 268, 80, 25);
    for (QPushButton* button : {UseButton, CloseButton}) button->setAutoDefault(false);
    setTabOrder(StartPicker, DaysBox);
    setTabOrder(DaysBox, DirectionBox);
    setTabOrder(DirectionBox, UnitBox);
    setTabOrder(UnitBox, EndBox);
    setTabOrder(EndBox, RollBox);
    setTabOrder(RollBox, ClosedBox);
    setTabOrder(ClosedBox, UseButton);
    setTabOrder(UseButton, CloseButton);

    // The connections come after the boxes are filled and given their first values, so building
    // the dialog does not calculate; the first run comes from Preset or showEvent.
    connect(DirectionBox, &QComboBox::currentIndexChanged, this, &DateAfterDialog::Recalculate);
    connect(UnitBox, &QComboBox::currentIndexChanged, this, &DateAfterDialog::Recalculate);
    connect(EndBox, &QComboBox::currentIndexChanged, this, &DateAfterDialog::Recalculate);
    connect(RollBox, &QComboBox::currentIndexChanged, this, &DateAfterDialog::Recalculate);
    connect(ClosedBox, &QComboBox::currentIndexChanged, this, &DateAfterDialog::Recalculate);
    connect(StartPicker, &QDateEdit::dateChanged, this, &DateAfterDialog::Recalculate);
    connect(DaysBox, &QSpinBox::valueChanged, this, &DateAfterDialog::Recalculate);
    connect(UseButton, &QPushButton::clicked, this, [this] {
        if (result_) emit ResultChosen(*result_);
    });
    // Hiding leaves the choices in place for the next time the dialog is shown.
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::hide);
    // A new date style does not change the day found, but the labels hold finished text and have
    // to be written again.
    connect(&DateDisplay::Instance(), &DateDisplay::Changed, this, &DateAfterDialog::Recalculate);
    connect(&document, &SettingsDocument::Changed, this, [this](SettingsDocument::Parts parts) {
        using Part = SettingsDocument::Part;
        if (parts & (Part::Flags | Part::Dates | Part::HolidayData)) Recalculate();
    });
}

// The change signals stay silent when the start and direction already have these values, hence the
// direct call at the end. The number of days, the unit and the other choices are kept from the
// last use.
void DateAfterDialog::Preset(DaySerial start)
{
    StartPicker->SetDay(start);
    DirectionBox->setCurrentIndex(0);
    Recalculate();
}

void DateAfterDialog::showEvent(QShowEvent* event)
{
    // The settings may have changed while the dialog was hidden.
    Recalculate();
    QDialog::showEvent(event);
}

namespace {

enum EndChoice { SameDay, MonthEnd, PeriodLastDay };  // the order of EndBox

QString UnitWord(StepUnit unit)
{
    // Without a default label the compiler can warn when a new unit is not handled; business days
    // and calendar days share the word after the switch.
    switch (unit) {
    case StepUnit::Weeks: return QStringLiteral("週");
    case StepUnit::Months: return QStringLiteral("か月");
    case StepUnit::Years: return QStringLiteral("年");
    case StepUnit::CountedDays:
    case StepUnit::Days: break;
    }
    return QStringLiteral("日");
}

}  // namespace

// Turns the controls into a rule, lets FindDueDate apply it, then writes the result, the reason
// and the button state. It changes texts and enabled states but no input value, so it does not
// trigger itself.
void DateAfterDialog::Recalculate()
{
    const auto unit = StepUnit(UnitBox->currentIndex());
    const bool back = DirectionBox->currentIndex() == 1;
    // The direction becomes the sign: 3 with 前 is passed as -3. For 0 both directions give the
    // same n.
    const int n = back ? -DaysBox->value() : DaysBox->value();
    DaysUnit->setText(UnitWord(unit));
    EndBox->setEnabled(unit != StepUnit::CountedDays);
    // For business days the choice in EndBox is ignored but not reset, so it applies again once
    // another unit is picked.
    const int end = EndBox->isEnabled() ? EndBox->currentIndex() : SameDay;
    const DueDateRule rule{unit, end == MonthEnd, RollRule(RollBox->currentIndex()), end == PeriodLastDay};
    const auto preset = ClosedDaysPreset(ClosedBox->currentData().toInt());
    const DaySerial start = DayOf(StartPicker->Value());
    DueDate due;
    if (preset == ClosedDaysPreset::None) {
        due = FindDueDate(start, n, rule, DayCounter(settings_));
    } else {
        // The preset's year-end days join the list for the span looked at.
        std::optional<DayCounter> counter;
        // Extra closed days are worked out just for the span FindDueDate asks about. The counter
        // lives outside the lambda so that the returned pointer outlasts the call, but the next
        // request replaces it, and an earlier pointer must not be used after that. Null means
        // WithClosedDays produced no settings.
        due = FindDueDate(start, n, rule, [&](DaySerial first, DaySerial last) -> const DayCounter* {
            const auto settings = WithClosedDays(settings_, preset, first, last);
            return settings ? &counter.emplace(*settings) : nullptr;
        });
    }
    const auto shown = [this](DaySerial day) {
        return QStringLiteral("%1（%2）").arg(DateDisplay::Instance().Shown(dateText_).Write(day), WeekdayLetter(DayOfWeek(day)));
    };
    // Cleared before the switch, so a status without a day leaves neither an old result nor an old
    // reason behind.
    result_.reset();
    ReasonLabel->clear();
    switch (due.status) {
    case DueDateStatus::Found: {
        result_ = due.day;
        ResultLabel->setText(shown(due.day));
        // due.reached is the day before any move off a closed day and due.day the one after it.
        // The first line explains the former; for a period it names start + 1, so a start of 1
        // April reads as a period beginning on 2 April.
        QStringList lines;
        // The event day is not counted: the period starts the next day.
        if (rule.period && n > 0)
            lines << QStringLiteral("%1に始まる期間は %2に満了").arg(shown(start + 1), shown(due.reached));
        else
            lines << QStringLiteral("%1の%2%3%4%5")
                         .arg(shown(start), QString::number(DaysBox->value()), UnitBox->currentText(),
                              back ? QStringLiteral("前") : QStringLiteral("後"),
                              rule.monthEnd ? QStringLiteral("の月末") : QString());
        if (due.Moved()) {
            // The rule actually applied is tested before the one chosen, because the last choice
            // in RollBox can move either way. If it moved forward, it gets the ordinary
            // following-day wording; if not, the wording for going back across the month. The
            // wording for Article 142 is kept for periods moved forward.
            const QString why = rule.period && due.movedBy == RollRule::Following ? QStringLiteral("（民法第142条により延長）")
                                : due.movedBy == RollRule::Following                ? Wording::MovedToFollowing
                                : RollBox->currentIndex() == int(RollRule::Preceding) ? Wording::MovedToPreceding
                                                                                      : Wording::MovedBackAcrossMonth;
            lines << Wording::MovedOffClosedDay(shown(due.reached), shown(due.day)) << why;
        }
        ReasonLabel->setText(lines.join(QLatin1Char('\n')));
        break;
    }
    case DueDateStatus::NoCountedDay: ResultLabel->setText(QStringLiteral("数える日がありません")); break;
    case DueDateStatus::OutOfRange:
        // The sign of n tells which end of the calendar was passed. With n at 0 the count itself
        // goes nowhere, so the roll rule decides: Preceding can only go back, past the first day.
        ResultLabel->setText(n < 0 || (n == 0 && rule.roll == RollRule::Preceding) ? QStringLiteral("1年1月1日より前になります")
                                                                                  : QStringLiteral("9999年を超えます"));
        break;
    case DueDateStatus::NoSettings: ResultLabel->setText(Wording::ClosedDaysOverfillList()); break;
    // The controls allow a period together with 前, so the combination is answered with an
    // explanation in place of a day.
    case DueDateStatus::BackwardPeriod:
        ResultLabel->setText(QStringLiteral("期間の満了日は「後」にだけ数えます"));
        ReasonLabel->setText(QStringLiteral("さかのぼって数える期間には別の決まりがあります"));
        break;
    }
    // Reached from every status, so the button is enabled exactly when result_ holds a day to hand
    // over.
    UseButton->setEnabled(result_.has_value());
}

#include "DateAfterDialog.h"

#include "widgets/AccessibleName.h"
#include "widgets/CalendarMarks.h"
#include "widgets/DateDisplay.h"
#include "widgets/DatePicker.h"
#include "widgets/DialogFrame.h"
#include "count/DayCounter.h"
#include "settings/Wording.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

namespace {
constexpr double PickerTimeOfDay = 0.0;  // a start date alone; only its day counts

// The number of days without its sign, which the unit beside it says in
// words: "3 日前", not "-3 日後". A number typed without a sign keeps the
// direction shown; "-" or "+" typed in front chooses it.
class DayCountBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override { return QSpinBox::textFromValue(value < 0 ? -value : value); }
    int valueFromText(const QString& text) const override
    {
        const QString typed = text.trimmed();
        const int number = QSpinBox::valueFromText(typed);
        if (typed.startsWith(QLatin1Char('-')) || typed.startsWith(QLatin1Char('+'))) return number;
        return value() < 0 ? -number : number;
    }
};

}  // namespace

DateAfterDialog::DateAfterDialog(const SettingsDocument& document, const DateText& dateText, QWidget* parent)
    : QDialog(parent), settings_(document.Settings()), dateText_(dateText)
{
    SetUpFixedDialog(*this, QStringLiteral("DateAfterForm"), QStringLiteral("日付を求める"), 232, 150);
    Label1 = Place(new QLabel(QStringLiteral("開始日"), this), QStringLiteral("Label1"), 8, 12, 64, 14);
    StartPicker = new DatePicker(QStringLiteral("DateTimePicker1"), PickerTimeOfDay, dateText, this);
    StartPicker->setGeometry(80, 8, 144, 22);
    SetAccessibleName(StartPicker, QStringLiteral("開始日"), QStringLiteral("Alt+下矢印でカレンダーを開きます。"));
    new CalendarMarks(StartPicker, document);
    Label2 = Place(new QLabel(QStringLiteral("日数"), this), QStringLiteral("Label2"), 8, 44, 64, 14);
    DaysBox = Place(new DayCountBox(this), QStringLiteral("DaysBox"), 80, 40, 100, 22);
    DaysBox->setRange(-3'000'000, 3'000'000);
    DaysBox->setValue(1);
    DaysBox->setAlignment(Qt::AlignRight);
    SetAccessibleName(DaysBox, QStringLiteral("日数"), QStringLiteral("開始日から数える日数"));
    DaysUnit = Place(new QLabel(QStringLiteral("日後"), this), QStringLiteral("DaysUnit"), 184, 44, 40, 14);
    Label3 = Place(new QLabel(QStringLiteral("結果"), this), QStringLiteral("Label3"), 8, 76, 64, 14);
    ResultLabel = Place(new QLabel(this), QStringLiteral("ResultLabel"), 80, 76, 148, 14);
    ResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    UseButton = Place(new QPushButton(QStringLiteral("終了日に設定"), this), QStringLiteral("UseButton"), 8, 112, 104, 25);
    CloseButton = Place(new QPushButton(QStringLiteral("閉じる"), this), QStringLiteral("CloseButton"), 144, 112, 80, 25);
    for (QPushButton* button : {UseButton, CloseButton}) button->setAutoDefault(false);
    setTabOrder(StartPicker, DaysBox);
    setTabOrder(DaysBox, UseButton);
    setTabOrder(UseButton, CloseButton);

    connect(StartPicker, &QDateEdit::dateChanged, this, &DateAfterDialog::Recalculate);
    connect(DaysBox, &QSpinBox::valueChanged, this, &DateAfterDialog::Recalculate);
    connect(UseButton, &QPushButton::clicked, this, [this] {
        if (result_) emit ResultChosen(*result_);
    });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(&DateDisplay::Instance(), &DateDisplay::Changed, this, &DateAfterDialog::Recalculate);
    connect(&document, &SettingsDocument::Changed, this, [this](SettingsDocument::Parts parts) {
        using Part = SettingsDocument::Part;
        if (parts & (Part::Flags | Part::Dates | Part::HolidayData)) Recalculate();
    });
}

void DateAfterDialog::Preset(DaySerial start)
{
    StartPicker->SetDay(start);
    Recalculate();
}

void DateAfterDialog::showEvent(QShowEvent* event)
{
    // The settings may have changed while the dialog was hidden.
    Recalculate();
    QDialog::showEvent(event);
}

void DateAfterDialog::Recalculate()
{
    DaysUnit->setText(DaysBox->value() < 0 ? QStringLiteral("日前") : QStringLiteral("日後"));
    const DateStep step = DayCounter(settings_).StepFrom(StartPicker->Value(), DaysBox->value());
    result_.reset();
    switch (step.status) {
    case DateStepStatus::Found:
        result_ = step.day;
        ResultLabel->setText(QStringLiteral("%1（%2）").arg(DateDisplay::Instance().Shown(dateText_).Write(step.day), WeekdayLetter(DayOfWeek(step.day))));
        break;
    case DateStepStatus::NoCountedDay: ResultLabel->setText(QStringLiteral("数える日がありません")); break;
    case DateStepStatus::OutOfRange: ResultLabel->setText(QStringLiteral("9999年を超えます")); break;
    }
    if (step.status == DateStepStatus::OutOfRange && DaysBox->value() < 0)
        ResultLabel->setText(QStringLiteral("1年1月1日より前になります"));
    UseButton->setEnabled(result_.has_value());
}

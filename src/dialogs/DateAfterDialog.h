#pragma once

#include "settings/DateText.h"
#include "settings/SettingsDocument.h"

#include <QDialog>

class DatePicker;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Finds the date a number of counted days after (or before) a start date,
// or days, weeks, months or years on by the calendar (期日, 期限), moved off
// a closed day by a roll, under the settings in force and a preset of closed
// days, as the user types. By the calendar it may also give the last day of
// a period that starts the day after the start date (期間の満了日).
class DateAfterDialog : public QDialog {
    Q_OBJECT
public:
    // Follows every change of `document`'s settings and of the holiday data.
    DateAfterDialog(const SettingsDocument& document, const DateText& dateText, QWidget* parent);

    // Starts from `start`, keeping the number of days and the unit of the
    // last use; the direction starts at 後 again, as a new dialog's does.
    void Preset(DaySerial start);
    // Works the result out again, as after a change of the settings.
    void Recalculate();

    QLabel* Label1;
    DatePicker* StartPicker;
    QLabel* Label2;
    QSpinBox* DaysBox;  // how many, never signed: a "-" or "+" typed in front sets DirectionBox
    QLabel* DaysUnit;   // 日, 週, か月 or 年 by the unit
    QComboBox* DirectionBox;  // 後, 前: after or before the start date
    QLabel* UnitLabel;
    QComboBox* UnitBox;  // 営業日, 日, 週, か月, 年: the order of StepUnit
    QComboBox* EndBox;  // 同じ日, 月末, 期間の満了日（民法第143条）: which day of the calendar step
    QLabel* RollLabel;
    QComboBox* RollBox;  // そのまま, 翌営業日, 前営業日, 翌営業日・月をまたぐ場合は前営業日: the order of RollRule
    QLabel* ClosedLabel;
    QComboBox* ClosedBox;  // なし, then the presets of closed days
    QLabel* Label3;
    QLabel* ResultLabel;
    QLabel* ReasonLabel;  // what was counted, and which day the roll moved the date from and by which rule
    QPushButton* UseButton;
    QPushButton* CloseButton;

signals:
    // The user wants the result as the end of the period.
    void ResultChosen(DaySerial day);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const ExclusionSettings& settings_;
    const DateText& dateText_;
    std::optional<DaySerial> result_;
};

#pragma once

#include "settings/DateText.h"
#include "settings/SettingsDocument.h"

#include <QDialog>

class DatePicker;
class QLabel;
class QPushButton;
class QSpinBox;

// Finds the date a number of counted days after (or before) a start date,
// under the settings in force, as the user types.
class DateAfterDialog : public QDialog {
    Q_OBJECT
public:
    // Follows every change of `document`'s settings and of the holiday data.
    DateAfterDialog(const SettingsDocument& document, const DateText& dateText, QWidget* parent);

    // Starts from `start`, keeping the number of days of the last use.
    void Preset(DaySerial start);
    // Works the result out again, as after a change of the settings.
    void Recalculate();

    QLabel* Label1;
    DatePicker* StartPicker;
    QLabel* Label2;
    QSpinBox* DaysBox;
    QLabel* DaysUnit;  // 日後, or 日前 for a negative number
    QLabel* Label3;
    QLabel* ResultLabel;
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

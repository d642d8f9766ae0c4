#pragma once

#include "settings/SettingsDocument.h"
#include "settings/RecurringClosure.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Adds a closure that comes back every year (the new-year holidays, obon or
// a span of the user's) or every month (第2・第4土曜日, 最終金曜日) to the
// excluded dates for a range of years.
class ClosureDialog : public QDialog {
    Q_OBJECT
public:
    ClosureDialog(SettingsDocument& document, QWidget* parent);

    // Starts from the first preset and the given years.
    void Preset(int firstYear, int lastYear);
    RecurringClosure Closure() const;
    MonthlyClosure Monthly() const;
    bool IsMonthly() const;
    void AddClosure();

    QComboBox* KindBox;
    QSpinBox* FromMonth;
    QSpinBox* FromDay;
    QSpinBox* ToMonth;
    QSpinBox* ToDay;
    // The monthly closure: 第1..第5 and 最終 of one weekday.
    std::array<QCheckBox*, MonthlyClosure::Last> OrdinalBoxes;  // [n - 1] for 第n, [5] for 最終
    QComboBox* WeekdayBox;
    QSpinBox* FirstYear;
    QSpinBox* LastYear;
    QPushButton* AddButton;
    QPushButton* CloseButton;

signals:
    void DatesAdded();

private:
    void ShowKind(int index);
    bool IsCustom() const;

    std::vector<QWidget*> spanControls_, monthlyControls_;

    SettingsDocument& document_;
};

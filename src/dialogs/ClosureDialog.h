#pragma once

#include "settings/ExclusionSettings.h"
#include "settings/RecurringClosure.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Adds a closure that comes back every year (the new-year holidays, obon or
// a span of the user's) to the excluded dates for a range of years.
class ClosureDialog : public QDialog {
    Q_OBJECT
public:
    ClosureDialog(ExclusionSettings& settings, QWidget* parent);

    // Starts from the first preset and the given years.
    void Preset(int firstYear, int lastYear);
    RecurringClosure Closure() const;
    void AddClosure();

    QComboBox* KindBox;
    QSpinBox* FromMonth;
    QSpinBox* FromDay;
    QSpinBox* ToMonth;
    QSpinBox* ToDay;
    QSpinBox* FirstYear;
    QSpinBox* LastYear;
    QPushButton* AddButton;
    QPushButton* CloseButton;

signals:
    void DatesAdded();

private:
    void ShowKind(int index);
    bool IsCustom() const;

    ExclusionSettings& settings_;
};

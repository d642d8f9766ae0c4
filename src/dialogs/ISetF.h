#pragma once

#include "settings/SettingsDocument.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

// The weekday exclusion dialog: seven weekdays, the holiday switch and the
// choice of the current holiday law.
class TiSetForm : public QDialog {
    Q_OBJECT
public:
    TiSetForm(SettingsDocument& document, QWidget* parent);

    QLabel* Label1;
    static constexpr int CheckBoxCount = 9;
    std::array<QCheckBox*, CheckBoxCount + 1> CheckBoxes{};  // [1..9]
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* HolidayDataLabel;  // which holiday data the current law uses

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Button1Click();
    void Button2Click();

    SettingsDocument& document_;
};

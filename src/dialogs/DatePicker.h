#pragma once

#include "calendar/DateValue.h"

#include <QDateEdit>

class DateText;

// A date-only picker with a drop-down calendar whose value carries a fixed
// time of day: setting the date changes the day alone.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    DatePicker(const QString& name, double timeOfDay, const DateText& dateText, QWidget* parent);

    TDateTime Value() const;
    DaySerial Day() const;
    void SetDay(DaySerial day);

private:
    double timeOfDay_;
};

#include "DatePicker.h"

#include "settings/DateText.h"

DatePicker::DatePicker(const QString& name, double timeOfDay, const DateText& dateText, QWidget* parent)
    : QDateEdit(parent), timeOfDay_(timeOfDay)
{
    setObjectName(name);
    setCalendarPopup(true);
    setDisplayFormat(dateText.Format());
    setDateRange(ToQDate(MinDaySerial), ToQDate(MaxDaySerial));
}

TDateTime DatePicker::Value() const { return WithDay(timeOfDay_, Day()); }

DaySerial DatePicker::Day() const { return FromQDate(date()); }

void DatePicker::SetDay(DaySerial day) { setDate(ToQDate(day)); }

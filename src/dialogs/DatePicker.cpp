/*
 * A date editor that handles whole days; Value joins the day shown to the time of day fixed at
 * construction.
 */
#include "DatePicker.h"

#include "settings/DateText.h"

#include <QCalendarWidget>

DatePicker::DatePicker(const QString& name, double timeOfDay, const DateText& dateText, QWidget* parent)
    : QDateEdit(parent), timeOfDay_(timeOfDay)
{
    setObjectName(name);
    // Has to precede calendarWidget(), which returns null while the popup is off.
    setCalendarPopup(true);
    setDisplayFormat(dateText.Format());
    // Dates given to SetDay later are held within this range.
    setDateRange(ToQDate(MinDaySerial), ToQDate(MaxDaySerial));
    // The program speaks Japanese: so does its calendar, weeks from Sunday.
    QCalendarWidget* calendar = calendarWidget();
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar->setFirstDayOfWeek(Qt::Sunday);
}

TDateTime DatePicker::Value() const { return WithDay(timeOfDay_, Day()); }

DaySerial DatePicker::Day() const { return FromQDate(date()); }

void DatePicker::SetDay(DaySerial day) { setDate(ToQDate(day)); }

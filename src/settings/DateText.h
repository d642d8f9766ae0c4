#pragma once

#include "calendar/DateValue.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// Dates as the user reads and writes them: the locale's short date format,
// always with a four-digit year so that a round trip never moves a date by
// a century. Reading also accepts yyyy/M/d and ISO yyyy-MM-dd.
class DateText {
public:
    explicit DateText(QString format);

    // The format for a locale; yyyy/MM/dd for the C locale.
    static DateText ForLocale(const QLocale& locale);
    // The format of the user's current locale.
    static DateText System();

    const QString& Format() const { return format_; }
    QString Write(TDateTime value) const;
    // A whole day, or nothing when the text is no date in 0001..9999.
    std::optional<TDateTime> Read(QString text) const;

private:
    QString format_;
    QString lenientFormat_;
};

QDate ToQDate(DaySerial day);
DaySerial FromQDate(const QDate& date);

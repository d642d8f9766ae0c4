#include "DateText.h"

#include <QRegularExpression>

namespace {

constexpr qint64 JulianDayOfSerialZero = 2415019;

QString WithFourDigitYear(QString format)
{
    static const QRegularExpression years(QStringLiteral("y+"));
    return format.replace(years, QStringLiteral("yyyy"));
}

// The same format with single-letter day and month, which Qt reads with or
// without leading zeros.
QString WithoutLeadingZeros(QString format)
{
    static const QRegularExpression days(QStringLiteral("(?<![d])dd(?!d)"));
    static const QRegularExpression months(QStringLiteral("(?<![M])MM(?!M)"));
    return format.replace(days, QStringLiteral("d")).replace(months, QStringLiteral("M"));
}

}  // namespace

QDate ToQDate(DaySerial day) { return QDate::fromJulianDay(day + JulianDayOfSerialZero); }

DaySerial FromQDate(const QDate& date) { return DaySerial(date.toJulianDay() - JulianDayOfSerialZero); }

DateText::DateText(QString format)
    : format_(WithFourDigitYear(std::move(format))), lenientFormat_(WithoutLeadingZeros(format_))
{
}

DateText DateText::ForLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C) return DateText(QStringLiteral("yyyy/MM/dd"));
    return DateText(locale.dateFormat(QLocale::ShortFormat));
}

DateText DateText::System() { return ForLocale(QLocale()); }

QString DateText::Write(TDateTime value) const { return ToQDate(DayOf(value)).toString(format_); }

std::optional<TDateTime> DateText::Read(QString text) const
{
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    for (const QString& format : {format_, lenientFormat_, QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid() && date.year() >= 1 && date.year() <= 9999) return TDateTime(FromQDate(date));
    }
    return std::nullopt;
}

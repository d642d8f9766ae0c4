#pragma once

#include "calendar/DateValue.h"

#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <variant>
#include <vector>

// Dates as the user reads and writes them: the locale's short date format,
// always with a four-digit year so that a round trip never moves a date by
// a century. Reading takes the year-first shapes yyyy/M/d, yyyy-M-d and
// yyyy年M月d日 first, so that a file means the same days in every locale,
// then the locale's format.
class DateText {
public:
    explicit DateText(QString format);

    // The format for a locale; yyyy/MM/dd for the C locale.
    static DateText ForLocale(const QLocale& locale);
    // The format of the user's current locale.
    static DateText System();

    const QString& Format() const { return format_; }
    // The same reading, writing dates in their era (令和8年12月15日) from
    // 1873 on and in this format before.
    DateText WithEraDates() const;
    bool WritesEraDates() const { return eraDates_; }
    QString Write(TDateTime value) const;
    // A whole day, or nothing when the text is no date in 0001..9999.
    std::optional<TDateTime> Read(QStringView text) const;

    // Every text date the program takes, typed or read from a file that is
    // not its own: the shapes Read takes, yyyy年M月d日, and dates in an era
    // (令和8年12月15日, 令和元年5月1日, R8/12/15, H21.2.1), full-width
    // characters too; spaces around the date are dropped.
    enum class TypedProblem {
        NotDate,         // no date in any shape
        ImpossibleDate,  // a day that no month has (R8/2/30, 2027/2/30)
        OutsideEra,      // an era date the era had not begun or had ended by (H31/5/1)
        BeforeEraDates,  // an era date before 1873 (明治6年), from which era dates are read
    };
    std::variant<TDateTime, TypedProblem> ReadTyped(QStringView text) const;
    // A date in an era alone, as ReadTyped takes it.
    static std::variant<TDateTime, TypedProblem> ReadEra(QStringView text);

    // False for UTF-8 text that cannot be a date in any shape ReadTyped takes,
    // told cheaply from its characters alone; true says nothing.
    bool MayBeDate(QByteArrayView text) const;

    // A part of a format of numbers: a day, a month or a year field, or text
    // that stands between them.
    struct Piece {
        enum Kind { Day, Month, Year, Text } kind;
        QString text;
    };

private:
    std::optional<TDateTime> ReadNumeric(QStringView text) const;

    QString format_;
    std::vector<Piece> numeric_;  // empty when the format names days or months
    QString lenientFormat_;
    std::array<bool, 256> mayStand_{};  // bytes that may stand in date text
    bool eraDates_ = false;
};

// Date text in files: yyyy/MM/dd whatever the locale.
QString FileDateText(TDateTime value);

// A day in its era, 令和8年12月15日 (元年 for the first year), or in the
// Western calendar as `western` writes it before 1873, which has no era date.
QString EraDateText(DaySerial day, const DateText& western);

QDate ToQDate(DaySerial day);
DaySerial FromQDate(const QDate& date);

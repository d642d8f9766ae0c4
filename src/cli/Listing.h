#pragma once

#include "calendar/HolidayRule.h"

#include <QByteArray>
#include <QTextStream>

class DayBreakdown;
class HolidayTable;

// Long lists of days for the command line, written through one reused
// buffer: a million lines cost no more memory than a hundred.

// Text in pieces, UTF-8 straight to the device when the stream has one.
class BufferedOutput {
public:
    explicit BufferedOutput(QTextStream& out) : out_(out) { buffer_.resize(Capacity); }
    ~BufferedOutput() { Flush(); }
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    // Room for `size` more bytes (at most 1024); write them and pass the end to Commit.
    char* Room(qsizetype size)
    {
        if (used_ + size > Capacity) Flush();
        return buffer_.data() + used_;
    }
    void Commit(const char* end) { used_ = end - buffer_.constData(); }
    void Append(QByteArrayView utf8);
    void Flush();

private:
    static constexpr qsizetype Capacity = 1 << 16;
    QTextStream& out_;
    QByteArray buffer_;
    qsizetype used_ = 0;
};

// Writes the day as YYYY-MM-DD (10 bytes) at `out`; returns the end.
char* WriteIsoDate(char* out, DaySerial day);
// The same as a text.

// Dates as YYYY-MM-DD, or in their era (令和8年12月15日; YYYY-MM-DD before 1873).
enum class DateStyle { Iso, Era };
QString DateInStyle(DaySerial day, DateStyle style);

// One line "YYYY-MM-DD" for each holiday of the table from `first` to `last`.
void WriteHolidayLines(BufferedOutput& out, const HolidayTable& table, DaySerial first, DaySerial last,
                       DateStyle style = DateStyle::Iso);

// One line "YYYY-MM-DD<TAB>name" for each holiday of the years.
void WriteNamedHolidayLines(BufferedOutput& out, HolidayRuleSet rules, int firstYear, int lastYear,
                            DateStyle style = DateStyle::Iso);

// One line "YYYY-MM-DD<TAB>reason" for each day the count takes out.
void WriteRemovedDayLines(BufferedOutput& out, const DayBreakdown& breakdown, DateStyle style = DateStyle::Iso);

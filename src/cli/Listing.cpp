#include "Listing.h"

#include "calendar/HolidayTable.h"

#include <QIODevice>
#include <QString>

#include <algorithm>

void BufferedOutput::Append(QByteArrayView utf8)
{
    while (!utf8.isEmpty()) {
        const qsizetype size = std::min<qsizetype>(utf8.size(), 1024);
        char* room = Room(size);
        std::copy_n(utf8.data(), size, room);
        Commit(room + size);
        utf8 = utf8.sliced(size);
    }
}

void BufferedOutput::Flush()
{
    if (used_ == 0) return;
    if (QIODevice* device = out_.device()) {
        out_.flush();
        device->write(buffer_.constData(), used_);
    } else {
        out_ << QString::fromUtf8(buffer_.constData(), used_);
    }
    used_ = 0;
}

char* WriteIsoDate(char* out, DaySerial day)
{
    const CivilDate d = DecodeDate(day);
    const int digits[8] = {d.year / 1000, d.year / 100 % 10, d.year / 10 % 10, d.year % 10,
                           d.month / 10,  d.month % 10,      d.day / 10,       d.day % 10};
    for (int i = 0; i < 4; ++i) *out++ = char('0' + digits[i]);
    *out++ = '-';
    *out++ = char('0' + digits[4]);
    *out++ = char('0' + digits[5]);
    *out++ = '-';
    *out++ = char('0' + digits[6]);
    *out++ = char('0' + digits[7]);
    return out;
}

void WriteHolidayLines(BufferedOutput& out, const HolidayTable& table, DaySerial first, DaySerial last)
{
    table.ForEach(first, last, [&out](DaySerial day) {
        char* end = WriteIsoDate(out.Room(11), day);
        *end++ = '\n';
        out.Commit(end);
    });
}

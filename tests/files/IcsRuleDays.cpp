// The days of calendars read from standard input, by the program's reader
// and by libical's iterator walked plainly, for ics_rule_differential.py.
// Input: cases separated by a line "%%", each a line "FIRSTYEAR LASTYEAR"
// and a calendar. Output: two lines per case, "reader STATE DAYS..." (STATE
// read, cut, many or broken) and "plain STATE DAYS..." (STATE read, zoned or
// none), days as YYYYMMDD.
#include "PlainRecurrence.h"
#include "files/IcsCalendar.h"

#include <QFile>

#include <cstdio>
#include <string>

namespace {

std::string DayText(DaySerial day)
{
    const CivilDate d = DecodeDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

void Answer(const QByteArray& text)
{
    const qsizetype lineEnd = text.indexOf('\n');
    const QList<QByteArray> years = text.first(lineEnd).trimmed().split(' ');
    const QByteArray calendar = text.mid(lineEnd + 1);
    IcsReadOptions options;
    options.firstYear = years.value(0).toInt();
    options.lastYear = years.value(1).toInt();
    options.timedEventStartDays = true;
    options.localZone = QTimeZone::utc();
    const IcsRead read = ReadIcs(calendar, options);
    std::string line = "reader ";
    line += read.status != IcsReadStatus::Read ? "broken" : read.expansionCut ? "cut" : read.tooManyDays ? "many" : "read";
    for (DaySerial day : read.days) line += ' ' + DayText(day);
    std::puts(line.c_str());

    const auto plain = WalkPlainly(calendar, EncodeDate(options.firstYear, 1, 1), EncodeDate(options.lastYear, 12, 31));
    line = "plain ";
    line += !plain ? "none" : plain->dated ? "read" : "zoned";
    if (plain)
        for (DaySerial day : plain->days) line += ' ' + DayText(day);
    std::puts(line.c_str());
}

}  // namespace

int main()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return 1;
    QByteArray text;
    for (QByteArray line; !(line = in.readLine()).isEmpty();) {
        if (line.trimmed() == "%%") {
            Answer(text);
            text.clear();
        } else {
            text += line;
        }
    }
    if (!text.trimmed().isEmpty()) Answer(text);
    return 0;
}

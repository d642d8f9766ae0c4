// Any bytes through the reader of the Cabinet Office's holiday list: no
// crash; a refusal names a line and keeps no days; a list read is ascending,
// each day once, inside its years, with a name on every day, reads again
// the same from a UTF-8 copy of itself, and compares with the rules and
// serves as a holiday source without breaking either.
#include "FuzzChecks.h"
#include "files/OfficialHolidayList.h"

#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const OfficialListRead read = ReadOfficialHolidayList(bytes);
    if (!read.Ok()) {
        Require(read.line >= 1, "a refusal names a line");
        Require(read.days.empty(), "a refusal keeps no days");
        Require(read.Source().IsBuiltIn(), "a refused list is no source");
        return 0;
    }
    Require(read.line == 0, "no line without a problem");
    Require(!read.days.empty(), "a list has days");
    Require(read.firstYear <= read.lastYear, "years in order");
    for (std::size_t i = 0; i < read.days.size(); ++i) {
        const ListedHoliday& h = read.days[i];
        Require(h.day >= MinDaySerial && h.day <= MaxDaySerial, "days in 0001..9999");
        const int year = DecodeDate(h.day).year;
        Require(year >= read.firstYear && year <= read.lastYear, "days inside the list's years");
        Require(!QString::fromStdString(h.name).trimmed().isEmpty(), "every day has a name");
        if (i > 0) Require(read.days[i - 1].day < h.day, "ascending, each day once");
    }

    QString copy = OfficialListHeader + QLatin1Char('\n');
    for (const ListedHoliday& h : read.days) {
        const CivilDate d = DecodeDate(h.day);
        copy += QStringLiteral("%1/%2/%3,%4\n").arg(d.year, 4, 10, QLatin1Char('0')).arg(d.month).arg(d.day).arg(QString::fromStdString(h.name));
    }
    const OfficialListRead again = ReadOfficialHolidayList(copy.toUtf8());
    Require(again.Ok() && again.days.size() == read.days.size(), "a UTF-8 copy reads again");
    for (std::size_t i = 0; i < read.days.size(); ++i)
        Require(again.days[i].day == read.days[i].day && again.days[i].name == read.days[i].name, "the same days and names");

    if (read.lastYear - read.firstYear < 200) {
        const std::vector<HolidayDifference> differences = CompareWithCurrentLaw(read);
        for (std::size_t i = 1; i < differences.size(); ++i) Require(differences[i - 1].day < differences[i].day, "differences ascending");
    }
    const HolidaySource source = read.Source();
    for (const ListedHoliday& h : read.days) Require(source.Contains(h.day) && source.NameOf(h.day), "the source has every listed day");
    const DaySerial first = read.days.front().day, last = read.days.back().day;
    Require(source.CountOnWeekdays(AllWeekdays, first - 1, last) == int(read.days.size()), "the source counts the listed days");
    return 0;
}

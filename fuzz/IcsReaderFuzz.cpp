// Any bytes through the iCalendar reader: no crash, and in bounded time
// whatever the recurrences; a refused file gives nothing; the days are
// ascending, each once, real days, no more than the list could take plus
// one; and the days written back as a calendar read back the same.
#include "FuzzChecks.h"
#include "files/IcsCalendar.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IcsReadOptions options;
    // Two years keep each run short; the rules' shapes matter, not their length.
    options.firstYear = 2026;
    options.lastYear = 2027;
    options.timedEventStartDays = size % 2 == 1;
    const IcsRead read = ReadIcs(bytes, options);
    const IcsImport import = ImportIcs(read);
    if (read.status != IcsReadStatus::Read) {
        Require(read.days.empty() && read.eventsRead == 0 && read.eventsSkipped == 0, "a refused file gives nothing");
        Require(import.dates.empty(), "nothing imported from a refused file");
        return 0;
    }
    Require(read.days.size() <= std::size_t(TooManyIcsDays) + 1, "at most one day more than the list takes");
    Require(read.tooManyDays == (read.days.size() > std::size_t(TooManyIcsDays)), "too many days said when cut");
    Require(read.eventsExpanded <= read.eventsRead && read.eventsSkipped >= 0, "events counted up");
    for (std::size_t i = 0; i < read.days.size(); ++i) {
        Require(read.days[i] >= MinDaySerial && read.days[i] <= MaxDaySerial, "every day in 0001..9999");
        if (i > 0) Require(read.days[i - 1] < read.days[i], "ascending, each day once");
    }
    Require((import.status == IcsImportStatus::Imported) == !import.dates.empty(), "dates only when imported");
    Require(import.dates.size() < std::size_t(MaxExcludedDates), "the import keeps the date-list limit");

    std::vector<IcsDay> days;
    std::vector<DaySerial> writable;
    for (DaySerial day : read.days) {
        days.push_back({day, IcsDayReason::Listed, QStringLiteral("個別除外日")});
        if (day >= FirstIcsDay && day <= LastIcsDay) writable.push_back(day);
    }
    const IcsWritten written = WriteIcs(days, {QStringLiteral("fuzz"), QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc())});
    Require(written.daysLeftOut == int(days.size() - writable.size()), "days left out counted");
    const IcsRead again = ReadIcs(written.bytes, {});
    Require(again.status == IcsReadStatus::Read && again.days == writable, "written days read back");
    return 0;
}

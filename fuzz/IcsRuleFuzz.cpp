// One recurring event through the iCalendar reader and through libical's
// iterator walked plainly: where the event is one the plain walk reads the
// same way (dates or floating times, one event, one day each, nothing moved
// or cancelled) and the reader neither cut it short nor ran out of room,
// both give the same days.
#include "FuzzChecks.h"
#include "PlainRecurrence.h"
#include "files/IcsCalendar.h"

#include <cstdint>

namespace {

// The events the plain walk reads as the reader does.
bool ComparableEvent(const QByteArray& text)
{
    const QByteArray upper = text.toUpper();
    if (upper.count("BEGIN:VEVENT") != 1 || !upper.contains("RRULE")) return false;
    for (const char* word : {"RECURRENCE-ID", "DTEND", "DURATION", "STATUS", "TZID", "EXRULE", "\n ", "\n\t"})
        if (upper.contains(word)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096) return 0;  // one event's rule, not a calendar's bulk
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!ComparableEvent(text)) return 0;
    IcsReadOptions options;
    options.firstYear = 2026;
    options.lastYear = 2028;
    options.timedEventStartDays = true;
    options.localZone = QTimeZone::utc();
    const IcsRead read = ReadIcs(text, options);
    if (read.status != IcsReadStatus::Read || read.expansionCut || read.tooManyDays || read.eventsRead != 1) return 0;
    const auto plain = WalkPlainly(text, EncodeDate(2026, 1, 1), EncodeDate(2028, 12, 31), 10'000);
    if (!plain || !plain->dated) return 0;
    Require(read.days == plain->days, "the reader gives the days libical's plain walk gives");
    return 0;
}

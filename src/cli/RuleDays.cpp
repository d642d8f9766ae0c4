/*
 * Supplies the closed days of whole years to many periods without rereading the calendar files.
 * The constructor loads the bytes of each file and probes them, and each year is expanded on first
 * request and then kept. Hold tells whether the calendars are usable for a range of years, and in
 * doing so fills the cache that Days draws on. Call it first, because Days skips unreadable
 * calendars silently.
 */
#include "RuleDays.h"

#include "InputFiles.h"

#include "files/FileAccess.h"
#include "files/IcsCalendar.h"

#include <QTimeZone>

#include <algorithm>

RuleDays::RuleDays(ClosureOptions closures, const QStringList& calendars, bool timedEvents)
    : closures_(std::move(closures)), timedEvents_(timedEvents)
{
    for (const QString& path : calendars) {
        Calendar calendar;
        FileRead file = ReadWholeFile(path);
        if (file.bytes) {
            calendar.bytes = std::move(*file.bytes);
            // One year read tells whether the file is a readable calendar at all.
            const IcsRead read = ReadIcs(calendar.bytes, {.firstYear = 1,
                                                          .lastYear = 1,
                                                          .timedEventStartDays = timedEvents_,
                                                          .localZone = CalendarZone()});
            calendar.readable = read.status == IcsReadStatus::Read;
            // Days of events that do not recur, in any year: the file gives
            // days, though perhaps none in the years of a period.
            calendar.anyDay = !read.days.empty();
        }
        // One empty slot for each year from 1 to 9999. An unreadable file is kept in the list as
        // well, so that Hold can refuse it.
        calendar.years.resize(9999);
        calendars_.push_back(std::move(calendar));
    }
}

const RuleDays::Year& RuleDays::YearOf(Calendar& calendar, int year)
{
    // Year 2026 sits in slot 2025; a year outside 1 to 9999 would index past the vector. The slots
    // are not resized after construction, so the returned reference stays valid.
    std::optional<Year>& kept = calendar.years[std::size_t(year - 1)];
    if (!kept) {
        // The zone is looked up at each expansion, so it must not change between calls, or cached
        // years would disagree with later ones.
        const IcsRead read = ReadIcs(calendar.bytes, {.firstYear = year,
                                                      .lastYear = year,
                                                      .onlyEventsInYears = true,
                                                      .timedEventStartDays = timedEvents_,
                                                      .localZone = CalendarZone()});
        kept = Year{read.days, read.expansionCut || read.tooManyDays || read.status != IcsReadStatus::Read};
    }
    return *kept;
}

bool RuleDays::Hold(int firstYear, int lastYear)
{
    for (Calendar& calendar : calendars_) {
        if (!calendar.readable) return false;
        // A file whose single event lies in 2020 still passes for 2026, though it adds no day
        // there; a file with neither such an event nor a recurrence in the range fails.
        bool any = calendar.anyDay;
        for (int year = firstYear; year <= lastYear; ++year) {
            const Year& days = YearOf(calendar, year);
            if (days.cut) return false;
            any = any || !days.days.empty();
        }
        if (!any) return false;
    }
    return true;
}

std::vector<DaySerial> RuleDays::Days(int firstYear, int lastYear)
{
    std::vector<DaySerial> days = closures_.DaysBetween(EncodeDate(firstYear, 1, 1), EncodeDate(lastYear, 12, 31));
    for (Calendar& calendar : calendars_) {
        if (!calendar.readable) continue;
        for (int year = firstYear; year <= lastYear; ++year) {
            const Year& add = YearOf(calendar, year);
            days.insert(days.end(), add.days.begin(), add.days.end());
        }
    }
    // Closures and several calendars can bring the same day, so duplicates are dropped, which
    // needs the sorted order.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

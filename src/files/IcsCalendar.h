#pragma once

#include "calendar/DateValue.h"
#include "settings/ExclusionSettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// iCalendar (RFC 5545) through libical: the days a count takes out written
// as all-day events for calendar programs, and the days of a calendar file
// read as a list of dates.

// ---- Writing ----

enum class IcsDayReason { Weekday, Holiday, Listed };

struct IcsDay {
    DaySerial day = 0;
    IcsDayReason reason = IcsDayReason::Listed;
    QString summary;  // the holiday's name, the weekday's, or the listed day's word
};

struct IcsCalendarHeader {
    QString title;      // X-WR-CALNAME, the name calendar programs show for the calendar
    QDateTime stamp;    // DTSTAMP of every event; the caller's clock, in UTC
};

// The days libical writes as dates: it takes 0001-01-01 for its empty time
// and no year after 3000. Calendar programs go no further either.
inline constexpr DaySerial FirstIcsDay = EncodeDate(1, 1, 2);
inline constexpr DaySerial LastIcsDay = EncodeDate(3000, 12, 31);

struct IcsWritten {
    QByteArray bytes;
    int daysLeftOut = 0;  // days outside FirstIcsDay..LastIcsDay, not written
};

// One all-day event per day, in the order given. Each event's UID is made of
// the day and the reason, so a calendar program that imports the file again
// updates its events instead of adding them twice.
IcsWritten WriteIcs(std::span<const IcsDay> days, const IcsCalendarHeader& header);

// The same, piece by piece: the calendar's head, then each event as it is
// added, handed to `sink` in pieces of some kilobytes, so that a calendar of
// any length takes little memory. The sink returns false once it could not
// take a piece; nothing more is handed to it then.
class IcsWriter {
public:
    using Sink = std::function<bool(QByteArrayView)>;
    IcsWriter(const IcsCalendarHeader& header, Sink sink);
    // False once the sink failed.
    bool Add(const IcsDay& day);
    // Writes the calendar's end; false when the sink failed on the way.
    bool Finish();
    int DaysLeftOut() const { return daysLeftOut_; }

private:
    void Flush();

    Sink sink_;
    QDateTime stamp_;
    QByteArray pending_, end_;
    int daysLeftOut_ = 0;
    bool ok_ = true;
};

// "20270101-holiday@zendaly"
QByteArray IcsUid(DaySerial day, IcsDayReason reason);

// The PRODID of the files this program writes.
QByteArray IcsProductId();

// ---- Reading ----

enum class IcsReadStatus {
    Read,           // an iCalendar file; `days` may still be empty
    NotICalendar,   // it does not start as an iCalendar file
    Broken,         // it starts as one, but its structure or an event's dates cannot be read
    TooLarge,       // over LargestIcsFile bytes
    Cancelled,      // stopped by the caller's cancel flag
};

// What is wrong with a broken file, at the line IcsRead names.
enum class IcsProblem {
    None,
    NotText,          // not UTF-8, or a NUL byte
    TooDeep,          // components nested deeper than DeepestIcsNesting
    WrongEnd,         // an END that does not close the component begun last
    Unclosed,         // the file ends inside a component (at the line of its BEGIN)
    AfterCalendar,    // something other than a calendar after the END:VCALENDAR
    BadDates,         // an event whose dates cannot be read (at the line of its BEGIN)
    TooManyDateLines, // more than MostIcsDateLinesPerEvent or ...PerFile date lines
    IntervalTooLarge, // a rule's INTERVAL past what libical holds (at the RRULE line)
};

struct IcsReadOptions {
    // Recurring events give their occurrences in these years only.
    int firstYear = 1;
    int lastYear = 9999;
    // Events that do not recur give their days in any year; with this, only
    // those reaching into the years, so that a calendar of many years read a
    // few years at a time holds no more days than those years have.
    bool onlyEventsInYears = false;
    // Timed events give the day they start on; otherwise they are skipped.
    bool timedEventStartDays = false;
    // The zone every time is taken to before its day is taken: times in UTC
    // and times with a TZID a zone database knows (IANA or Windows names).
    // Floating times, and times of a zone not known, count on the day
    // written. An event from midnight to midnight in its own zone, or marked
    // X-MICROSOFT-CDO-ALLDAYEVENT:TRUE, is all-day: its days as written.
    QTimeZone localZone = QTimeZone(9 * 3600);
    // For a read on a thread of its own: set from another thread, `cancel`
    // stops the read, which ends Cancelled; `progress` follows it in
    // thousandths of the work.
    const std::atomic<bool>* cancel = nullptr;
    std::atomic<int>* progress = nullptr;
};

struct IcsRead {
    IcsReadStatus status = IcsReadStatus::Read;
    std::vector<DaySerial> days;  // ascending, each day once; stops past TooManyIcsDays
    bool tooManyDays = false;     // more than TooManyIcsDays days: the list is cut short
    int eventsRead = 0;           // events that gave days (or would have, outside the years)
    int eventsSkipped = 0;        // timed events not asked for, cancelled events, events without a start
    int eventsTimed = 0;          // of those skipped, the timed ones
    int eventsCancelled = 0;      // of those skipped, the cancelled ones
    int eventsOutsideYears = 0;   // of those read, recurring events without a day in the years
    IcsProblem problem = IcsProblem::None;  // why it is Broken
    int problemLine = 0;          // where, from 1
    int eventsExpanded = 0;       // of those read, the recurring ones
    bool expansionCut = false;    // a recurrence was stopped at its step limit
    int cutLine = 0;              // the line of the BEGIN of the event it was stopped in
    int recurrenceSteps = 0;      // steps taken of IcsRecurrenceStepsPerFile
    int rulesNeverMatching = 0;   // rules no day of any year passes: not walked
    int rulesWithoutDayInYears = 0;  // rules no day of the years asked for passes: not walked either
};

// Larger files are refused unread: a year's calendar of a big office is a
// few hundred kilobytes.
inline constexpr qsizetype LargestIcsFile = 16 * 1024 * 1024;
// More distinct days than the list of dates could ever take.
inline constexpr int TooManyIcsDays = 1000;
// Components nested deeper than this (VCALENDAR > VEVENT > VALARM is 3).
inline constexpr int DeepestIcsNesting = 8;
// Lines that tell an event's days (DTSTART, RDATE, EXDATE...), per event and
// per file; a real calendar has a handful per event.
inline constexpr int MostIcsDateLinesPerEvent = 10'000;
inline constexpr int MostIcsDateLinesPerFile = 500'000;
// Steps of a recurrence through libical's iterator, per event and per file,
// each about a day of a daily rule walked (libical's own walk between two
// instances counted); a rule that never reaches the years asked for ends here.
inline constexpr int IcsRecurrenceStepsPerEvent = 20'000;
inline constexpr int IcsRecurrenceStepsPerFile = 100'000;

IcsRead ReadIcs(QByteArrayView bytes, const IcsReadOptions& options);

// The same from a file, with the file's own failure in the user's words.
struct IcsFileRead {
    std::optional<IcsRead> read;  // nothing when the file could not be read
    QString error;                // why not
};
IcsFileRead ReadIcsFile(const QString& path, const IcsReadOptions& options);

// Whether a file name names an iCalendar file (.ics, .ical, .ifb, any case).
bool IsIcsFileName(const QString& name);

// ---- Into the list of dates ----

// The checks of the date-list import, on the days of a calendar file.
enum class IcsImportStatus {
    Imported,
    NotICalendar,
    Broken,
    TooLarge,
    RecurrenceCut,  // a recurrence took too many steps: its days would be incomplete
    Nothing,        // no day at all
    TooMany,        // more than MaxExcludedDates days, as the date-list import refuses them
    Cancelled,      // the caller stopped the read
};

struct IcsImport {
    IcsImportStatus status = IcsImportStatus::Imported;
    std::vector<TDateTime> dates;  // ascending, each day once; empty unless Imported
};

IcsImport ImportIcs(const IcsRead& read);

// A calendar file into the list of dates, as the date-list import takes a
// file: the dates when imported, otherwise what stopped it in the user's
// words (file troubles, not iCalendar, broken, too many, none).
struct IcsFileImport {
    IcsImportStatus status = IcsImportStatus::Imported;
    std::vector<TDateTime> dates;
    IcsRead read;     // the counts of events, for the completion message
    QString problem;  // empty when imported
    bool unreadable = false;  // the file itself could not be read
};
IcsFileImport ImportIcsFile(const QString& path, const IcsReadOptions& options);

// What is wrong at the line a broken file's read names, in the user's words.
QString IcsProblemWords(IcsProblem problem);

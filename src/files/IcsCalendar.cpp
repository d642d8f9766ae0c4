#include "IcsCalendar.h"

#include "FileAccess.h"
#include "settings/Wording.h"
#include "Version.h"

#include <QStringDecoder>

#include <libical/ical.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct IteratorFree {
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};
using Iterator = std::unique_ptr<icalrecur_iterator, IteratorFree>;

// libical can abort on its own errors when built so; this program reads
// what it can and judges the rest itself.
void QuietLibical()
{
    static const bool once = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)once;
}

icaltimetype DateOf(DaySerial day)
{
    const CivilDate d = DecodeDate(day);
    icaltimetype t = icaltime_null_date();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    return t;
}

const char* ReasonWord(IcsDayReason reason)
{
    switch (reason) {
    case IcsDayReason::Weekday: return "weekday";
    case IcsDayReason::Holiday: return "holiday";
    case IcsDayReason::Listed: return "listed";
    }
    return "listed";
}

}  // namespace

// ---- Writing ----

QByteArray IcsUid(DaySerial day, IcsDayReason reason)
{
    const CivilDate d = DecodeDate(day);
    return QByteArray::number(d.year).rightJustified(4, '0') + QByteArray::number(d.month).rightJustified(2, '0') +
           QByteArray::number(d.day).rightJustified(2, '0') + '-' + ReasonWord(reason) + "@zendaly";
}

QByteArray IcsProductId() { return QByteArray("-//Zendaly//Zendaly ") + ZendalyVersion + "//JA"; }

namespace {

// The title is an X- property, whose value libical keeps as given apart
// from backslashes and line breaks; a title is one line.
QByteArray OneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8();
}

}  // namespace

IcsWritten WriteIcs(std::span<const IcsDay> days, const IcsCalendarHeader& header)
{
    QuietLibical();
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(IcsProductId().constData()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalproperty* name = icalproperty_new_x(OneLine(header.title).constData());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);

    const QDateTime stamp = header.stamp.toUTC();
    icaltimetype dtstamp = icaltime_null_time();
    dtstamp.year = stamp.date().year();
    dtstamp.month = stamp.date().month();
    dtstamp.day = stamp.date().day();
    dtstamp.hour = stamp.time().hour();
    dtstamp.minute = stamp.time().minute();
    dtstamp.second = stamp.time().second();
    dtstamp.zone = icaltimezone_get_utc_timezone();

    IcsWritten written;
    for (const IcsDay& day : days) {
        if (day.day < FirstIcsDay || day.day > LastIcsDay) {
            ++written.daysLeftOut;
            continue;
        }
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(event, icalproperty_new_uid(IcsUid(day.day, day.reason).constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(DateOf(day.day)));
        // The day after the last one has no date for libical: that day lasts a day instead.
        if (day.day < LastIcsDay)
            icalcomponent_add_property(event, icalproperty_new_dtend(DateOf(day.day + 1)));
        else
            icalcomponent_add_property(event, icalproperty_new_duration(icaldurationtype_from_int(24 * 3600)));
        icalcomponent_add_property(event, icalproperty_new_summary(day.summary.toUtf8().constData()));
        // A day off does not make the user busy.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    written.bytes = QByteArray(text);
    icalmemory_free_buffer(text);
    return written;
}

// ---- Reading ----

namespace {

// One logical line of the file: its raw bytes (folds included) and its
// first bytes unfolded, enough to tell BEGIN and END lines by their name.
struct LogicalLine {
    qsizetype begin = 0, end = 0;  // raw bytes [begin, end), line break excluded
    qsizetype next = 0;            // where the following line starts
    QByteArray head;               // unfolded, at most 80 bytes, upper case
    int number = 0;                // of its first physical line, from 1
};

class LogicalLines {
public:
    explicit LogicalLines(QByteArrayView text) : text_(text) {}

    bool Next(LogicalLine& line)
    {
        if (at_ >= text_.size()) return false;
        line = {};
        line.begin = at_;
        line.number = ++physical_;
        qsizetype end = RawEnd(at_);
        Append(line.head, at_, end);
        qsizetype next = AfterBreak(end);
        // Continuation lines start with a space or a tab.
        while (next < text_.size() && (text_[next] == ' ' || text_[next] == '\t')) {
            const qsizetype rawEnd = RawEnd(next);
            ++physical_;
            Append(line.head, next + 1, rawEnd);
            end = rawEnd;
            next = AfterBreak(rawEnd);
        }
        line.end = end;
        line.next = next;
        at_ = next;
        line.head = line.head.toUpper();
        return true;
    }

private:
    qsizetype RawEnd(qsizetype from) const
    {
        qsizetype i = text_.indexOf('\n', from);
        if (i < 0) i = text_.size();
        if (i > from && text_[i - 1] == '\r') --i;
        return i;
    }
    qsizetype AfterBreak(qsizetype end) const
    {
        if (end < text_.size() && text_[end] == '\r') ++end;
        if (end < text_.size() && text_[end] == '\n') ++end;
        return end;
    }
    void Append(QByteArray& head, qsizetype from, qsizetype to) const
    {
        const qsizetype room = 80 - head.size();
        if (room > 0) head += text_.sliced(from, std::min(room, to - from));
    }

    QByteArrayView text_;
    qsizetype at_ = 0;
    int physical_ = 0;
};

// The component name of a BEGIN or END line, else empty.
QByteArray ComponentName(const QByteArray& head, const char* keyword)
{
    const QByteArray prefix = QByteArray(keyword) + ':';
    if (!head.startsWith(prefix)) return {};
    return head.mid(prefix.size()).trimmed();
}

// Whether a property line of an event says something about its days.
bool TellsDays(const QByteArray& head)
{
    static const char* const names[] = {"UID", "DTSTART", "DTEND", "DURATION", "RRULE", "RDATE", "EXDATE",
                                        "RECURRENCE-ID", "STATUS"};
    qsizetype nameEnd = 0;
    while (nameEnd < head.size() && head[nameEnd] != ';' && head[nameEnd] != ':') ++nameEnd;
    const QByteArrayView name = QByteArrayView(head).first(nameEnd).trimmed();
    for (const char* wanted : names)
        if (name == wanted) return true;
    return false;
}

bool IsValidUtf8WithoutNul(QByteArrayView bytes)
{
    if (bytes.contains('\0')) return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

bool IsNullTime(const icaltimetype& t) { return icaltime_is_null_time(t) != 0; }

// The values of one BY part of a rule, up to libical's end mark.
template <std::size_t N>
std::vector<int> ByValues(const short (&values)[N])
{
    std::vector<int> list;
    for (std::size_t i = 0; i < N && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) list.push_back(values[i]);
    return list;
}

bool Has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Whether any day of any kind of year (leap or not, beginning on any
// weekday) passes the rule's months, month days, year days and weekdays,
// with the days its start implies. A rule none passes has no instance after
// its start, and libical would walk day by day up to its last year looking
// for one (BYMONTH=2;BYMONTHDAY=30). Positions, week numbers and BYSETPOS
// only take days away, so leaving them out keeps every day the rule can give.
bool CanEverMatch(const icalrecurrencetype& rule, const icaltimetype& start)
{
    if (rule.rscale || rule.skip != ICAL_SKIP_OMIT) return true;  // other calendars, skipped days moved: not judged
    if (!IsValidCivilDate(start.year, start.month, start.day)) return true;
    std::vector<int> months;
    for (int m : ByValues(rule.by_month)) {
        if (icalrecurrencetype_month_is_leap(short(m))) return true;
        months.push_back(icalrecurrencetype_month_month(short(m)));
    }
    std::vector<int> monthDays = ByValues(rule.by_month_day);
    const std::vector<int> yearDays = ByValues(rule.by_year_day);
    const std::vector<int> weekNos = ByValues(rule.by_week_no);
    std::vector<int> weekdays;  // 1 Sunday .. 7 Saturday, as libical numbers them
    for (int d : ByValues(rule.by_day)) weekdays.push_back(int(icalrecurrencetype_day_day_of_week(short(d))));
    const int startWeekday = int(QDate(start.year, start.month, start.day).dayOfWeek()) % 7 + 1;
    const bool byDate = !monthDays.empty() || !yearDays.empty() || !weekNos.empty() || !weekdays.empty();
    // The parts a rule takes from its start when it names none (RFC 5545 3.3.10).
    if (rule.freq == ICAL_WEEKLY_RECURRENCE && weekdays.empty()) weekdays.push_back(startWeekday);
    if (rule.freq == ICAL_MONTHLY_RECURRENCE && !byDate) monthDays.push_back(start.day);
    if (rule.freq == ICAL_YEARLY_RECURRENCE && !byDate) {
        monthDays.push_back(start.day);
        if (months.empty()) months.push_back(start.month);
    }
    // Every seventh day is always the start's weekday; every twelfth month
    // the start's month; every fourth year from a common year never a leap one.
    const int interval = std::max<int>(1, rule.interval);
    if (rule.freq == ICAL_DAILY_RECURRENCE && interval % 7 == 0) {
        if (!weekdays.empty() && !Has(weekdays, startWeekday)) return false;
        weekdays = {startWeekday};
    }
    std::vector<int> reachableMonths;
    if (rule.freq == ICAL_MONTHLY_RECURRENCE)
        for (int k = 0; k < 12; ++k) reachableMonths.push_back((start.month - 1 + k * interval) % 12 + 1);
    const bool leapReachable = !(rule.freq == ICAL_YEARLY_RECURRENCE && interval % 4 == 0 && !QDate::isLeapYear(start.year));

    for (int leap = 0; leap < 2; ++leap) {
        if (leap && !leapReachable) continue;
        const int yearLength = leap ? 366 : 365;
        const int year = leap ? 2024 : 2023;  // any year of the kind gives its month lengths
        for (int firstWeekday = 0; firstWeekday < 7; ++firstWeekday) {
            int month = 1, day = 1;
            for (int yearDay = 1; yearDay <= yearLength; ++yearDay) {
                const int monthLength = QDate(year, month, 1).daysInMonth();
                const int weekday = (firstWeekday + yearDay - 1) % 7 + 1;
                const bool pass = (months.empty() || Has(months, month)) &&
                                  (reachableMonths.empty() || Has(reachableMonths, month)) &&
                                  (monthDays.empty() || Has(monthDays, day) || Has(monthDays, day - monthLength - 1)) &&
                                  (yearDays.empty() || Has(yearDays, yearDay) || Has(yearDays, yearDay - yearLength - 1)) &&
                                  (weekdays.empty() || Has(weekdays, weekday));
                if (pass) return true;
                if (++day > monthLength) {
                    day = 1;
                    ++month;
                }
            }
        }
    }
    return false;
}

// Feeds libical one event's text in pieces of the size it asks for; its
// own feed from a string looks for the end of the line again at every
// piece, which takes quadratic time on a long line.
struct TextFeed {
    const char* at;
    const char* end;
};

char* FeedLine(char* out, size_t size, void* data)
{
    auto* feed = static_cast<TextFeed*>(data);
    if (feed->at >= feed->end || size < 2) return nullptr;
    const size_t room = std::min<size_t>(size - 1, size_t(feed->end - feed->at));
    const void* newline = std::memchr(feed->at, '\n', room);
    const size_t n = newline ? size_t(static_cast<const char*>(newline) - feed->at) + 1 : room;
    std::memcpy(out, feed->at, n);
    out[n] = '\0';
    feed->at += n;
    return out;
}

// The values after the first of an RDATE or EXDATE line, read here: libical
// takes only the first 500 values of one property, and a million of them
// would be a million of its property objects.
struct ExtraDates {
    std::vector<icaltimetype> exdates, rdates;
};

// Hands libical the line with its first value only and reads the others
// into `extra`; false when one of them is no date.
bool AppendDateLine(QByteArray& event, QByteArrayView raw, const QByteArray& head, ExtraDates& extra)
{
    const bool exdate = head.startsWith("EXDATE;") || head.startsWith("EXDATE:");
    const bool rdate = head.startsWith("RDATE;") || head.startsWith("RDATE:");
    if ((!exdate && !rdate) || !raw.contains(',')) {
        event += raw;
        event += "\r\n";
        return true;
    }
    QByteArray line = raw.toByteArray();
    line.replace("\r\n ", "").replace("\r\n\t", "").replace("\n ", "").replace("\n\t", "");
    // The value begins at the first colon outside quoted parameter values.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        if (line[i] == '"') quoted = !quoted;
        else if (line[i] == ':' && !quoted) colon = i;
    }
    const qsizetype firstComma = colon < 0 ? -1 : line.indexOf(',', colon);
    if (firstComma < 0) {
        event += line + "\r\n";
        return true;
    }
    event += QByteArrayView(line).first(firstComma);
    event += "\r\n";
    std::vector<icaltimetype>& into = exdate ? extra.exdates : extra.rdates;
    for (qsizetype from = firstComma + 1; from <= line.size();) {
        qsizetype to = line.indexOf(',', from);
        if (to < 0) to = line.size();
        // A period gives the day it starts on.
        QByteArray value = line.mid(from, to - from).trimmed();
        if (const qsizetype slash = value.indexOf('/'); slash >= 0) value.truncate(slash);
        const icaltimetype t = icaltime_from_string(value.constData());
        if (icaltime_is_null_time(t)) return false;
        into.push_back(t);
        from = to + 1;
    }
    return true;
}

class Reader {
public:
    Reader(const IcsReadOptions& options, IcsRead& result)
        : options_(options),
          result_(result),
          rangeFirst_(EncodeDate(std::clamp(options.firstYear, 1, 9999), 1, 1)),
          rangeLast_(EncodeDate(std::clamp(options.lastYear, 1, 9999), 12, 31))
    {
    }

    // False when the event's dates cannot be read: the file is broken.
    bool FirstPass(icalcomponent* event, const QByteArray& text, ExtraDates extra)
    {
        if (HasBadDates(event)) return false;
        const bool recurring = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
                               icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
        icalproperty* recurrenceId = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
        if (recurrenceId) {
            // One instance of a recurring event, moved or cancelled: the
            // instance's own day replaces the one the rule gives.
            const icaltimetype original = icalproperty_get_recurrenceid(recurrenceId);
            const auto day = DayOfTime(original);
            if (!day) return false;
            if (const char* uid = icalcomponent_get_uid(event)) overridden_.insert({QByteArray(uid), *day});
        }
        if (recurring && !recurrenceId) {
            masters_.push_back(text);
            masterExtras_.push_back(std::move(extra));
            return true;
        }
        return Single(event);
    }

    // Recurring events once every moved instance is known.
    bool Master(icalcomponent* event, std::size_t index) { return Expand(event, masterExtras_[index]); }

    void Finish()
    {
        std::sort(plain_.begin(), plain_.end());
        DaySerial covered = MinDaySerial;  // days before this one are in days_ already
        for (const auto& [first, length] : plain_) {
            if (days_.size() > std::size_t(TooManyIcsDays)) break;
            const qint64 last = std::min<qint64>(qint64(first) + length - 1, MaxDaySerial);
            for (qint64 day = std::max<qint64>(first, covered); day <= last; ++day) {
                days_.insert(DaySerial(day));
                if (days_.size() > std::size_t(TooManyIcsDays)) break;
            }
            if (last >= covered) covered = DaySerial(std::min<qint64>(last + 1, MaxDaySerial));
        }
        result_.recurrenceSteps = stepsInFile_;
        result_.days.assign(days_.begin(), days_.end());
        if (result_.tooManyDays || result_.days.size() > std::size_t(TooManyIcsDays)) {
            result_.days.resize(std::size_t(TooManyIcsDays) + 1);
            result_.tooManyDays = true;
        }
    }

    const std::vector<QByteArray>& Masters() const { return masters_; }

private:
    // libical drops a property it cannot read and leaves an X-LIC-ERROR
    // that names it. Errors elsewhere (an odd attendee) do not matter here.
    static bool HasBadDates(icalcomponent* event)
    {
        static const char* const dated[] = {" DTSTART ", " DTEND ", " DURATION ", " RRULE ", " RDATE ", " EXDATE ",
                                            " RECURRENCE-ID "};
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
            const char* text = icalproperty_get_xlicerror(p);
            if (!text) continue;
            const QByteArray error(text);
            for (const char* name : dated)
                if (error.contains(QByteArray(name) + "property")) return true;
        }
        return false;
    }

    // The day a start falls on: as written for dates, floating times and
    // times with a TZID; in the caller's zone for times in UTC.
    std::optional<DaySerial> DayOfTime(const icaltimetype& t) const
    {
        if (IsNullTime(t) || !IsValidCivilDate(t.year, t.month, t.day)) return std::nullopt;
        if (t.is_date || !icaltime_is_utc(t)) return EncodeDate(t.year, t.month, t.day);
        const QDateTime utc(QDate(t.year, t.month, t.day), QTime(std::clamp(t.hour, 0, 23), std::clamp(t.minute, 0, 59),
                                                                 std::clamp(t.second, 0, 59)),
                            QTimeZone::utc());
        const QDate local = utc.toTimeZone(options_.localZone).date();
        if (!local.isValid() || !IsValidCivilDate(local.year(), local.month(), local.day())) return std::nullopt;
        return EncodeDate(local.year(), local.month(), local.day());
    }

    // Whether the event is to be taken at all; counts the ones that are not.
    bool Wanted(icalcomponent* event, const icaltimetype& start)
    {
        const bool cancelled = icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
        const bool timed = !IsNullTime(start) && !start.is_date && !options_.timedEventStartDays;
        if (IsNullTime(start) || cancelled || timed) {
            ++result_.eventsSkipped;
            if (cancelled)
                ++result_.eventsCancelled;
            else if (timed)
                ++result_.eventsTimed;
            return false;
        }
        return true;
    }

    // Days an all-day event lasts: DTEND is exclusive; without an end, one day.
    std::optional<int> LengthInDays(icalcomponent* event, const icaltimetype& start, DaySerial startDay) const
    {
        if (!start.is_date) return 1;  // a timed event gives its first day only
        if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
            const auto endDay = DayOfTime(icalproperty_get_dtend(end));
            if (!endDay) return std::nullopt;
            return std::max<qint64>(1, std::min<qint64>(qint64(*endDay) - startDay, TooManyIcsDays + 1));
        }
        if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
            const icaldurationtype d = icalproperty_get_duration(duration);
            if (d.is_neg) return 1;
            const qint64 days = qint64(d.weeks) * 7 + d.days;
            return int(std::clamp<qint64>(days, 1, TooManyIcsDays + 1));
        }
        return 1;
    }

    // Adds `length` days from `first`; false once the list is over full or
    // the file's work is used up.
    bool AddDays(DaySerial first, int length)
    {
        for (int i = 0; i < length; ++i) {
            if (!Step()) return false;
            const qint64 day = qint64(first) + i;
            if (day > MaxDaySerial) return true;
            days_.insert(DaySerial(day));
            if (days_.size() > std::size_t(TooManyIcsDays)) {
                result_.tooManyDays = true;
                return false;
            }
        }
        return true;
    }

    bool Step()
    {
        if (stepsInFile_ >= IcsRecurrenceStepsPerFile) {
            result_.expansionCut = true;
            return false;
        }
        ++stepsInFile_;
        return true;
    }

    bool Single(icalcomponent* event)
    {
        icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        const icaltimetype start = dtstart ? icalproperty_get_dtstart(dtstart) : icaltime_null_time();
        if (!Wanted(event, start)) return true;
        const auto day = DayOfTime(start);
        if (!day) return false;
        const auto length = LengthInDays(event, start, *day);
        if (!length) return false;
        ++result_.eventsRead;
        // Kept as a span and merged at the end: plain events do not spend
        // the recurrences' steps, and a thousand on one day cost no more.
        plain_.push_back({*day, *length});
        return true;
    }

    bool Expand(icalcomponent* event, const ExtraDates& extra)
    {
        icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        const icaltimetype start = dtstart ? icalproperty_get_dtstart(dtstart) : icaltime_null_time();
        if (!Wanted(event, start)) return true;
        const auto startDay = DayOfTime(start);
        if (!startDay) return false;
        const auto length = LengthInDays(event, start, *startDay);
        if (!length) return false;

        // Instances taken out by EXDATE or moved elsewhere.
        std::set<DaySerial> removed;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const auto day = DayOfTime(icalproperty_get_exdate(p));
            if (!day) return false;
            removed.insert(*day);
        }
        for (const icaltimetype& t : extra.exdates) {
            const auto day = DayOfTime(t);
            if (!day) return false;
            removed.insert(*day);
        }
        if (const char* uid = icalcomponent_get_uid(event)) {
            const QByteArray key(uid);
            for (auto it = overridden_.lower_bound({key, MinDaySerial}); it != overridden_.end() && it->first == key; ++it)
                removed.insert(it->second);
        }

        // Start days of the occurrences that reach into the years asked for,
        // also those that begin before them (a 年末年始 from 29 December);
        // false once there are more than the list could take, which ends the walk.
        std::set<DaySerial> starts;
        const DaySerial earliest = rangeFirst_ - (*length - 1);
        const auto take = [&](DaySerial day) {
            if (day >= earliest && day <= rangeLast_ && !removed.contains(day)) starts.insert(day);
            if (starts.size() <= std::size_t(TooManyIcsDays)) return true;
            result_.tooManyDays = true;
            return false;
        };
        take(*startDay);  // the first instance, whatever the rule says
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
            if (!Occurrences(icalproperty_get_rrule(p), start, earliest, take)) return false;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            const auto day = DayOfTime(IsNullTime(rdate.time) ? rdate.period.start : rdate.time);
            if (!day) return false;
            take(*day);
        }
        for (const icaltimetype& t : extra.rdates) {
            const auto day = DayOfTime(t);
            if (!day) return false;
            take(*day);
        }
        ++result_.eventsRead;
        ++result_.eventsExpanded;
        if (starts.empty()) ++result_.eventsOutsideYears;
        for (DaySerial day : starts)
            if (!AddDays(day, *length)) break;
        return true;
    }

    // Walks one rule from the event's start up to the end of the years asked
    // for. False when the rule cannot be read.
    template <class Take>
    bool Occurrences(const icalrecurrencetype& rule, const icaltimetype& start, DaySerial earliest, Take& take)
    {
        if (rule.freq == ICAL_NO_RECURRENCE || rule.interval < 1) return false;
        // Rules by the second, minute or hour say nothing about days, and
        // libical may walk one of them second by second for centuries.
        if (rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE ||
            rule.freq == ICAL_HOURLY_RECURRENCE)
            return true;
        if (!CanEverMatch(rule, start)) {
            ++result_.rulesNeverMatching;
            return true;
        }
        Iterator it(icalrecur_iterator_new(rule, start));
        if (!it) return false;
        if (rule.count == 0 && DayOfTime(start).value_or(earliest) < earliest) {
            // Jump to the years asked for instead of walking up to them.
            icaltimetype from = start;
            const CivilDate first = DecodeDate(earliest - 1);  // a day early for times in UTC
            from.year = first.year;
            from.month = first.month;
            from.day = first.day;
            icalrecur_iterator_set_start(it.get(), from);
        }
        const CivilDate last = DecodeDate(rangeLast_);
        for (int steps = 0;; ++steps) {
            if (steps >= IcsRecurrenceStepsPerEvent) {
                result_.expansionCut = true;
                return true;
            }
            if (!Step()) return true;
            const icaltimetype next = icalrecur_iterator_next(it.get());
            if (IsNullTime(next)) return true;
            if (next.year > last.year + 1) return true;
            if (const auto day = DayOfTime(next)) {
                if (*day > rangeLast_ || !take(*day)) return true;
            }
        }
    }

    const IcsReadOptions& options_;
    IcsRead& result_;
    const DaySerial rangeFirst_, rangeLast_;
    std::set<DaySerial> days_;
    std::set<std::pair<QByteArray, DaySerial>> overridden_;  // UID and the day of a moved instance
    std::vector<QByteArray> masters_;  // the recurring events' lines that count
    std::vector<ExtraDates> masterExtras_;  // and the values libical was not given
    std::vector<std::pair<DaySerial, int>> plain_;  // first day and length of each plain event
    int stepsInFile_ = 0;
};

Component ParseEvent(QByteArrayView text)
{
    TextFeed feed{text.data(), text.data() + text.size()};
    icalparser* parser = icalparser_new();
    icalparser_set_gen_data(parser, &feed);
    Component root(icalparser_parse(parser, FeedLine));
    icalparser_free(parser);
    if (!root) return {};
    if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT) return root;
    // Anything else around the event (libical's XROOT for stray lines) is no event.
    return {};
}

IcsRead Status(IcsReadStatus status)
{
    IcsRead read;
    read.status = status;
    return read;
}

IcsRead Broken(IcsProblem problem, int line)
{
    IcsRead read = Status(IcsReadStatus::Broken);
    read.problem = problem;
    read.problemLine = line;
    return read;
}

// The first line that is not UTF-8 or holds a NUL.
int FirstLineNotText(QByteArrayView bytes)
{
    int number = 1;
    for (qsizetype start = 0; start <= bytes.size(); ++number) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        if (!IsValidUtf8WithoutNul(bytes.sliced(start, end - start))) return number;
        start = end + 1;
    }
    return 1;
}

}  // namespace

IcsRead ReadIcs(QByteArrayView bytes, const IcsReadOptions& options)
{
    QuietLibical();
    if (bytes.size() > LargestIcsFile) return Status(IcsReadStatus::TooLarge);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);

    // The structure first, by our own reading of the BEGIN and END lines:
    // libical then parses one event at a time, so a large file never lives
    // in memory as one tree, and each event's lines are libical's to read.
    LogicalLines lines(bytes);
    LogicalLine line;
    bool seenCalendar = false;
    while (lines.Next(line)) {
        if (line.begin == line.end) continue;  // blank lines before the calendar are forgiven
        if (ComponentName(line.head, "BEGIN") != "VCALENDAR") return Status(IcsReadStatus::NotICalendar);
        seenCalendar = true;
        break;
    }
    if (!seenCalendar) return Status(IcsReadStatus::NotICalendar);
    if (!IsValidUtf8WithoutNul(bytes)) return Broken(IcsProblem::NotText, FirstLineNotText(bytes));

    IcsRead result;
    Reader reader(options, result);
    std::vector<QByteArray> stack{"VCALENDAR"};
    QByteArray event;  // the lines of the event being read that tell its days
    int eventLines = 0, fileLines = 0;
    ExtraDates extra;             // its RDATE and EXDATE values past each line's first
    bool eventDatesRead = true;   // each of those values a date
    std::vector<int> begins{0};  // the line of each open component's BEGIN
    std::vector<int> masterLines;
    while (lines.Next(line)) {
        const QByteArray begin = ComponentName(line.head, "BEGIN");
        const QByteArray end = ComponentName(line.head, "END");
        if (stack.empty()) {
            // Calendars may follow one another; nothing else may follow them.
            if (line.begin == line.end) continue;
            if (begin != "VCALENDAR") return Broken(IcsProblem::AfterCalendar, line.number);
            stack.push_back(begin);
            begins.push_back(line.number);
            continue;
        }
        const QByteArrayView raw = bytes.sliced(line.begin, line.end - line.begin);
        if (!begin.isEmpty()) {
            if (stack.size() >= std::size_t(DeepestIcsNesting)) return Broken(IcsProblem::TooDeep, line.number);
            if (stack.size() == 1 && begin == "VEVENT") {
                event = raw.toByteArray() + "\r\n";
                eventLines = 0;
                extra = {};
                eventDatesRead = true;
            }
            stack.push_back(begin);
            begins.push_back(line.number);
        } else if (!end.isEmpty()) {
            if (end != stack.back()) return Broken(IcsProblem::WrongEnd, line.number);
            stack.pop_back();
            const int begun = begins.back();
            begins.pop_back();
            if (stack.size() == 1 && end == "VEVENT") {
                event += raw.toByteArray() + "\r\n";
                const Component parsed = ParseEvent(event);
                const std::size_t masters = reader.Masters().size();
                if (!parsed || !eventDatesRead || !reader.FirstPass(parsed.get(), event, std::move(extra)))
                    return Broken(IcsProblem::BadDates, begun);
                if (reader.Masters().size() > masters) masterLines.push_back(begun);
            }
        } else if (stack.size() == 2 && stack.back() == "VEVENT" && TellsDays(line.head)) {
            // Only these lines go to libical: descriptions, attendees and
            // alarms, however many, cost neither time nor memory.
            if (++eventLines > MostIcsDateLinesPerEvent || ++fileLines > MostIcsDateLinesPerFile)
                return Broken(IcsProblem::TooManyDateLines, line.number);
            if (!AppendDateLine(event, raw, line.head, extra)) eventDatesRead = false;
        }
    }
    if (!stack.empty()) return Broken(IcsProblem::Unclosed, begins.back());
    for (std::size_t i = 0; i < reader.Masters().size(); ++i) {
        const Component parsed = ParseEvent(reader.Masters()[i]);
        if (!parsed || !reader.Master(parsed.get(), i)) return Broken(IcsProblem::BadDates, masterLines[i]);
    }
    reader.Finish();
    return result;
}

IcsFileRead ReadIcsFile(const QString& path, const IcsReadOptions& options)
{
    QByteArray bytes;
    bool tooLarge = false;
    const auto failure = ReadFileInPieces(path, [&](QByteArrayView piece) {
        if (bytes.size() + piece.size() > LargestIcsFile) return !(tooLarge = true);
        bytes += piece;
        return true;
    });
    // A file over the limit of every file read is over this smaller one too:
    // name the limit that holds for calendars.
    if (failure && failure->error == Wording::TooLarge(LargestReadableFile / (1024 * 1024))) tooLarge = true;
    else if (failure) return {std::nullopt, failure->error};
    if (tooLarge) return {std::nullopt, Wording::TooLarge(LargestIcsFile / (1024 * 1024))};
    return {ReadIcs(bytes, options), QString()};
}

bool IsIcsFileName(const QString& name)
{
    const QString extension = FileExtension(name).toLower();
    return extension == QLatin1String(".ics") || extension == QLatin1String(".ical") ||
           extension == QLatin1String(".ifb");
}

IcsImport ImportIcs(const IcsRead& read)
{
    switch (read.status) {
    case IcsReadStatus::NotICalendar: return {IcsImportStatus::NotICalendar, {}};
    case IcsReadStatus::Broken: return {IcsImportStatus::Broken, {}};
    case IcsReadStatus::TooLarge: return {IcsImportStatus::TooLarge, {}};
    case IcsReadStatus::Read: break;
    }
    if (read.tooManyDays || read.days.size() > std::size_t(MaxExcludedDates)) return {IcsImportStatus::TooMany, {}};
    if (read.expansionCut) return {IcsImportStatus::RecurrenceCut, {}};
    if (read.days.empty()) return {IcsImportStatus::Nothing, {}};
    return {IcsImportStatus::Imported, std::vector<TDateTime>(read.days.begin(), read.days.end())};
}

QString IcsProblemWords(IcsProblem problem)
{
    switch (problem) {
    case IcsProblem::NotText: return QStringLiteral("UTF-8の文字でないバイトがあります");
    case IcsProblem::TooDeep: return QStringLiteral("BEGINの入れ子が深すぎます");
    case IcsProblem::WrongEnd: return QStringLiteral("ENDが直前のBEGINと合いません");
    case IcsProblem::Unclosed: return QStringLiteral("このBEGINに対するENDがありません");
    case IcsProblem::AfterCalendar: return QStringLiteral("END:VCALENDARの後にカレンダー以外のものがあります");
    case IcsProblem::BadDates: return QStringLiteral("この予定の日付（DTSTART、DTEND、RRULEなど）が読めません");
    case IcsProblem::TooManyDateLines: return QStringLiteral("日付を表す行が多すぎます");
    case IcsProblem::None: break;
    }
    return QString();
}

IcsFileImport ImportIcsFile(const QString& path, const IcsReadOptions& options)
{
    IcsFileImport result;
    IcsFileRead file = ReadIcsFile(path, options);
    if (!file.read) {
        result.status = IcsImportStatus::Broken;
        result.unreadable = true;
        result.problem = Wording::CannotRead(path, file.error);
        return result;
    }
    result.read = std::move(*file.read);
    IcsImport import = ImportIcs(result.read);
    result.status = import.status;
    result.dates = std::move(import.dates);
    switch (result.status) {
    case IcsImportStatus::Imported: break;
    case IcsImportStatus::NotICalendar: result.problem = Wording::NotICalendar; break;
    case IcsImportStatus::Broken:
        result.problem = Wording::BrokenICalendarAt(result.read.problemLine, IcsProblemWords(result.read.problem));
        break;
    case IcsImportStatus::TooLarge: result.problem = Wording::CannotRead(path, Wording::TooLarge(LargestIcsFile / (1024 * 1024))); break;
    case IcsImportStatus::RecurrenceCut: result.problem = Wording::ICalendarRecurrenceCut; break;
    case IcsImportStatus::Nothing:
        result.problem = Wording::NothingFromICalendar(result.read.eventsTimed, result.read.eventsCancelled,
                                                       result.read.eventsOutsideYears);
        break;
    case IcsImportStatus::TooMany: result.problem = Wording::TooManyToImport(); break;
    }
    return result;
}

#include "IcsCalendar.h"

#include "FileAccess.h"
#include "settings/Wording.h"
#include "Version.h"

#include <QStringDecoder>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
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
// libical gives no instance after this year.
constexpr DaySerial LastWalkedDay = EncodeDate(2582, 12, 31);
// Days looked at from either end of a walk for the first and the last day a
// rule's parts let through; a few years, far less work than libical's walk.
constexpr DaySerial DaysLookedAt = 4 * 366;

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

namespace {

icaltimetype StampOf(const QDateTime& when)
{
    const QDateTime stamp = when.toUTC();
    icaltimetype dtstamp = icaltime_null_time();
    dtstamp.year = stamp.date().year();
    dtstamp.month = stamp.date().month();
    dtstamp.day = stamp.date().day();
    dtstamp.hour = stamp.time().hour();
    dtstamp.minute = stamp.time().minute();
    dtstamp.second = stamp.time().second();
    dtstamp.zone = icaltimezone_get_utc_timezone();
    return dtstamp;
}

QByteArray TextOf(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

// Pieces handed on once this large: few writes, little memory.
constexpr qsizetype IcsPieceBytes = 64 * 1024;

}  // namespace

IcsWriter::IcsWriter(const IcsCalendarHeader& header, Sink sink) : sink_(std::move(sink)), stamp_(header.stamp)
{
    QuietLibical();
    // libical writes a calendar as its own lines, then each event's as the
    // event alone would be written, then its END line: the calendar's text
    // up to the END line is the head of the file.
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(IcsProductId().constData()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalproperty* name = icalproperty_new_x(OneLine(header.title).constData());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    const QByteArray text = TextOf(calendar.get());
    const qsizetype end = text.lastIndexOf("END:VCALENDAR");
    pending_ = text.first(end);
    end_ = text.sliced(end);
}

bool IcsWriter::Add(const IcsDay& day)
{
    if (day.day < FirstIcsDay || day.day > LastIcsDay) {
        ++daysLeftOut_;
        return ok_;
    }
    Component event(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    icalcomponent_add_property(event.get(), icalproperty_new_uid(IcsUid(day.day, day.reason).constData()));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(StampOf(stamp_)));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstart(DateOf(day.day)));
    // The day after the last one has no date for libical: that day lasts a day instead.
    if (day.day < LastIcsDay)
        icalcomponent_add_property(event.get(), icalproperty_new_dtend(DateOf(day.day + 1)));
    else
        icalcomponent_add_property(event.get(), icalproperty_new_duration(icaldurationtype_from_int(24 * 3600)));
    icalcomponent_add_property(event.get(), icalproperty_new_summary(day.summary.toUtf8().constData()));
    // A day off does not make the user busy.
    icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    pending_ += TextOf(event.get());
    if (pending_.size() >= IcsPieceBytes) Flush();
    return ok_;
}

bool IcsWriter::Finish()
{
    pending_ += end_;
    Flush();
    return ok_;
}

void IcsWriter::Flush()
{
    if (ok_ && !pending_.isEmpty()) ok_ = sink_(pending_);
    pending_.clear();
}

IcsWritten WriteIcs(std::span<const IcsDay> days, const IcsCalendarHeader& header)
{
    IcsWritten written;
    IcsWriter writer(header, [&written](QByteArrayView piece) {
        written.bytes += piece;
        return true;
    });
    for (const IcsDay& day : days) writer.Add(day);
    writer.Finish();
    written.daysLeftOut = writer.DaysLeftOut();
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
                                        "RECURRENCE-ID", "STATUS", "X-MICROSOFT-CDO-ALLDAYEVENT"};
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

// The day parts of a rule, with the days its start implies when it names
// none (RFC 5545 3.3.10). Week numbers and BYSETPOS only take days away, so
// leaving them out keeps every day the rule can give.
struct RuleParts {
    bool judged = false;  // false for other calendars and moved days: nothing is judged
    std::vector<int> months, monthDays, yearDays;
    std::vector<int> weekdays;  // 1 Sunday .. 7 Saturday, as libical numbers them
    // The nth weekdays (2MO, -1FR): weekday and n, counted in the month or,
    // for a yearly rule without months, in the year.
    std::vector<std::pair<int, int>> nthWeekdays;
    bool nthInYear = false;
    int interval = 1;
    int startWeekday = 0;
    CivilDate start;
};

RuleParts PartsOf(const icalrecurrencetype& rule, const icaltimetype& start)
{
    RuleParts parts;
    if (rule.rscale || rule.skip != ICAL_SKIP_OMIT) return parts;
    if (!IsValidCivilDate(start.year, start.month, start.day)) return parts;
    for (int m : ByValues(rule.by_month)) {
        if (icalrecurrencetype_month_is_leap(short(m))) return parts;
        parts.months.push_back(icalrecurrencetype_month_month(short(m)));
    }
    parts.monthDays = ByValues(rule.by_month_day);
    parts.yearDays = ByValues(rule.by_year_day);
    // Positions count only where a rule has months or years to count in.
    const bool positioned = (rule.freq == ICAL_MONTHLY_RECURRENCE || rule.freq == ICAL_YEARLY_RECURRENCE) &&
                            ByValues(rule.by_week_no).empty();
    for (int d : ByValues(rule.by_day)) {
        const int weekday = int(icalrecurrencetype_day_day_of_week(short(d)));
        const int n = icalrecurrencetype_day_position(short(d));
        if (positioned && n != 0)
            parts.nthWeekdays.push_back({weekday, n});
        else
            parts.weekdays.push_back(weekday);
    }
    parts.nthInYear = rule.freq == ICAL_YEARLY_RECURRENCE && parts.months.empty();
    parts.start = {start.year, start.month, start.day};
    parts.startWeekday = DayOfWeek(EncodeDate(start.year, start.month, start.day));
    parts.interval = std::max<int>(1, rule.interval);
    const bool byDate = !parts.monthDays.empty() || !parts.yearDays.empty() || !ByValues(rule.by_week_no).empty() ||
                        !parts.weekdays.empty() || !parts.nthWeekdays.empty();
    if (rule.freq == ICAL_WEEKLY_RECURRENCE && parts.weekdays.empty()) parts.weekdays.push_back(parts.startWeekday);
    if (rule.freq == ICAL_MONTHLY_RECURRENCE && !byDate) parts.monthDays.push_back(start.day);
    if (rule.freq == ICAL_YEARLY_RECURRENCE && !byDate) {
        parts.monthDays.push_back(start.day);
        if (parts.months.empty()) parts.months.push_back(start.month);
    }
    parts.judged = true;
    return parts;
}

// Whether a day with these coordinates passes the parts.
bool PassesParts(const RuleParts& p, int month, int day, int monthLength, int yearDay, int yearLength, int weekday)
{
    return (p.months.empty() || Has(p.months, month)) &&
           (p.monthDays.empty() || Has(p.monthDays, day) || Has(p.monthDays, day - monthLength - 1)) &&
           (p.yearDays.empty() || Has(p.yearDays, yearDay) || Has(p.yearDays, yearDay - yearLength - 1)) &&
           ((p.weekdays.empty() && p.nthWeekdays.empty()) || Has(p.weekdays, weekday) ||
            std::any_of(p.nthWeekdays.begin(), p.nthWeekdays.end(), [&](const std::pair<int, int>& nth) {
                const int at = p.nthInYear ? yearDay : day, length = p.nthInYear ? yearLength : monthLength;
                return nth.first == weekday && (nth.second > 0 ? (at - 1) / 7 + 1 == nth.second
                                                               : (length - at) / 7 + 1 == -nth.second);
            }));
}

// The seconds one step of a rule by the hour, minute or second covers;
// 0 for the others.
qint64 SecondsOfStep(const icalrecurrencetype& rule)
{
    const qint64 interval = std::max<int>(1, rule.interval);
    switch (rule.freq) {
    case ICAL_HOURLY_RECURRENCE: return 3600 * interval;
    case ICAL_MINUTELY_RECURRENCE: return 60 * interval;
    case ICAL_SECONDLY_RECURRENCE: return interval;
    default: return 0;
    }
}

// Whether any day of any kind of year (leap or not, beginning on any
// weekday) passes the rule's parts. A rule none passes has no instance after
// its start, and libical would walk day by day up to its last year looking
// for one (BYMONTH=2;BYMONTHDAY=30); so has one whose BYSETPOS positions lie
// past the end of every set.
bool CanEverMatch(const icalrecurrencetype& rule, const RuleParts& parts)
{
    if (!parts.judged) return true;
    RuleParts p = parts;
    // Every seventh day is always the start's weekday; every twelfth month
    // the start's month; every fourth year from a common year never a leap one.
    if (rule.freq == ICAL_DAILY_RECURRENCE && p.interval % 7 == 0) {
        if (!p.weekdays.empty() && !Has(p.weekdays, p.startWeekday)) return false;
        p.weekdays = {p.startWeekday};
    }
    std::vector<int> reachableMonths;
    if (rule.freq == ICAL_MONTHLY_RECURRENCE)
        for (int k = 0; k < 12; ++k) reachableMonths.push_back((p.start.month - 1 + k * p.interval) % 12 + 1);
    // A yearly rule steps through the 400-year cycle of leap years; its
    // interval may skip every leap year of it (4 from 2025) or not (4 from 1900).
    bool leapReachable = rule.freq != ICAL_YEARLY_RECURRENCE;
    for (int k = 0; k < 400 && !leapReachable; ++k)
        leapReachable = QDate::isLeapYear(int(p.start.year + qint64(k) * p.interval % 400));

    // The most days one set of the rule can hold (a year of a yearly rule, a
    // month of a monthly one), for BYSETPOS: a position past every set's end
    // picks nothing, and libical looks for one up to the year 20000.
    const std::vector<int> positions = ByValues(rule.by_set_pos);
    int mostInSet = 0;
    for (int leap = 0; leap < 2; ++leap) {
        if (leap && !leapReachable) continue;
        const int yearLength = leap ? 366 : 365;
        const int year = leap ? 2024 : 2023;  // any year of the kind gives its month lengths
        for (int firstWeekday = 0; firstWeekday < 7; ++firstWeekday) {
            int month = 1, day = 1, inYear = 0, inMonth = 0;
            int monthLength = 31;
            for (int yearDay = 1; yearDay <= yearLength; ++yearDay) {
                const int weekday = (firstWeekday + yearDay - 1) % 7 + 1;
                if ((reachableMonths.empty() || Has(reachableMonths, month)) &&
                    PassesParts(p, month, day, monthLength, yearDay, yearLength, weekday)) {
                    if (positions.empty()) return true;
                    ++inYear;
                    ++inMonth;
                }
                if (++day > monthLength) {
                    mostInSet = std::max(mostInSet, rule.freq == ICAL_MONTHLY_RECURRENCE ? inMonth : 0);
                    inMonth = 0;
                    day = 1;
                    if (++month <= 12) monthLength = QDate(year, month, 1).daysInMonth();
                }
            }
            if (inYear == 0) continue;
            if (rule.freq == ICAL_YEARLY_RECURRENCE) mostInSet = std::max(mostInSet, inYear);
            if (rule.freq == ICAL_WEEKLY_RECURRENCE) mostInSet = 7;
            if (rule.freq == ICAL_DAILY_RECURRENCE || SecondsOfStep(rule) > 0) mostInSet = 1;
        }
    }
    if (mostInSet == 0) return false;
    // Each day of a set holds as many instances as its hours, minutes and seconds.
    qint64 instances = mostInSet;
    for (const std::vector<int>& times : {ByValues(rule.by_hour), ByValues(rule.by_minute), ByValues(rule.by_second)})
        instances *= std::max<qint64>(1, qint64(times.size()));
    return std::any_of(positions.begin(), positions.end(), [&](int at) { return std::abs(at) <= instances; });
}

// A rule for every day that names the days it keeps (29 February, each
// Monday) gives the same instances as a yearly rule with the same parts,
// which libical walks a year at a time instead of a day: a rare day over a
// century is a century of steps the one way, a hundred the other. Week
// numbers, positions and nth weekdays mean other things in a year, and a
// yearly rule with months alone keeps the start's day of the month.
icalrecurrencetype DailyAsYearly(icalrecurrencetype rule)
{
    if (rule.freq != ICAL_DAILY_RECURRENCE || rule.interval != 1) return rule;
    if (!ByValues(rule.by_set_pos).empty() || !ByValues(rule.by_week_no).empty()) return rule;
    const std::vector<int> days = ByValues(rule.by_day);
    if (std::any_of(days.begin(), days.end(), [](int d) { return icalrecurrencetype_day_position(short(d)) != 0; }))
        return rule;
    // libical's yearly walk reads days of the year and month days without
    // months in ways of its own (the start's month only): those stay daily.
    if (!ByValues(rule.by_year_day).empty()) return rule;
    if (!ByValues(rule.by_month_day).empty() && ByValues(rule.by_month).empty()) {
        for (int month = 1; month <= 12; ++month) rule.by_month[month - 1] = short(month);
        rule.by_month[12] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    if (days.empty() && ByValues(rule.by_month_day).empty()) {
        if (ByValues(rule.by_month).empty()) return rule;
        // Every day of the months named: each day of the month, as many as it has.
        for (int day = 1; day <= 31; ++day) rule.by_month_day[day - 1] = short(day);
        rule.by_month_day[31] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    rule.freq = ICAL_YEARLY_RECURRENCE;
    return rule;
}

// Whether a real day may be an instance of the rule: its parts, and the
// days, months or years its interval steps over from the start.
bool MayBeInstance(const icalrecurrencetype& rule, const RuleParts& p, DaySerial day)
{
    const CivilDate d = DecodeDate(day);
    if (!p.months.empty() && !Has(p.months, d.month)) return false;
    const DaySerial startDay = EncodeDate(p.start.year, p.start.month, p.start.day);
    if (rule.freq == ICAL_DAILY_RECURRENCE && (day - startDay) % p.interval != 0) return false;
    if (rule.freq == ICAL_MONTHLY_RECURRENCE &&
        ((d.year - p.start.year) * 12 + d.month - p.start.month) % p.interval != 0)
        return false;
    if (rule.freq == ICAL_YEARLY_RECURRENCE && (d.year - p.start.year) % p.interval != 0) return false;
    static constexpr int monthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const DaySerial newYear = EncodeDate(d.year, 1, 1);
    const bool leap = QDate::isLeapYear(d.year);
    const int yearLength = leap ? 366 : 365;
    const int monthLength = monthLengths[d.month - 1] + (leap && d.month == 2 ? 1 : 0);
    return PassesParts(p, d.month, d.day, monthLength, int(day - newYear) + 1, yearLength, DayOfWeek(day));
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

// The zone a TZID names: an IANA name, or a Windows one as Outlook writes
// them; invalid for a name neither knows (a custom VTIMEZONE's).
QTimeZone ZoneNamed(const QByteArray& tzid)
{
    if (tzid.isEmpty()) return {};
    QByteArray name = tzid;
    if (name.startsWith('/')) name = name.mid(1);  // "/Asia/Tokyo", a globally unique id
    if (QTimeZone::isTimeZoneIdAvailable(name)) return QTimeZone(name);
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(name);
    return iana.isEmpty() ? QTimeZone() : QTimeZone(iana);
}

QByteArray TzidOf(icalproperty* property)
{
    icalparameter* tzid = property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
    const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
    return name ? QByteArray(name) : QByteArray();
}

// A time of day in the zone a TZID names, as the same instant in UTC; as
// it was for dates, UTC and floating times and zones not known.
icaltimetype InUtc(icaltimetype t, const QByteArray& tzid)
{
    if (IsNullTime(t) || t.is_date || icaltime_is_utc(t) || !IsValidCivilDate(t.year, t.month, t.day)) return t;
    const QTimeZone zone = ZoneNamed(tzid);
    if (!zone.isValid()) return t;
    const QDateTime utc =
        QDateTime(QDate(t.year, t.month, t.day),
                  QTime(std::clamp(t.hour, 0, 23), std::clamp(t.minute, 0, 59), std::clamp(t.second, 0, 59)), zone)
            .toUTC();
    if (!utc.isValid()) return t;
    t.year = utc.date().year();
    t.month = utc.date().month();
    t.day = utc.date().day();
    t.hour = utc.time().hour();
    t.minute = utc.time().minute();
    t.second = utc.time().second();
    t.zone = icaltimezone_get_utc_timezone();
    return t;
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
    QByteArray tzid;
    if (const qsizetype at = QByteArrayView(line).first(colon).toByteArray().toUpper().indexOf(";TZID="); at >= 0) {
        qsizetype from = at + 6, to = from;
        while (to < colon && line[to] != ';') ++to;
        tzid = line.mid(from, to - from);
        if (tzid.startsWith('"') && tzid.endsWith('"') && tzid.size() >= 2) tzid = tzid.mid(1, tzid.size() - 2);
    }
    for (qsizetype from = firstComma + 1; from <= line.size();) {
        qsizetype to = line.indexOf(',', from);
        if (to < 0) to = line.size();
        // A period gives the day it starts on.
        QByteArray value = line.mid(from, to - from).trimmed();
        if (const qsizetype slash = value.indexOf('/'); slash >= 0) value.truncate(slash);
        const icaltimetype t = icaltime_from_string(value.constData());
        if (icaltime_is_null_time(t)) return false;
        into.push_back(InUtc(t, tzid));
        from = to + 1;
    }
    return true;
}

// libical keeps a rule's INTERVAL in a short, so a larger one would wrap
// round to another rule. A yearly rule's step past 9999 years gives the
// first year alone, as 10000 does; any other is refused. Nothing when
// refused, an empty line when the line stands as written, else the line
// with the interval libical can hold.
std::optional<QByteArray> IntervalFitted(QByteArrayView raw)
{
    constexpr qint64 LargestLibicalInterval = 32767;
    QByteArray line = raw.toByteArray();
    line.replace("\r\n ", "").replace("\r\n\t", "").replace("\n ", "").replace("\n\t", "");
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) return QByteArray();
    QList<QByteArray> parts = line.mid(colon + 1).split(';');
    bool yearly = false, tooLarge = false;
    qsizetype intervalAt = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed().toUpper();
        if (part == "FREQ=YEARLY") yearly = true;
        if (!part.startsWith("INTERVAL=")) continue;
        const QByteArray digits = part.mid(9);
        bool number = !digits.isEmpty();
        for (char c : digits) number = number && c >= '0' && c <= '9';
        qsizetype firstDigit = 0;
        while (firstDigit + 1 < digits.size() && digits[firstDigit] == '0') ++firstDigit;
        if (number && (digits.size() - firstDigit > 9 || digits.toLongLong() > LargestLibicalInterval)) {
            tooLarge = true;
            intervalAt = i;
        }
    }
    if (!tooLarge) return QByteArray();
    if (!yearly) return std::nullopt;
    parts[intervalAt] = "INTERVAL=10000";
    return line.first(colon + 1) + parts.join(';');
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
            const auto day = DayOfTime(original, TzidOf(recurrenceId));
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
    bool Master(icalcomponent* event, std::size_t index, int line)
    {
        eventLine_ = line;
        return Expand(event, masterExtras_[index]);
    }

    void Finish()
    {
        std::sort(plain_.begin(), plain_.end());
        DaySerial covered = MinDaySerial;  // days before this one are in days_ already
        for (const auto& [first, length] : plain_) {
            if (days_.size() > std::size_t(TooManyIcsDays)) break;
            const qint64 last = std::min<qint64>(qint64(first) + length - 1, MaxDaySerial);
            if (options_.onlyEventsInYears && (first > rangeLast_ || last < rangeFirst_)) continue;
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

    // The day a time falls on where the caller lives: as written for dates
    // and floating times (the caller's own clock); taken from UTC, or from
    // the zone its TZID names, to the caller's zone otherwise. A TZID no zone
    // database knows keeps the day written.
    std::optional<DaySerial> DayOfTime(icaltimetype t, const QByteArray& tzid = QByteArray()) const
    {
        if (IsNullTime(t) || !IsValidCivilDate(t.year, t.month, t.day)) return std::nullopt;
        t = InUtc(t, tzid);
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
            // A start taken as a date (midnight to midnight) ends on the date written.
            const icaltimetype endTime = icalproperty_get_dtend(end);
            const auto endDay = endTime.is_date || IsNullTime(endTime) ? DayOfTime(endTime)
                                : IsValidCivilDate(endTime.year, endTime.month, endTime.day)
                                    ? std::optional<DaySerial>(EncodeDate(endTime.year, endTime.month, endTime.day))
                                    : std::nullopt;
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
        if (stepsInFile_ >= IcsRecurrenceStepsPerFile) return Cut();
        ++stepsInFile_;
        return true;
    }

    // The start of an event that covers whole days where it was written as
    // a date: midnight to midnight in its own zone (exports that write
    // holidays so), or marked all-day by Outlook. The zone of a start that
    // stays a time goes to startZone_, for the instances of its rules.
    icaltimetype StartOf(icalcomponent* event)
    {
        icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        icaltimetype start = dtstart ? icalproperty_get_dtstart(dtstart) : icaltime_null_time();
        startZone_ = TzidOf(dtstart);
        if (IsNullTime(start) || start.is_date) return start;
        bool allDay = false;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p && !allDay;
             p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
            const char* name = icalproperty_get_x_name(p);
            const char* value = icalproperty_get_x(p);
            allDay = name && value && qstricmp(name, "X-MICROSOFT-CDO-ALLDAYEVENT") == 0 && qstricmp(value, "TRUE") == 0;
        }
        if (!allDay && start.hour == 0 && start.minute == 0 && start.second == 0) {
            if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
                const icaltimetype t = icalproperty_get_dtend(end);
                allDay = !IsNullTime(t) && !t.is_date && t.hour == 0 && t.minute == 0 && t.second == 0 &&
                         icaltime_is_utc(t) == icaltime_is_utc(start) && TzidOf(end) == startZone_ &&
                         IsValidCivilDate(t.year, t.month, t.day) &&
                         EncodeDate(t.year, t.month, t.day) > EncodeDate(start.year, start.month, start.day);
            }
        }
        if (!allDay) return start;
        start.is_date = 1;
        start.hour = start.minute = start.second = 0;
        start.zone = nullptr;
        return start;
    }

    bool Single(icalcomponent* event)
    {
        const icaltimetype start = StartOf(event);
        if (!Wanted(event, start)) return true;
        const auto day = DayOfTime(start, startZone_);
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
        const icaltimetype start = StartOf(event);
        if (!Wanted(event, start)) return true;
        const auto startDay = DayOfTime(start, startZone_);
        if (!startDay) return false;
        const auto length = LengthInDays(event, start, *startDay);
        if (!length) return false;

        // Instances taken out by EXDATE or moved elsewhere.
        std::set<DaySerial> removed;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const auto day = DayOfTime(icalproperty_get_exdate(p), TzidOf(p));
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
            const auto day = DayOfTime(IsNullTime(rdate.time) ? rdate.period.start : rdate.time, TzidOf(p));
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
    // for, in work bounded by the steps left. Inside one call libical walks
    // every candidate between two instances (each day of a daily rule, each
    // month of a monthly one), up to the rule's end: the end is moved to just
    // past the years asked for, and to where the steps run out, and each
    // instance is charged the candidates walked since the one before. The
    // walk starts at the first day the rule's parts let through and ends at
    // the last; a rule they let through on no day of the years is not walked.
    // False when the rule cannot be read.
    template <class Take>
    bool Occurrences(icalrecurrencetype rule, const icaltimetype& start, DaySerial earliest, Take& take)
    {
        if (rule.freq == ICAL_NO_RECURRENCE || rule.interval < 1) return false;
        // Once one is cut short the file is refused: the others need not be walked.
        if (result_.expansionCut) return true;
        rule = DailyAsYearly(rule);
        // A start taken as a date ends on a date: UNTIL's day in the start's zone.
        if (start.is_date && !IsNullTime(rule.until) && !rule.until.is_date) {
            icaltimetype until = rule.until;
            if (icaltime_is_utc(until) && ZoneNamed(startZone_).isValid()) {
                const QDateTime there = QDateTime(QDate(until.year, until.month, until.day),
                                                  QTime(until.hour, until.minute, until.second), QTimeZone::utc())
                                            .toTimeZone(ZoneNamed(startZone_));
                until.year = there.date().year();
                until.month = there.date().month();
                until.day = there.date().day();
            }
            until.is_date = 1;
            until.hour = until.minute = until.second = 0;
            until.zone = nullptr;
            rule.until = until;
        }
        const RuleParts parts = PartsOf(rule, start);
        if (!CanEverMatch(rule, parts)) {
            ++result_.rulesNeverMatching;
            return true;
        }

        // The days the walk covers, in the rule's own calendar: a day either
        // side of the years for times in UTC, which may fall on the day before
        // or after where the caller lives.
        const DaySerial ruleStart = EncodeDate(start.year, start.month, start.day);
        DaySerial look = std::max(ruleStart, earliest - 1);
        DaySerial end = rangeLast_ + 1;
        const bool ownUntil =
            !IsNullTime(rule.until) && IsValidCivilDate(rule.until.year, rule.until.month, rule.until.day);
        const DaySerial untilDay = ownUntil ? EncodeDate(rule.until.year, rule.until.month, rule.until.day) : 0;
        if (ownUntil) end = std::min(end, untilDay + 1);
        // Past libical's last year a rule's days are unknown: cut short, unless its count ends it before.
        const bool pastLibical = end > LastWalkedDay;
        DaySerial to = std::min(end, LastWalkedDay);
        if (look > to) {
            if (pastLibical) Cut();
            return true;
        }
        if (parts.judged) {
            const auto passes = [&](DaySerial day) { return MayBeInstance(rule, parts, day); };
            DaySerial first = look;
            while (first <= to && first - look < DaysLookedAt && !passes(first)) ++first;
            if (first > to) {
                if (pastLibical) Cut();
                else ++result_.rulesWithoutDayInYears;
                return true;
            }
            if (first - look < DaysLookedAt) look = first;
            DaySerial last = to;
            while (last > look && to - last < DaysLookedAt && !passes(last)) --last;
            if (to - last < DaysLookedAt) to = last;
        }

        if (SecondsOfStep(rule) > 0) return SubDailyOccurrences(rule, start, ownUntil ? untilDay : MaxDaySerial, to, pastLibical, take);

        // A count counts from the start: only a rule without one may begin
        // later, and only where that saves more than libical's second search
        // for a first instance costs (a monthly or yearly rule looks for it
        // period by period again).
        const qint64 daysPerStep = DaysPerStep(rule, parts);
        const DaySerial from = rule.count == 0 && look - ruleStart > 64 * daysPerStep ? look : ruleStart;
        const qint64 stepsLeft = std::min(IcsRecurrenceStepsPerEvent, IcsRecurrenceStepsPerFile - stepsInFile_);
        if (stepsLeft <= 0) {
            Cut();
            return true;
        }
        const bool capped = qint64(to) - from > stepsLeft * daysPerStep;
        if (capped) to = DaySerial(from + stepsLeft * daysPerStep);
        // The walk's end is a day past its last day; the rule's own UNTIL is
        // its last instance and stays, unless the walk ends before it.
        if (!ownUntil || to < untilDay) {
            rule.until = DateOf(to + 1);
            if (!start.is_date) {
                rule.until.is_date = 0;
                rule.until.zone = start.zone;
            }
        }

        Iterator it(icalrecur_iterator_new(rule, start));
        if (!it) return false;
        if (from > ruleStart) {
            icaltimetype at = start;
            const CivilDate day = DecodeDate(from);
            at.year = day.year;
            at.month = day.month;
            at.day = day.day;
            icalrecur_iterator_set_start(it.get(), at);
        }
        const CivilDate last = DecodeDate(rangeLast_);
        int stepsOfRule = 0, instances = 0;
        DaySerial walked = from;
        for (;;) {
            const icaltimetype next = icalrecur_iterator_next(it.get());
            if (IsNullTime(next) || !IsValidCivilDate(next.year, next.month, next.day)) {
                // A count ends the walk at its last instance; otherwise libical
                // walked on to the end before it gave up.
                const bool countEnded = rule.count > 0 && instances >= rule.count;
                if (!countEnded) {
                    const qint64 rest = std::max<qint64>(0, (qint64(to) - walked) / daysPerStep);
                    stepsInFile_ = int(std::min<qint64>(IcsRecurrenceStepsPerFile, stepsInFile_ + rest));
                }
                // Ended at the moved end, not at the rule's own: cut short.
                if ((capped || pastLibical) && !countEnded) Cut();
                return true;
            }
            ++instances;
            const DaySerial ruleDay = EncodeDate(next.year, next.month, next.day);
            if (!Charge(stepsOfRule, std::max<qint64>(1, (qint64(ruleDay) - walked) / daysPerStep))) return true;
            walked = std::max(walked, ruleDay);
            if (next.year > last.year + 1) return true;
            if (const auto day = DayOfTime(next, startZone_)) {
                if (*day > rangeLast_ || !take(*day)) return true;
            }
        }
    }

    // A rule by the hour, minute or second, walked from its start: libical
    // looks at every hour (minute, second) the interval steps on, each one
    // step, so the walk ends where the steps run out (the rule cut short then).
    template <class Take>
    bool SubDailyOccurrences(icalrecurrencetype rule, const icaltimetype& start, DaySerial untilDay, DaySerial to,
                             bool pastLibical, Take& take)
    {
        const qint64 secondsPerStep = SecondsOfStep(rule);
        const qint64 stepsLeft = std::min(IcsRecurrenceStepsPerEvent, IcsRecurrenceStepsPerFile - stepsInFile_);
        if (stepsLeft <= 0) {
            Cut();
            return true;
        }
        const DaySerial ruleStart = EncodeDate(start.year, start.month, start.day);
        const qint64 startSecond = SecondOf(start);
        const qint64 capSecond = startSecond + stepsLeft * secondsPerStep;
        const bool ownUntil = untilDay != MaxDaySerial;
        const qint64 ownUntilSecond = ownUntil ? SecondOf(rule.until) : std::numeric_limits<qint64>::max();
        const bool capped = (qint64(to) + 1) * 86400 > capSecond && capSecond < ownUntilSecond;
        icaltimetype end = start;
        end.is_date = 0;
        if (capped) {
            end.hour = end.minute = end.second = 0;
            icaltime_adjust(&end, int((capSecond - qint64(ruleStart) * 86400) / 86400), 0, 0,
                            int((capSecond - qint64(ruleStart) * 86400) % 86400));
        } else {
            const CivilDate day = DecodeDate(to + 1);
            end.year = day.year;
            end.month = day.month;
            end.day = day.day;
            end.hour = end.minute = end.second = 0;
        }
        if (capped || (qint64(to) + 1) * 86400 < ownUntilSecond) rule.until = end;

        Iterator it(icalrecur_iterator_new(rule, start));
        if (!it) return false;
        int stepsOfRule = 0, instances = 0;
        qint64 walked = startSecond;
        for (;;) {
            const icaltimetype next = icalrecur_iterator_next(it.get());
            if (IsNullTime(next) || !IsValidCivilDate(next.year, next.month, next.day)) {
                if ((capped || pastLibical) && !(rule.count > 0 && instances >= rule.count)) Cut();
                return true;
            }
            ++instances;
            const qint64 second = SecondOf(next);
            if (!Charge(stepsOfRule, std::max<qint64>(1, (second - walked) / secondsPerStep))) return true;
            walked = std::max(walked, second);
            if (const auto day = DayOfTime(next, startZone_)) {
                if (*day > rangeLast_ + 1) return true;
                if (*day <= rangeLast_ && !take(*day)) return true;
            }
        }
    }

    // Seconds since the start of day 0 as the time is written.
    static qint64 SecondOf(const icaltimetype& t)
    {
        return qint64(EncodeDate(t.year, t.month, t.day)) * 86400 + (t.is_date ? 0 : t.hour * 3600 + t.minute * 60 + t.second);
    }

    // Days of a rule's walk that cost libical about as much as one day of a
    // daily rule: a week holds a candidate per weekday named, a month one,
    // a year about five.
    static qint64 DaysPerStep(const icalrecurrencetype& rule, const RuleParts& parts)
    {
        const qint64 interval = std::max<int>(1, rule.interval);
        switch (rule.freq) {
        case ICAL_WEEKLY_RECURRENCE:
            return std::max<qint64>(1, 7 * interval / std::max<qint64>(1, qint64(parts.weekdays.size())));
        case ICAL_MONTHLY_RECURRENCE: return 28 * interval;
        case ICAL_YEARLY_RECURRENCE: return 73 * interval;
        default: return interval;
        }
    }

    // Takes `steps` of the rule's and the file's; false, the walk cut, when they run out.
    bool Charge(int& stepsOfRule, qint64 steps)
    {
        if (stepsOfRule + steps > IcsRecurrenceStepsPerEvent || stepsInFile_ + steps > IcsRecurrenceStepsPerFile)
            return Cut();
        stepsOfRule += int(steps);
        stepsInFile_ += int(steps);
        return true;
    }

    bool Cut()
    {
        result_.expansionCut = true;
        if (result_.cutLine == 0) result_.cutLine = eventLine_;
        return false;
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
    int eventLine_ = 0;  // of the recurring event being walked
    QByteArray startZone_;  // the TZID of the start of the event being read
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

    // Cancelled, told between lines and between recurring events; the
    // line pass is the first nine tenths of the work, the events the rest.
    const auto cancelled = [&options] { return options.cancel && options.cancel->load(std::memory_order_relaxed); };
    const auto tell = [&options](qint64 done) {
        if (options.progress) options.progress->store(int(done), std::memory_order_relaxed);
    };
    IcsRead result;
    Reader reader(options, result);
    std::vector<QByteArray> stack{"VCALENDAR"};
    QByteArray event;  // the lines of the event being read that tell its days
    int eventLines = 0, fileLines = 0;
    ExtraDates extra;             // its RDATE and EXDATE values past each line's first
    bool eventDatesRead = true;   // each of those values a date
    std::vector<int> begins{0};  // the line of each open component's BEGIN
    std::vector<int> masterLines;
    for (int counted = 1; lines.Next(line); ++counted) {
        if ((counted & 0xFF) == 0) {
            if (cancelled()) return Status(IcsReadStatus::Cancelled);
            tell(900 * line.next / std::max<qsizetype>(1, bytes.size()));
        }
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
            QByteArray fitted;
            if (line.head.startsWith("RRULE")) {
                const auto interval = IntervalFitted(raw);
                if (!interval) return Broken(IcsProblem::IntervalTooLarge, line.number);
                fitted = *interval;
            }
            if (!AppendDateLine(event, fitted.isEmpty() ? raw : QByteArrayView(fitted), line.head, extra))
                eventDatesRead = false;
        }
    }
    if (!stack.empty()) return Broken(IcsProblem::Unclosed, begins.back());
    for (std::size_t i = 0; i < reader.Masters().size(); ++i) {
        if (cancelled()) return Status(IcsReadStatus::Cancelled);
        tell(900 + qint64(100) * qint64(i) / qint64(reader.Masters().size()));
        const Component parsed = ParseEvent(reader.Masters()[i]);
        if (!parsed || !reader.Master(parsed.get(), i, masterLines[i])) return Broken(IcsProblem::BadDates, masterLines[i]);
    }
    reader.Finish();
    tell(1000);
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
    case IcsReadStatus::Cancelled: return {IcsImportStatus::Cancelled, {}};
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
    case IcsProblem::IntervalTooLarge: return QStringLiteral("RRULEのINTERVALが大きすぎます（32767まで）");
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
    case IcsImportStatus::RecurrenceCut:
        result.problem = result.read.cutLine > 0 ? Wording::ICalendarRecurrenceCutAt(result.read.cutLine)
                                                 : Wording::ICalendarRecurrenceCut;
        break;
    case IcsImportStatus::Nothing:
        result.problem = Wording::NothingFromICalendar(result.read.eventsTimed, result.read.eventsCancelled,
                                                       result.read.eventsOutsideYears);
        break;
    case IcsImportStatus::TooMany: result.problem = Wording::TooManyToImport(); break;
    case IcsImportStatus::Cancelled: break;  // the user knows
    }
    return result;
}

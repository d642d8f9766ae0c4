/*
 * Checks a calendar module in three directions: days written out as iCalendar bytes, bytes read
 * back into days, and the result of a read turned into a list of dates. Written bytes are judged
 * by libical itself, both by parsing them and by comparing them with a tree built through its API.
 * For reading, Calendar and Event assemble small files around the lines under test, and ReadIcs's
 * days, counters and status are compared with a row of a table. Event's six fixed or given lines
 * and Calendar's three opening lines decide the line numbers that the refusal and cut tests
 * expect, so a line added to either helper shifts those numbers.
 */
#include "files/IcsCalendar.h"

#include "calendar/DateValue.h"
#include "support/ScratchFolder.h"

#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

DaySerial D(int y, int m, int d) { return EncodeDate(y, m, d); }

// Keeps the order and any repeats as given. The results are compared with ReadIcs's days as whole
// vectors, so the expected dates have to be listed in ascending order and once each.
std::vector<DaySerial> Days(std::initializer_list<CivilDate> dates)
{
    std::vector<DaySerial> days;
    for (const CivilDate& d : dates) days.push_back(EncodeDate(d.year, d.month, d.day));
    return days;
}

// One event as libical itself reads it back from the written bytes.
struct ReadBack {
    // The end is exclusive, as in iCalendar: a one-day event on the 3rd has start 3 and end 4.
    DaySerial start = 0, end = 0;
    bool allDay = false;
    std::string summary, uid;
    // Comparing member by member lets two whole vectors of events be compared at once, which also
    // pins the order of the events in the file.
    bool operator==(const ReadBack&) const = default;
};

// Freeing the root component frees the properties and child components in it, so the pointers
// taken from inside the tree below are borrowed and must not be freed or used after the root is
// gone.
struct CalendarFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// Takes year, month and day as they stand in the value, without converting from its zone.
DaySerial DayOf(icaltimetype t) { return EncodeDate(t.year, t.month, t.day); }

// Gives the events in file order. A parse that fails is recorded and gives an empty list, so the
// comparison in the calling test fails too instead of a null tree being walked. The guard is an
// EXPECT with a return because gtest's ASSERT macros work only in functions returning void.
std::vector<ReadBack> ReadBackEvents(const QByteArray& bytes, std::map<std::string, std::string>* calendarProps = nullptr)
{
    std::unique_ptr<icalcomponent, CalendarFree> calendar(icalparser_parse_string(bytes.constData()));
    EXPECT_TRUE(calendar);
    if (!calendar) return {};
    EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    // libical does not reject a bad line; it leaves an error property in the tree and goes on.
    // Counting those catches output that parses but is malformed in places.
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
    if (calendarProps) {
        // libical keeps the position of this walk inside the component, so nothing in the loop may
        // start another property walk on the same calendar. The text it returns is copied into a
        // std::string at once, since libical owns and reuses its buffers.
        for (icalproperty* p = icalcomponent_get_first_property(calendar.get(), ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(calendar.get(), ICAL_ANY_PROPERTY)) {
            const char* x = icalproperty_get_x_name(p);
            // Extension properties are filed under their own name, such as X-WR-CALNAME, and the
            // others under the standard name, such as VERSION. A name that occurs twice keeps its
            // last value.
            const std::string name = icalproperty_isa(p) == ICAL_X_PROPERTY && x ? x : icalproperty_get_property_name(p);
            (*calendarProps)[name] = icalproperty_isa(p) == ICAL_X_PROPERTY ? icalproperty_get_x(p)
                                                                             : icalvalue_as_ical_string(icalproperty_get_value(p));
        }
    }
    std::vector<ReadBack> events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(e);
        const icaltimetype end = icalcomponent_get_dtend(e);  // from DURATION when there is no DTEND
        // Each event needs a SUMMARY and a UID here: libical returns a null pointer for a missing
        // one, and a std::string cannot be built from that. The day counts as all-day only when
        // both ends are plain dates.
        events.push_back({DayOf(start), DayOf(end), start.is_date && end.is_date, icalcomponent_get_summary(e),
                          icalcomponent_get_uid(e)});
        // libical gives the null time when there is no DTSTAMP, so this checks that the property
        // was written.
        EXPECT_FALSE(icaltime_is_null_time(icalcomponent_get_dtstamp(e)));
    }
    return events;
}

// The time stamp is fixed, so the same days give the same bytes on each run. The byte-for-byte
// comparisons and the test looking for DTSTAMP:20261215T100000Z depend on it.
IcsCalendarHeader Header(const QString& title = QStringLiteral("会社カレンダー"))
{
    return {title, QDateTime(QDate(2026, 12, 15), QTime(10, 0), QTimeZone::utc())};
}

// ---- Writing ----

struct WriteCase {
    // Becomes the last part of the gtest name, so it has to be unique within its table and made of
    // ASCII letters, digits and underscores. The same holds for the name in the other case tables
    // below.
    const char* name;
    std::vector<IcsDay> days;
};

class IcsWriteTest : public testing::TestWithParam<WriteCase> {};

// The events expected follow the input one for one, while the days expected from ReadIcs are
// merged. In the row with 13 February twice, three events are written and counted, but two days
// come back.
TEST_P(IcsWriteTest, LibicalReadsBackEveryDayWithItsReason)
{
    const WriteCase& c = GetParam();
    const QByteArray bytes = WriteIcs(c.days, Header()).bytes;
    std::vector<ReadBack> expected;
    for (const IcsDay& d : c.days)
        expected.push_back({d.day, d.day + 1, true, d.summary.toStdString(), IcsUid(d.day, d.reason).toStdString()});
    EXPECT_EQ(ReadBackEvents(bytes), expected);
    // The same file through this program's own reader gives the days back.
    std::vector<DaySerial> days;
    for (const IcsDay& d : c.days) days.push_back(d.day);
    // Input rows may name a day twice for different reasons, and unique removes only neighbours,
    // so the sort has to come first.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    const IcsRead read = ReadIcs(bytes, {});
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days, days);
    EXPECT_EQ(read.eventsRead, int(c.days.size()));
}

// The whole calendar as one libical tree, written at once: the file is
// those bytes exactly, however it is written, in pieces or whole.
QByteArray AsOneTree(const std::vector<IcsDay>& days, const IcsCalendarHeader& header)
{
    // The properties go in in the order WriteIcs puts them out, because the two results are
    // compared byte for byte. Adding a property or a component hands it to its parent, so the
    // smart pointer on the root is the only cleanup needed.
    std::unique_ptr<icalcomponent, CalendarFree> calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(IcsProductId().constData()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // An extension property is made from its value alone; the name has to be set in a second step.
    icalproperty* name = icalproperty_new_x(header.title.toUtf8().constData());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    // The trailing Z makes libical take the value as UTC and write it back with a Z. Converting to
    // UTC first keeps the instant right for a stamp held in another zone.
    icaltimetype stamp = icaltime_from_string(header.stamp.toUTC().toString("yyyyMMdd'T'HHmmss'Z'").toLatin1().constData());
    const auto date = [](DaySerial day) {
        // The null date, unlike the null time, is marked as a date without a time, and that mark
        // is what makes libical write VALUE=DATE.
        icaltimetype t = icaltime_null_date();
        const CivilDate d = DecodeDate(day);
        t.year = d.year, t.month = d.month, t.day = d.day;
        return t;
    };
    for (const IcsDay& day : days) {
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(event, icalproperty_new_uid(IcsUid(day.day, day.reason).constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(date(day.day)));
        // An end is the day after the event, and for LastIcsDay that would fall outside the days
        // the writer accepts. That one day gets a length instead: 24 * 3600 seconds, which libical
        // turns into a duration of one day.
        if (day.day < LastIcsDay)
            icalcomponent_add_property(event, icalproperty_new_dtend(date(day.day + 1)));
        else
            icalcomponent_add_property(event, icalproperty_new_duration(icaldurationtype_from_int(24 * 3600)));
        icalcomponent_add_property(event, icalproperty_new_summary(day.summary.toUtf8().constData()));
        // A transparent event does not make its day count as busy when calendar programs look for
        // free time.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    // The _r form returns a buffer that belongs to the caller, so it is copied and then released
    // with libical's own function, not with free or delete.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

// Compares three routes to the same file: WriteIcs in one go, IcsWriter in pieces joined again,
// and AsOneTree. Finish has to be called before the pieces are compared, as the end of the
// calendar cannot be written while days may still be added.
TEST_P(IcsWriteTest, WrittenInPiecesAsLibicalWritesTheWholeTree)
{
    const WriteCase& c = GetParam();
    const QByteArray expected = AsOneTree(c.days, Header());
    EXPECT_EQ(WriteIcs(c.days, Header()).bytes, expected);
    QByteArray pieces;
    std::vector<qsizetype> sizes;
    IcsWriter writer(Header(), [&](QByteArrayView piece) {
        pieces += piece;
        sizes.push_back(piece.size());
        return true;
    });
    for (const IcsDay& day : c.days) EXPECT_TRUE(writer.Add(day));
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(pieces, expected);
    // Pieces of 64 KiB and the event that filled them, and the rest.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The allowance of 1024 octets is for the event that takes a piece past 65,536, since
        // events are not split between pieces. The last piece has no lower bound, so a short
        // calendar may come as one small piece.
        EXPECT_LT(sizes[i], 64 * 1024 + 1024);
        if (i + 1 < sizes.size()) EXPECT_GE(sizes[i], 64 * 1024);
    }
    // A sink that fails is handed nothing more.
    int tries = 0;
    // The comma expression counts the call and then reports failure. The results of Add are
    // ignored on purpose below: the failure has to show in Finish, and the count has to stay at 1
    // even for the 900-day row, whose full output takes several calls.
    IcsWriter failing(Header(), [&](QByteArrayView) { return ++tries, false; });
    for (const IcsDay& day : c.days) failing.Add(day);
    EXPECT_FALSE(failing.Finish());
    EXPECT_EQ(tries, 1);
}

// Gives consecutive days from 1 January 2027, with every third one a holiday. The labels need not
// match the real calendar; two reasons are enough to vary the events, and different days keep the
// UIDs apart.
std::vector<IcsDay> ManyDays(int count)
{
    std::vector<IcsDay> days;
    for (int i = 0; i < count; ++i)
        days.push_back({D(2027, 1, 1) + i, i % 3 ? IcsDayReason::Weekday : IcsDayReason::Holiday,
                        i % 3 ? QStringLiteral("土曜日") : QStringLiteral("振替休日")});
    return days;
}

// These rows run through both tests of IcsWriteTest. An event of ManyDays takes about 180 octets,
// so 900 of them come to some 160,000, which is more than two pieces of 65,536 and leaves a
// shorter rest. The last row has the two ends of the writable range, and with LastIcsDay the event
// that has a duration in place of an end.
INSTANTIATE_TEST_SUITE_P(
    Rows, IcsWriteTest,
    testing::Values(
        WriteCase{"empty", {}},
        WriteCase{"holidays_and_listed",
                  {{D(2027, 1, 1), IcsDayReason::Holiday, QStringLiteral("元日")},
                   {D(2027, 1, 11), IcsDayReason::Holiday, QStringLiteral("成人の日")},
                   {D(2027, 4, 30), IcsDayReason::Listed, QStringLiteral("個別除外日")}}},
        WriteCase{"weekday_and_holiday_on_the_same_day",
                  {{D(2027, 2, 11), IcsDayReason::Holiday, QStringLiteral("建国記念の日")},
                   {D(2027, 2, 13), IcsDayReason::Weekday, QStringLiteral("土曜日")},
                   {D(2027, 2, 13), IcsDayReason::Listed, QStringLiteral("個別除外日")}}},
        WriteCase{"text_that_needs_escaping",
                  {{D(2026, 12, 31), IcsDayReason::Listed, QStringLiteral("年末休業; 大掃除, 午後\\半休")}}},
        WriteCase{"nine_hundred_days_in_several_pieces", ManyDays(900)},
        WriteCase{"first_and_last_days_libical_writes",
                  {{FirstIcsDay, IcsDayReason::Listed, QStringLiteral("個別除外日")},
                   {LastIcsDay, IcsDayReason::Listed, QStringLiteral("個別除外日")}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IcsWrite, CalendarCarriesVersionProductScaleAndTitle)
{
    std::map<std::string, std::string> props;
    // With no days there are no events, so only the calendar's properties matter. The comma,
    // semicolon and backslash have to survive escaping and parsing, while the line break in the
    // title comes back as a space.
    ReadBackEvents(WriteIcs({}, Header(QStringLiteral("本社, 大阪; 2027\n\\x"))).bytes, &props);
    EXPECT_EQ(props["VERSION"], "2.0");
    EXPECT_EQ(props["PRODID"], IcsProductId().toStdString());
    EXPECT_EQ(props["CALSCALE"], "GREGORIAN");
    EXPECT_EQ(props["X-WR-CALNAME"], "本社, 大阪; 2027 \\x");  // on one line
    EXPECT_TRUE(IcsProductId().startsWith("-//Zendaly//Zendaly "));
    EXPECT_TRUE(IcsProductId().endsWith("//JA"));
}

// The three days outside the writable range, in the years 1, 3001 and 9999, are skipped one by one
// and counted. They neither fail the write nor keep 1 January 2027 out of the file.
TEST(IcsWrite, DaysLibicalCannotWriteAreLeftOutAndCounted)
{
    const std::vector<IcsDay> days{{D(1, 1, 1), IcsDayReason::Listed, QStringLiteral("個別除外日")},
                                   {D(2027, 1, 1), IcsDayReason::Holiday, QStringLiteral("元日")},
                                   {D(3001, 1, 1), IcsDayReason::Listed, QStringLiteral("個別除外日")},
                                   {D(9999, 12, 31), IcsDayReason::Weekday, QStringLiteral("金曜日")}};
    const IcsWritten written = WriteIcs(days, Header());
    EXPECT_EQ(written.daysLeftOut, 3);
    const std::vector<ReadBack> events = ReadBackEvents(written.bytes);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].start, D(2027, 1, 1));
}

// Nothing but the day and the reason goes into the UID, so writing the same day again gives the
// same UID and calendar programs can recognise the event. The reason keeps two events on one day
// apart, and the year is padded to four digits: year 5 becomes 0005.
TEST(IcsWrite, UidIsTheDayAndTheReason)
{
    EXPECT_EQ(IcsUid(D(2026, 1, 1), IcsDayReason::Holiday), "20260101-holiday@zendaly");
    EXPECT_EQ(IcsUid(D(2027, 2, 13), IcsDayReason::Weekday), "20270213-weekday@zendaly");
    EXPECT_EQ(IcsUid(D(5, 6, 7), IcsDayReason::Listed), "00050607-listed@zendaly");
}

// The searched text includes the line breaks on both sides, so it matches whole lines. The end is
// 4 May for an event on 3 May because DTEND is exclusive.
TEST(IcsWrite, EventsAreAllDayWithValueDateAndCrLf)
{
    const QByteArray bytes = WriteIcs(std::vector<IcsDay>{{D(2027, 5, 3), IcsDayReason::Holiday, QStringLiteral("憲法記念日")}}, Header()).bytes;
    EXPECT_TRUE(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nDTSTART;VALUE=DATE:20270503\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nDTEND;VALUE=DATE:20270504\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nDTSTAMP:20261215T100000Z\r\n"));
    EXPECT_TRUE(bytes.endsWith("END:VCALENDAR\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));
}

// Long Japanese text folds at 75 octets without cutting a character in two,
// and unfolds to the text written.
TEST(IcsWrite, LongJapaneseTextFoldsOnCharacterBoundaries)
{
    // The lengths are UTF-16 units and sit around the first fold. Twenty units are one whole
    // pattern of 58 octets, or 66 with "SUMMARY:", and fit on a line; 24 units make 78 octets and
    // have to fold. The longer ones fold several times.
    for (int length : {20, 24, 25, 26, 60, 200}) {
        QString summary;
        const QString pattern = QStringLiteral("年末年始休業日（本社・大阪支社）𠮷野家");  // 𠮷 takes four octets
        while (summary.size() < length) summary += pattern;
        summary.truncate(length);
        // 𠮷 takes two UTF-16 units, and a cut between them would leave half a character that has
        // no UTF-8 form. Dropping that half keeps the input valid, whatever lengths are put in the
        // list.
        if (summary.back().isHighSurrogate()) summary.chop(1);
        const QByteArray bytes = WriteIcs(std::vector<IcsDay>{{D(2027, 12, 29), IcsDayReason::Listed, summary}},
                                          Header(summary)).bytes;
        for (const QByteArray& line : bytes.split('\n')) {
            // The limit of 75 octets leaves out the line break but includes the space that begins
            // a continuation line.
            const QByteArray content = line.endsWith('\r') ? line.chopped(1) : line;
            EXPECT_LE(content.size(), 75) << length;
            // Stateless makes an incomplete character at the end of a line an error instead of
            // something kept for the next call. The decoder does its work only when its result is
            // turned into a QString, so the cast is needed before hasError although the text is
            // dropped.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            (void)QString(decoder(content));
            EXPECT_FALSE(decoder.hasError()) << "a line cuts a character: " << content.toStdString();
        }
        QByteArray unfolded = bytes;
        // Unfolding takes out the line break and exactly one space. The raw text can then be
        // compared directly, since the pattern has no character that iCalendar escapes.
        unfolded.replace("\r\n ", "");
        EXPECT_TRUE(unfolded.contains("\r\nSUMMARY:" + summary.toUtf8() + "\r\n")) << length;
        EXPECT_EQ(ReadBackEvents(bytes).at(0).summary, summary.toStdString());
    }
}

// ---- Reading ----

QByteArray Calendar(const QByteArray& body)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + body + "END:VCALENDAR\r\n";
    return text;
}

QByteArray Event(const QByteArray& lines, const QByteArray& uid = "e@test")
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    IcsReadOptions options;
    std::vector<DaySerial> days;
    // These count events, not days or occurrences: a yearly rule that gives three days still
    // counts once as read and once as expanded. In the rows of this table, read and skipped add up
    // to the number of VEVENTs in the file.
    int read, skipped, expanded;
};

// Both years are included. With timed left false, events that have a time of day are skipped and
// counted; with true, they give the day they start on.
IcsReadOptions Years(int first, int last, bool timed = false)
{
    IcsReadOptions o;
    o.firstYear = first;
    o.lastYear = last;
    o.timedEventStartDays = timed;
    return o;
}

class IcsReadTest : public testing::TestWithParam<ReadCase> {};

// The last check matters for the rows with rules: a list cut short at a step limit could otherwise
// pass as complete.
TEST_P(IcsReadTest, GivesTheDaysAndCountsTheEvents)
{
    const ReadCase& c = GetParam();
    const IcsRead read = ReadIcs(c.bytes, c.options);
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days, c.days);
    EXPECT_EQ(read.eventsRead, c.read);
    EXPECT_EQ(read.eventsSkipped, c.skipped);
    EXPECT_EQ(read.eventsExpanded, c.expanded);
    EXPECT_FALSE(read.expansionCut);
}

// The zone's definition goes ahead of the events that name it. Both offsets are +0900, so there is
// no change of clock to account for.
const QByteArray TokyoZone =
    "BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0900\r\n"
    "TZOFFSETTO:+0900\r\nTZNAME:JST\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

// In moved_and_cancelled_instances the series gives 5 January, February and March; one event moves
// February's to the 8th and another cancels March's. The series and the moved event are read, the
// cancelled one is skipped, and only the series is expanded. In the fortnightly event, 7 December
// 2026 leads to 4 and 18 January and 1 February 2027, so the two-week rhythm must hold across the
// start of the years asked for. The byte order mark stands in a literal of its own because \xBF
// followed by "be" would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Rows, IcsReadTest,
    testing::Values(
        ReadCase{"all_day", Calendar(Event("DTSTART;VALUE=DATE:20270503\r\nDTEND;VALUE=DATE:20270504\r\n")), {},
                 Days({{2027, 5, 3}}), 1, 0, 0},
        ReadCase{"all_day_without_end", Calendar(Event("DTSTART;VALUE=DATE:20270503\r\n")), {}, Days({{2027, 5, 3}}), 1, 0, 0},
        ReadCase{"multi_day_end_exclusive",
                 Calendar(Event("DTSTART;VALUE=DATE:20271229\r\nDTEND;VALUE=DATE:20280104\r\nSUMMARY:年末年始\r\n")), {},
                 Days({{2027, 12, 29}, {2027, 12, 30}, {2027, 12, 31}, {2028, 1, 1}, {2028, 1, 2}, {2028, 1, 3}}), 1, 0, 0},
        ReadCase{"multi_day_by_duration", Calendar(Event("DTSTART;VALUE=DATE:20270811\r\nDURATION:P3D\r\n")), {},
                 Days({{2027, 8, 11}, {2027, 8, 12}, {2027, 8, 13}}), 1, 0, 0},
        ReadCase{"two_events_on_one_day_give_it_once",
                 Calendar(Event("DTSTART;VALUE=DATE:20270503\r\n", "a") + Event("DTSTART;VALUE=DATE:20270503\r\n", "b")), {},
                 Days({{2027, 5, 3}}), 2, 0, 0},
        ReadCase{"yearly_over_the_years_asked",
                 Calendar(Event("DTSTART;VALUE=DATE:20150619\r\nDTEND;VALUE=DATE:20150620\r\nRRULE:FREQ=YEARLY\r\n"
                                "SUMMARY:創立記念日\r\n")),
                 Years(2026, 2028), Days({{2026, 6, 19}, {2027, 6, 19}, {2028, 6, 19}}), 1, 0, 1},
        ReadCase{"every_other_year_and_week_after_the_jump_to_the_years",
                 Calendar(Event("DTSTART;VALUE=DATE:20150619\r\nRRULE:FREQ=YEARLY;INTERVAL=2\r\n", "y") +
                          Event("DTSTART;VALUE=DATE:20261207\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;UNTIL=20270201\r\n", "w")),
                 Years(2027, 2029), Days({{2027, 1, 4}, {2027, 1, 18}, {2027, 2, 1}, {2027, 6, 19}, {2029, 6, 19}}), 2, 0, 2},
        ReadCase{"monthly_second_saturday_with_exdate",
                 Calendar(Event("DTSTART;VALUE=DATE:20270109\r\nRRULE:FREQ=MONTHLY;BYDAY=2SA\r\n"
                                "EXDATE;VALUE=DATE:20270313,20270508\r\n")),
                 Years(2027, 2027),
                 Days({{2027, 1, 9}, {2027, 2, 13}, {2027, 4, 10}, {2027, 6, 12}, {2027, 7, 10}, {2027, 8, 14},
                       {2027, 9, 11}, {2027, 10, 9}, {2027, 11, 13}, {2027, 12, 11}}),
                 1, 0, 1},
        ReadCase{"weekly_with_count_and_rdate",
                 Calendar(Event("DTSTART;VALUE=DATE:20270104\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nRDATE;VALUE=DATE:20270301\r\n")),
                 Years(2027, 2027), Days({{2027, 1, 4}, {2027, 1, 11}, {2027, 1, 18}, {2027, 3, 1}}), 1, 0, 1},
        ReadCase{"yearly_multi_day",
                 Calendar(Event("DTSTART;VALUE=DATE:20200813\r\nDTEND;VALUE=DATE:20200816\r\nRRULE:FREQ=YEARLY;UNTIL=20281231\r\n")),
                 Years(2027, 2099), Days({{2027, 8, 13}, {2027, 8, 14}, {2027, 8, 15}, {2028, 8, 13}, {2028, 8, 14}, {2028, 8, 15}}),
                 1, 0, 1},
        ReadCase{"moved_and_cancelled_instances",
                 Calendar(Event("DTSTART;VALUE=DATE:20270105\r\nRRULE:FREQ=MONTHLY;COUNT=3\r\n", "m") +
                          Event("RECURRENCE-ID;VALUE=DATE:20270205\r\nDTSTART;VALUE=DATE:20270208\r\n", "m") +
                          Event("RECURRENCE-ID;VALUE=DATE:20270305\r\nDTSTART;VALUE=DATE:20270305\r\nSTATUS:CANCELLED\r\n", "m")),
                 Years(2027, 2027), Days({{2027, 1, 5}, {2027, 2, 8}}), 2, 1, 1},
        ReadCase{"timed_events_skipped",
                 Calendar(TokyoZone + Event("DTSTART;TZID=Asia/Tokyo:20270510T090000\r\nDTEND;TZID=Asia/Tokyo:20270510T100000\r\n", "t") +
                          Event("DTSTART;VALUE=DATE:20270503\r\n")),
                 {}, Days({{2027, 5, 3}}), 1, 1, 0},
        ReadCase{"timed_events_give_their_start_day",
                 Calendar(TokyoZone +
                          Event("DTSTART;TZID=Asia/Tokyo:20270510T090000\r\nDTEND;TZID=Asia/Tokyo:20270512T100000\r\n", "t") +
                          Event("DTSTART:20270519T200000Z\r\n", "u") +  // 05:00 on the 20th in Tokyo
                          Event("DTSTART:20270525T083000\r\n", "f")),   // floating
                 Years(1, 9999, true), Days({{2027, 5, 10}, {2027, 5, 20}, {2027, 5, 25}}), 3, 0, 0},
        ReadCase{"timed_weekly_when_asked",
                 Calendar(Event("DTSTART:20270104T090000\r\nRRULE:FREQ=WEEKLY;UNTIL=20270125T090000\r\nEXDATE:20270111T090000\r\n")),
                 Years(2027, 2027, true), Days({{2027, 1, 4}, {2027, 1, 18}, {2027, 1, 25}}), 1, 0, 1},
        ReadCase{"other_components_and_alarms_ignored",
                 Calendar("BEGIN:VTODO\r\nUID:x\r\nDTSTART;VALUE=DATE:20270101\r\nEND:VTODO\r\n" +
                          Event("DTSTART;VALUE=DATE:20270503\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\n"
                                "DESCRIPTION:x\r\nEND:VALARM\r\n")),
                 {}, Days({{2027, 5, 3}}), 1, 0, 0},
        ReadCase{"folded_lines_lf_endings_bom_lower_case",
                 "\xEF\xBB\xBF" "begin:vcalendar\nVERSION:2.0\nBEGIN:VEV\n ENT\nUID:x\nDTSTART;VALUE=DATE:2027\n 0503\nSUMMARY:長い\n  名前\nEND:VEVENT\nEND:VCALENDAR\n",
                 {}, Days({{2027, 5, 3}}), 1, 0, 0},
        ReadCase{"many_lines_that_tell_no_days",
                 Calendar(Event("DTSTART;VALUE=DATE:20270503\r\n" + QByteArray("ATTENDEE;CN=A:mailto:a@example.com\r\n").repeated(50'000) +
                                "DESCRIPTION:" + QByteArray(100'000, 'x') + "\r\n")),
                 {}, Days({{2027, 5, 3}}), 1, 0, 0},
        ReadCase{"an_empty_calendar", Calendar(""), {}, {}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    QByteArray bytes;
    IcsReadStatus status;
    IcsProblem problem = IcsProblem::None;  // for a broken file, what and where
    // Counted from 1. It stays 0 for input refused as no calendar at all, where there is no place
    // to point to.
    int line = 0;
};

class IcsRefusedTest : public testing::TestWithParam<RefusedCase> {};

// A refused file gives no days, not even those read before the problem, and ImportIcs has to carry
// the refusal on as its own status. The conditional maps the two special statuses, and the rest of
// the table is Broken.
TEST_P(IcsRefusedTest, RefusesWithItsStatus)
{
    const IcsRead read = ReadIcs(GetParam().bytes, {});
    EXPECT_EQ(read.status, GetParam().status);
    EXPECT_EQ(read.problem, GetParam().problem);
    EXPECT_EQ(read.problemLine, GetParam().line);
    EXPECT_TRUE(read.days.empty());
    EXPECT_EQ(ImportIcs(read).status, GetParam().status == IcsReadStatus::NotICalendar ? IcsImportStatus::NotICalendar
                                      : GetParam().status == IcsReadStatus::TooLarge   ? IcsImportStatus::TooLarge
                                                                                        : IcsImportStatus::Broken);
    EXPECT_TRUE(ImportIcs(read).dates.empty());
}

// VCALENDAR and VEVENT are two levels already, so the deepest component here is at depth + 2. The
// event has a valid start, which leaves the nesting as the one thing to refuse.
QByteArray Nested(int depth)
{
    QByteArray open, close;
    for (int i = 0; i < depth; ++i) {
        open += "BEGIN:X-NEST\r\n";
        close += "END:X-NEST\r\n";
    }
    return Calendar(Event("DTSTART;VALUE=DATE:20270101\r\n" + open + close));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IcsRefusedTest,
    testing::Values(
        RefusedCase{"empty", "", IcsReadStatus::NotICalendar},
        RefusedCase{"date_list", "2027/01/01\r\n2027/01/02\r\n", IcsReadStatus::NotICalendar},
        RefusedCase{"vcard", "BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n", IcsReadStatus::NotICalendar},
        RefusedCase{"cut_short", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270101\r\n", IcsReadStatus::Broken, IcsProblem::Unclosed, 2},
        RefusedCase{"end_mismatch", Calendar("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270101\r\nEND:VTODO\r\n"), IcsReadStatus::Broken, IcsProblem::WrongEnd, 6},
        RefusedCase{"bad_start", Calendar(Event("DTSTART;VALUE=DATE:2027-13-45\r\n")), IcsReadStatus::Broken, IcsProblem::BadDates, 4},
        RefusedCase{"bad_rule", Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=SOMETIMES\r\n")), IcsReadStatus::Broken, IcsProblem::BadDates, 4},
        RefusedCase{"bad_exdate", Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY\r\nEXDATE:tomorrow\r\n")),
                    IcsReadStatus::Broken, IcsProblem::BadDates, 4},
        RefusedCase{"bad_later_exdate_value",
                    Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY\r\nEXDATE;VALUE=DATE:20270102,tomorrow\r\n")),
                    IcsReadStatus::Broken, IcsProblem::BadDates, 4},
        RefusedCase{"impossible_later_rdate_value",
                    Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRDATE;VALUE=DATE:20270102,20271345\r\n")),
                    IcsReadStatus::Broken, IcsProblem::BadDates, 4},
        RefusedCase{"daily_interval_past_libicals_short",
                    Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY;INTERVAL=65537\r\n")),
                    IcsReadStatus::Broken, IcsProblem::IntervalTooLarge, 8},
        RefusedCase{"invalid_utf8", Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nSUMMARY:\xE5\xB9\r\n")), IcsReadStatus::Broken, IcsProblem::NotText, 8},
        RefusedCase{"shift_jis", Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nSUMMARY:\x8B\x78\x93\xFA\r\n")), IcsReadStatus::Broken, IcsProblem::NotText, 8},
        RefusedCase{"nul_byte", Calendar(Event(QByteArray("DTSTART;VALUE=DATE:20270101\r\nSUMMARY:a\0b\r\n", 44))),
                    IcsReadStatus::Broken, IcsProblem::NotText, 8},
        RefusedCase{"nested_too_deep", Nested(DeepestIcsNesting - 1), IcsReadStatus::Broken, IcsProblem::TooDeep, 14},
        RefusedCase{"too_many_date_lines_in_an_event",
                    Calendar(Event("DTSTART;VALUE=DATE:20270101\r\n" + QByteArray("RDATE;VALUE=DATE:20270102\r\n").repeated(MostIcsDateLinesPerEvent))),
                    IcsReadStatus::Broken, IcsProblem::TooManyDateLines, 10006},
        RefusedCase{"text_after_the_calendar", Calendar("") + "junk\r\n", IcsReadStatus::Broken, IcsProblem::AfterCalendar, 5}),
    [](const auto& info) { return std::string(info.param.name); });
// Its own test: a row of the table above would build 16 MiB in every test
// process, whichever test it runs.
TEST(IcsRead, RefusesAFileOverTheLimit)
{
    // The body alone is as large as the limit, so Calendar's own lines take the file over it. The
    // body has no line break and would not be valid, so the status also shows that the size is
    // judged before the content.
    const IcsRead read = ReadIcs(Calendar(QByteArray(LargestIcsFile, 'X')), {});
    EXPECT_EQ(read.status, IcsReadStatus::TooLarge);
    EXPECT_TRUE(read.days.empty());
    EXPECT_EQ(ImportIcs(read).status, IcsImportStatus::TooLarge);
}

// A yearly event of several days that begins before the years asked for
// gives the days it reaches into them; the counts say what was skipped.
TEST(IcsRead, OccurrencesFromBeforeTheYearsReachIntoThem)
{
    const QByteArray calendar =
        Calendar(Event("DTSTART;VALUE=DATE:20201229\r\nDTEND;VALUE=DATE:20210104\r\nRRULE:FREQ=YEARLY\r\n", "n") +
                 Event("DTSTART;VALUE=DATE:20200101\r\nRRULE:FREQ=YEARLY;UNTIL=20221231\r\n", "old") +
                 Event("DTSTART;VALUE=DATE:20270301\r\nSTATUS:CANCELLED\r\n", "c") + Event("DTSTART:20270301T090000\r\n", "t"));
    const IcsRead read = ReadIcs(calendar, Years(2027, 2027));
    // The occurrence that starts on 29 December 2026 reaches 2027 with 1 to 3 January. It is then
    // given whole, including its days in 2026, and the one that starts in December 2027 likewise
    // runs on to 3 January 2028.
    EXPECT_EQ(read.days, Days({{2026, 12, 29}, {2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1}, {2027, 1, 2}, {2027, 1, 3},
                               {2027, 12, 29}, {2027, 12, 30}, {2027, 12, 31}, {2028, 1, 1}, {2028, 1, 2}, {2028, 1, 3}}));
    // The two read are the series "n" and "old". The latter ended in 2022, so it counts as read
    // and also as outside the years, but not as skipped. The two skipped are the cancelled event
    // and the timed one.
    EXPECT_EQ(read.eventsRead, 2);
    EXPECT_EQ(read.eventsOutsideYears, 1);
    EXPECT_EQ(read.eventsCancelled, 1);
    EXPECT_EQ(read.eventsTimed, 1);
    EXPECT_EQ(read.eventsSkipped, 2);
}

TEST(IcsRead, NestingUpToTheLimitIsRead)
{
    // One level less than the refused row nested_too_deep, so the two together pin the limit from
    // both sides.
    EXPECT_EQ(ReadIcs(Nested(DeepestIcsNesting - 2), {}).status, IcsReadStatus::Read);  // with VCALENDAR and VEVENT
}

// Rules that would run for ever end at the step limits and say so.
TEST(IcsRead, EndlessRecurrencesEndAndSaySo)
{
    // Each rule starts in year 1, and the years asked for lie more than 3.6 million daily
    // instances later. The count is larger than the days up to 9999, so it does not end the rule
    // before the range is reached.
    QByteArray many;
    for (int i = 0; i < 30; ++i)
        many += Event("DTSTART;VALUE=DATE:00010101\r\nRRULE:FREQ=DAILY;COUNT=100000000\r\n", "d" + QByteArray::number(i));
    const IcsRead read = ReadIcs(Calendar(many), Years(9990, 9999));
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    // Running out of steps does not make the file broken: the read succeeds and carries a flag.
    // ImportIcs turns that flag into a status of its own, so an incomplete list is not taken for a
    // full one.
    EXPECT_TRUE(read.expansionCut);
    EXPECT_EQ(ImportIcs(read).status, IcsImportStatus::RecurrenceCut);

    // A rule that never matches ends with libical's own last year.
    const IcsRead never = ReadIcs(Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30\r\n")),
                                  Years(2027, 9999));
    EXPECT_EQ(never.status, IcsReadStatus::Read);
    // DTSTART is an instance of its own even when the rule does not match it, so 1 January stays
    // although no 30 February exists. The expected days of many rows below begin with the start
    // for this reason.
    EXPECT_EQ(never.days, Days({{2027, 1, 1}}));

    // Rules by the second are never-matching like the others.
    const IcsRead secondly = ReadIcs(Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\r\n")),
                                     Years(2027, 9999));
    EXPECT_EQ(secondly.days, Days({{2027, 1, 1}}));
    EXPECT_EQ(secondly.rulesNeverMatching, 1);

    // And end at the steps, each second looked at a step.
    const IcsRead endless = ReadIcs(Calendar(Event("DTSTART:20270101T000000\r\nRRULE:FREQ=SECONDLY\r\n")), Years(2027, 2027, true));
    // A year has 31,536,000 seconds, each of them an instance within the years asked for, so the
    // step limit has to end this walk. The event has a time of day, which is why the timed option
    // is on.
    EXPECT_TRUE(endless.expansionCut);
    EXPECT_LE(endless.recurrenceSteps, IcsRecurrenceStepsPerEvent + 1);  // and the one day it gives
}

// Rules no day of any year passes are not walked at all; rules that do
// match, however rarely, still give their days.
struct RuleCase {
    const char* name;
    QByteArray start, rule;
    int firstYear, lastYear;
    std::vector<DaySerial> days;
    // Is 1 when the rule is recognised as impossible. A 0 does not promise further days: the
    // yearly rule with interval 65537 can match, but its next instance lies far beyond the years
    // asked for.
    int neverMatching;
};

class IcsRuleTest : public testing::TestWithParam<RuleCase> {};

// For an impossible rule the number of steps is checked as well as the days. The days alone would
// be the same if the reader had walked thousands of years and found nothing.
TEST_P(IcsRuleTest, NeverMatchingRulesAreNotWalked)
{
    const RuleCase& c = GetParam();
    const IcsRead read = ReadIcs(Calendar(Event("DTSTART;VALUE=DATE:" + c.start + "\r\nRRULE:" + c.rule + "\r\n")),
                                 Years(c.firstYear, c.lastYear));
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days, c.days);
    EXPECT_EQ(read.rulesNeverMatching, c.neverMatching);
    EXPECT_FALSE(read.expansionCut);
    if (c.neverMatching) {
        EXPECT_EQ(read.recurrenceSteps, 1);  // the start's own day
    }
}

// The 29ths of February from `first` to `last`.
std::vector<DaySerial> LeapDays(int first, int last)
{
    // Uses the Gregorian rule, so for 2000 to 2100 it gives 25 days: 2000 is a leap year and 2100
    // is not.
    std::vector<DaySerial> days;
    for (int year = first; year <= last; ++year)
        if (QDate::isLeapYear(year)) days.push_back(EncodeDate(year, 2, 29));
    return days;
}

// Several rows are impossible only through their interval. From 2025 in steps of four the years
// stay odd, and twelve months after January is January again. A fifth Monday falls on the 29th at
// the earliest, so days 1 to 28 exclude it. In steps of 100 from 1900, only 2000 and 2400 are leap
// years within the range. An interval of 65537 held in 16 bits would become 1 and give each year,
// where just the start is right.
INSTANTIATE_TEST_SUITE_P(
    Rows, IcsRuleTest,
    testing::Values(
        RuleCase{"february_30th", "20270101", "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", 2027, 9999, Days({{2027, 1, 1}}), 1},
        RuleCase{"april_31st_yearly", "20270101", "FREQ=YEARLY;BYMONTH=4,6;BYMONTHDAY=31", 2027, 2030, Days({{2027, 1, 1}}), 1},
        RuleCase{"day_60_in_january", "20270101", "FREQ=DAILY;BYYEARDAY=60;BYMONTH=1", 2027, 2030, Days({{2027, 1, 1}}), 1},
        RuleCase{"february_from_a_30th", "20270130", "FREQ=YEARLY;BYMONTH=2", 2027, 2030, Days({{2027, 1, 30}}), 1},
        RuleCase{"every_seventh_day_on_another_weekday", "20270104", "FREQ=DAILY;INTERVAL=7;BYDAY=TU", 2027, 2030,
                 Days({{2027, 1, 4}}), 1},
        RuleCase{"every_twelfth_month_never_february", "20270115", "FREQ=MONTHLY;INTERVAL=12;BYMONTH=2", 2027, 2030,
                 Days({{2027, 1, 15}}), 1},
        RuleCase{"leap_day_every_fourth_common_year", "20250101", "FREQ=YEARLY;INTERVAL=4;BYMONTH=2;BYMONTHDAY=29", 2025, 2040,
                 Days({{2025, 1, 1}}), 1},
        RuleCase{"fifth_monday_before_the_29th", "20270101",
                 "FREQ=MONTHLY;BYDAY=5MO;BYMONTHDAY=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28",
                 2027, 2030, Days({{2027, 1, 1}}), 1},
        RuleCase{"fifth_tuesday_from_the_end", "20270101", "FREQ=MONTHLY;BYDAY=-5TU", 2027, 2027,
                 Days({{2027, 1, 1}, {2027, 3, 2}, {2027, 6, 1}, {2027, 8, 3}, {2027, 11, 2}}), 0},
        RuleCase{"leap_day_every_fourth_year_from_a_century", "19000101", "FREQ=YEARLY;INTERVAL=4;BYMONTH=2;BYMONTHDAY=29",
                 2000, 2100, LeapDays(2000, 2100), 0},
        RuleCase{"leap_day_every_hundredth_year_from_1900", "19000101", "FREQ=YEARLY;INTERVAL=100;BYMONTH=2;BYMONTHDAY=29",
                 1900, 2500, Days({{1900, 1, 1}, {2000, 2, 29}, {2400, 2, 29}}), 0},
        RuleCase{"yearly_interval_past_libicals_short", "20270101", "FREQ=YEARLY;INTERVAL=65537", 2027, 2126,
                 Days({{2027, 1, 1}}), 0},
        RuleCase{"leap_day_daily_over_a_century", "20000101", "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=29", 2000, 2100,
                 [] {
                     std::vector<DaySerial> days = LeapDays(2000, 2100);
                     // The start is not a leap day but still counts as an instance, and it comes
                     // before 29 February 2000 in the ascending list.
                     days.insert(days.begin(), EncodeDate(2000, 1, 1));
                     return days;
                 }(),
                 0},
        RuleCase{"every_february_day_counted_from_a_century_before", "19000201", "FREQ=DAILY;BYMONTH=2;COUNT=3000", 2000, 2002,
                 [] {
                     // The count of 3000 begins in 1900. The hundred Februaries up to 1999 use
                     // 2800 days and 24 leap days, together 2824, and the three years here add 29
                     // + 28 + 28 = 85. That makes 2909, still below 3000, so the rule reaches all
                     // of these days. A count begun at the year 2000 would give the same days, but
                     // one that ran out early would not.
                     std::vector<DaySerial> days;
                     for (int year = 2000; year <= 2002; ++year)
                         for (DaySerial day = EncodeDate(year, 2, 1); day < EncodeDate(year, 3, 1); ++day) days.push_back(day);
                     return days;
                 }(),
                 0},
        RuleCase{"leap_day_is_found", "20270101", "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=29", 2027, 2032,
                 Days({{2027, 1, 1}, {2028, 2, 29}, {2032, 2, 29}}), 0},
        RuleCase{"last_day_of_february", "20270101", "FREQ=MONTHLY;BYMONTH=2;BYMONTHDAY=-1", 2027, 2028,
                 Days({{2027, 1, 1}, {2027, 2, 28}, {2028, 2, 29}}), 0},
        RuleCase{"friday_the_13th", "20270101", "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13", 2027, 2027,
                 Days({{2027, 1, 1}, {2027, 8, 13}}), 0},
        RuleCase{"every_seventh_day_on_its_weekday", "20270104", "FREQ=DAILY;INTERVAL=7;BYDAY=MO;COUNT=3", 2027, 2027,
                 Days({{2027, 1, 4}, {2027, 1, 11}, {2027, 1, 18}}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// UNTIL is the last instance a rule may give, for dates and for times, by
// the day, the week and the month: what calendar programs write for a
// closure with an end date.
struct UntilCase {
    const char* name;
    QByteArray lines;
    std::vector<DaySerial> days;
};

class IcsUntilTest : public testing::TestWithParam<UntilCase> {};

TEST_P(IcsUntilTest, NoInstanceAfterUntil)
{
    // Timed events are switched on because several rows have a time of day. Rows with plain dates
    // are not affected by it.
    const IcsRead read = ReadIcs(Calendar(Event(GetParam().lines)), Years(2024, 2026, true));
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days, GetParam().days);
    EXPECT_FALSE(read.expansionCut);
}

// UNTIL is compared with the time of the instance and not just its day: midnight at the start of
// the 8th leaves out 09:00 on the 8th. In the row on two weekdays, the instances fall at 09:00 and
// 21:00 on Mondays and Wednesdays; those of Monday the 13th come before the end at midnight, and
// Wednesday the 15th is past it. Twenty-minute steps from 23:30 give 23:30, 23:50, 00:10 and
// 00:30, hence two days.
INSTANTIATE_TEST_SUITE_P(
    Rows, IcsUntilTest,
    testing::Values(
        UntilCase{"daily_year_end_closure", "DTSTART;VALUE=DATE:20241228\r\nRRULE:FREQ=DAILY;UNTIL=20250103\r\n",
                  Days({{2024, 12, 28}, {2024, 12, 29}, {2024, 12, 30}, {2024, 12, 31}, {2025, 1, 1}, {2025, 1, 2},
                        {2025, 1, 3}})},
        UntilCase{"weekly_until_the_day_before_an_instance",
                  "DTSTART;VALUE=DATE:20250106\r\nRRULE:FREQ=WEEKLY;UNTIL=20250119\r\n",
                  Days({{2025, 1, 6}, {2025, 1, 13}})},
        UntilCase{"monthly_until_the_day_before_an_instance",
                  "DTSTART;VALUE=DATE:20250115\r\nRRULE:FREQ=MONTHLY;UNTIL=20250414\r\n",
                  Days({{2025, 1, 15}, {2025, 2, 15}, {2025, 3, 15}})},
        UntilCase{"monthly_until_an_instance", "DTSTART;VALUE=DATE:20250115\r\nRRULE:FREQ=MONTHLY;UNTIL=20250315\r\n",
                  Days({{2025, 1, 15}, {2025, 2, 15}, {2025, 3, 15}})},
        UntilCase{"floating_time_until_midnight",
                  "DTSTART:20250106T090000\r\nRRULE:FREQ=DAILY;UNTIL=20250108T000000\r\n",
                  Days({{2025, 1, 6}, {2025, 1, 7}})},
        UntilCase{"utc_time_until_an_instance",
                  "DTSTART:20250106T010000Z\r\nRRULE:FREQ=DAILY;UNTIL=20250108T010000Z\r\n",
                  Days({{2025, 1, 6}, {2025, 1, 7}, {2025, 1, 8}})},
        // Rules by the hour, minute and second give the days their instances fall on.
        UntilCase{"hourly_every_24_hours", "DTSTART:20250106T090000\r\nRRULE:FREQ=HOURLY;INTERVAL=24;COUNT=10\r\n",
                  Days({{2025, 1, 6}, {2025, 1, 7}, {2025, 1, 8}, {2025, 1, 9}, {2025, 1, 10}, {2025, 1, 11}, {2025, 1, 12},
                        {2025, 1, 13}, {2025, 1, 14}, {2025, 1, 15}})},
        UntilCase{"minutely_over_midnight", "DTSTART:20250106T233000\r\nRRULE:FREQ=MINUTELY;INTERVAL=20;COUNT=4\r\n",
                  Days({{2025, 1, 6}, {2025, 1, 7}})},
        UntilCase{"hourly_on_two_weekdays",
                  "DTSTART:20250106T090000\r\nRRULE:FREQ=HOURLY;INTERVAL=12;BYDAY=MO,WE;UNTIL=20250114T000000\r\n",
                  Days({{2025, 1, 6}, {2025, 1, 8}, {2025, 1, 13}})},
        UntilCase{"secondly_for_a_day_and_a_half",
                  "DTSTART:20250106T000000\r\nRRULE:FREQ=SECONDLY;INTERVAL=10;UNTIL=20250107T120000\r\n",
                  Days({{2025, 1, 6}, {2025, 1, 7}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Every time goes to the caller's zone before its day is taken, whatever
// zone it was written in; events that cover whole days in their own zone
// are all-day days.
struct ZoneCase {
    const char* name;
    QByteArray events;
    // Whether timed events give their start day. The rows with false show that an event from
    // midnight to midnight passes as all-day without this option.
    bool timed;
    std::vector<DaySerial> days;
};

class IcsZoneTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(IcsZoneTest, DaysWhereTheCallerLives)
{
    IcsReadOptions options = Years(2027, 2028, GetParam().timed);
    // Set explicitly so that the expected days do not depend on the default zone or on the machine
    // that runs the test.
    options.localZone = QTimeZone("Asia/Tokyo");
    const IcsRead read = ReadIcs(Calendar(GetParam().events), options);
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days, GetParam().days);
}

// The series in New York starts at 20:00 on the 4th, 5th and 6th, which is the 5th, 6th and 7th in
// Tokyo. The RECURRENCE-ID names the middle one as an instant in UTC, so matching has to compare
// instants and not local text; moved to the 10th, it falls on the 11th in Tokyo. Whole days in New
// York stay 3 to 5 May and are not shifted. UNTIL=20280210T150000Z is midnight on 11 February 2028
// in Tokyo, so that last instance is still in.
INSTANTIATE_TEST_SUITE_P(
    Rows, IcsZoneTest,
    testing::Values(
        // 20:00 on the 5th in UTC and in New York are both the 6th in Tokyo.
        ZoneCase{"utc_and_new_york_evenings",
                 Event("DTSTART:20270105T200000Z\r\n", "u") + Event("DTSTART;TZID=America/New_York:20270105T200000\r\n", "n"),
                 true, Days({{2027, 1, 6}})},
        ZoneCase{"windows_zone_name", Event("DTSTART;TZID=Eastern Standard Time:20270105T200000\r\n"), true,
                 Days({{2027, 1, 6}})},
        // The second instance (the 5th in New York, 01:00 UTC on the 6th) moved to the 10th.
        ZoneCase{"instance_moved_by_a_recurrence_id_in_utc",
                 Event("DTSTART;TZID=America/New_York:20270104T200000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n", "s") +
                     Event("RECURRENCE-ID:20270106T010000Z\r\nDTSTART;TZID=America/New_York:20270110T200000\r\n", "s"),
                 true, Days({{2027, 1, 5}, {2027, 1, 7}, {2027, 1, 11}})},
        ZoneCase{"midnight_to_midnight_in_its_zone",
                 Event("DTSTART;TZID=Asia/Tokyo:20270101T000000\r\nDTEND;TZID=Asia/Tokyo:20270102T000000\r\n", "a") +
                     Event("DTSTART;TZID=America/New_York:20270503T000000\r\nDTEND;TZID=America/New_York:20270506T000000\r\n", "b"),
                 false, Days({{2027, 1, 1}, {2027, 5, 3}, {2027, 5, 4}, {2027, 5, 5}})},
        ZoneCase{"yearly_midnight_to_midnight",
                 Event("DTSTART;TZID=Asia/Tokyo:20270211T000000\r\nDTEND;TZID=Asia/Tokyo:20270212T000000\r\n"
                       "RRULE:FREQ=YEARLY;UNTIL=20280210T150000Z\r\n"),
                 false, Days({{2027, 2, 11}, {2028, 2, 11}})},
        ZoneCase{"outlook_all_day", Event("DTSTART;TZID=Tokyo Standard Time:20270503T000000\r\nX-MICROSOFT-CDO-ALLDAYEVENT:TRUE\r\n"),
                 false, Days({{2027, 5, 3}})},
        ZoneCase{"a_morning_stays_timed", Event("DTSTART;TZID=Asia/Tokyo:20270101T000000\r\nDTEND;TZID=Asia/Tokyo:20270101T090000\r\n"),
                 false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Hostile files: each gives the right days, and the work stays bounded by
// the file's size and the years asked for.
QByteArray IcsDateOf(DaySerial day)
{
    const CivilDate d = DecodeDate(day);
    // Packs the date into one number, 2027-05-03 into 20270503, and pads to eight digits because
    // years below 1000 give fewer.
    return QByteArray::number(d.year * 10000 + d.month * 100 + d.day).rightJustified(8, '0');
}

TEST(IcsHostile, AThousandNeverMatchingRulesAreNotWalked)
{
    QByteArray events;
    // The events share one start, so a thousand of them leave a single day while the counters
    // still show each event.
    for (int i = 0; i < 1000; ++i)
        events += Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30\r\n", QByteArray::number(i));
    const IcsRead read = ReadIcs(Calendar(events), Years(2026, 2030));
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days, Days({{2027, 1, 1}}));
    EXPECT_EQ(read.eventsExpanded, 1000);
    EXPECT_EQ(read.rulesNeverMatching, 1000);
    EXPECT_EQ(read.recurrenceSteps, 1000);  // each event's start day, nothing walked
    EXPECT_FALSE(read.expansionCut);
}

// A series that ends by its count costs its instances, however long the
// period after it.
TEST(IcsHostile, ShortCountedSeriesCostTheirInstances)
{
    QByteArray events;
    std::vector<DaySerial> expected;
    for (int i = 0; i < 30; ++i) {
        // Starts 30 days apart keep the three-day runs from touching, so the expected days come
        // out ascending and without repeats. The last run is in May 2029, well inside the years
        // asked for.
        const DaySerial first = D(2027, 1, 4) + 30 * i;
        events += Event("DTSTART;VALUE=DATE:" + IcsDateOf(first) + "\r\nRRULE:FREQ=DAILY;COUNT=3\r\n", QByteArray::number(i));
        expected.insert(expected.end(), {first, first + 1, first + 2});
    }
    const IcsRead read = ReadIcs(Calendar(events), Years(2027, 2036));
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_FALSE(read.expansionCut);
    EXPECT_EQ(read.days, expected);
    // Two steps for each of the 90 instances, 180 in all. Walking a single series to the end of
    // 2036 would already take more than 3,500 days.
    EXPECT_LE(read.recurrenceSteps, 30 * 3 * 2);
}

// Rare days over a century, many times over: read, in work bounded by the
// days they give.
TEST(IcsHostile, AHundredLeapMondayRulesOverACentury)
{
    QByteArray events;
    for (int i = 0; i < 100; ++i)
        events += Event("DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO\r\n",
                        QByteArray::number(i));
    const IcsRead mondays = ReadIcs(Calendar(events), Years(2000, 2100));
    EXPECT_EQ(mondays.status, IcsReadStatus::Read);
    EXPECT_FALSE(mondays.expansionCut);
    // The weekday of 29 February repeats every 28 years while no common century year lies between,
    // which gives 2016, 2044 and 2072. The next step would be 2100, which has no leap day.
    EXPECT_EQ(mondays.days, Days({{2000, 1, 1}, {2016, 2, 29}, {2044, 2, 29}, {2072, 2, 29}}));
}

TEST(IcsHostile, AFifteenMegabyteLineIsRead)
{
    // Makes one UID line of 15 million octets, just below the file limit of 16 MiB, so the length
    // of a single line is tested and not the size of the file.
    const QByteArray uid(15 * 1000 * 1000, 'u');
    const IcsRead read = ReadIcs(Calendar(Event("DTSTART;VALUE=DATE:20270503\r\n", uid)), {});
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days, Days({{2027, 5, 3}}));
}

// Every value of one EXDATE or RDATE counts, not libical's first 500.
TEST(IcsHostile, EveryValueOfALongExdateCounts)
{
    // A million days excluded from a daily rule: all of 2028 on, then all of
    // 2027 but two days, last on the line.
    QByteArray exdate = "EXDATE;VALUE=DATE:";
    const DaySerial from = D(2028, 1, 1);
    // The dates from 2028 on come first on purpose: a reader that stopped after the first few
    // hundred values would miss all of those in 2027. The 363 taken off here are the days of 2027
    // added below, 365 less the two kept, so the line holds exactly a million values.
    for (int i = 0; i < 1'000'000 - 363; ++i) exdate += IcsDateOf(from + i) + ',';
    for (DaySerial day = D(2027, 1, 1); day <= D(2027, 12, 31); ++day)
        if (day != D(2027, 5, 3) && day != D(2027, 12, 31)) exdate += IcsDateOf(day) + ',';
    // Removes the last comma, which would otherwise leave an empty value at the end of the list.
    exdate.chop(1);
    const IcsRead read =
        ReadIcs(Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY\r\n" + exdate + "\r\n")), Years(2027, 2028));
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days, Days({{2027, 5, 3}, {2027, 12, 31}}));
    EXPECT_FALSE(read.expansionCut);
    // The two years have 365 + 366 = 731 days. The bound follows the range and not the million
    // values on the line.
    EXPECT_LE(read.recurrenceSteps, 2 * 732);  // the rule's days of the two years, and the days kept
}

TEST(IcsHostile, SixHundredRdatesOnOneLineAllCount)
{
    QByteArray rdate = "RDATE;VALUE=DATE:";
    std::vector<DaySerial> expected;
    for (int i = 0; i < 600; ++i) {
        // Every second day, so the values go from 1 January 2027 to an offset of 1198 days, in
        // April 2030. That is still within the years asked for.
        expected.push_back(D(2027, 1, 1) + 2 * i);
        rdate += IcsDateOf(expected.back()) + (i < 599 ? "," : "");
    }
    // Folded as calendar programs write long lines.
    QByteArray folded;
    // Slices of 74 octets, with the space that starts a continuation line, make lines of 75. The
    // first slice gets no break before it.
    for (qsizetype at = 0; at < rdate.size(); at += 74) folded += (at ? "\r\n " : "") + rdate.mid(at, 74);
    const IcsRead read = ReadIcs(Calendar(Event("DTSTART;VALUE=DATE:20270101\r\n" + folded + "\r\n")), Years(2027, 2030));
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days, expected);
    // And as many taken out of a daily rule.
    const QByteArray exdate = "EXDATE" + rdate.mid(5);
    const IcsRead excluded =
        ReadIcs(Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY;COUNT=1200\r\n" + exdate + "\r\n")), Years(2027, 2030));
    std::vector<DaySerial> odd;
    // COUNT applies before EXDATE takes anything out. The rule gives offsets 0 to 1199 from 1
    // January, and the 600 even ones are excluded, the start among them, so the 600 odd ones
    // remain.
    for (int i = 0; i < 600; ++i) odd.push_back(D(2027, 1, 2) + 2 * i);
    EXPECT_EQ(excluded.days, odd);
}

TEST(IcsHostile, PlainEventsDoNotSpendTheRecurrenceSteps)
{
    QByteArray events;
    // Spreads the events over 300 different days, which keeps the result below the import's limit
    // of 1000 dates although there are 100,001 events.
    for (int i = 0; i < 100'001; ++i)
        events += Event("DTSTART;VALUE=DATE:" + IcsDateOf(D(2027, 1, 1) + i % 300) + "\r\n", QByteArray::number(i));
    const IcsRead read = ReadIcs(Calendar(events), Years(2027, 2027));
    EXPECT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.days.size(), 300u);
    EXPECT_EQ(read.days.front(), D(2027, 1, 1));
    EXPECT_EQ(read.eventsRead, 100'001);
    EXPECT_EQ(read.recurrenceSteps, 0);
    EXPECT_EQ(ImportIcs(read).status, IcsImportStatus::Imported);
    // Long ones too: a year-long event a thousand times still gives its days once.
    QByteArray long_;
    // These events cover 365,000 days when added up but 365 different ones, since the end on 1
    // January 2028 is exclusive. The flag for too many days has to go by the different days.
    for (int i = 0; i < 1000; ++i)
        long_ += Event("DTSTART;VALUE=DATE:20270101\r\nDTEND;VALUE=DATE:20280101\r\n", QByteArray::number(i));
    const IcsRead year = ReadIcs(Calendar(long_), {});
    EXPECT_EQ(year.days.size(), 365u);
    EXPECT_FALSE(year.tooManyDays);
}

// Rules that match rarely, a thousand events of each: the right days, and
// the work bounded by the steps (libical's walk between two instances
// counted) whatever the rule. Those the years asked for hold no day of are
// not walked at all; those that would take more than the steps are cut
// short and name the event.
struct RareRuleCase {
    const char* name;
    QByteArray start, rule;
    int firstYear, lastYear;
    std::vector<DaySerial> days;
    int mostSteps;  // for the thousand events
    // When set, the row's days are not compared, so they are left empty there.
    bool cut;
};

class IcsRareRuleTest : public testing::TestWithParam<RareRuleCase> {};

TEST_P(IcsRareRuleTest, AThousandAreReadInBoundedWork)
{
    const RareRuleCase& c = GetParam();
    QByteArray events;
    for (int i = 0; i < 1000; ++i)
        events += Event("DTSTART;VALUE=DATE:" + c.start + "\r\nRRULE:" + c.rule + "\r\n", QByteArray::number(i));
    const IcsRead read = ReadIcs(Calendar(events), Years(c.firstYear, c.lastYear));
    ASSERT_EQ(read.status, IcsReadStatus::Read);
    EXPECT_EQ(read.expansionCut, c.cut);
    // A bound and not an exact number, so the walk may become cheaper without the test changing.
    EXPECT_LE(read.recurrenceSteps, c.mostSteps);
    if (c.cut) {
        // The BEGIN of an event: the first on line 4, six lines to each.
        EXPECT_GE(read.cutLine, 4);
        EXPECT_EQ((read.cutLine - 4) % 6, 0);
        EXPECT_EQ(ImportIcs(read).status, IcsImportStatus::RecurrenceCut);
    } else {
        EXPECT_EQ(read.days, c.days);
        EXPECT_EQ(read.eventsExpanded, 1000);
    }
}

// Where the years begin in 2043 the start in 2027 is outside them, so 29 February 2044 stands
// alone. February has a fifth Monday only when its 29th is one, so that rule finds the same day,
// while no month has a sixth. 28 December 2026 is the Monday of week 53. The row of 34 years asks
// for about 12,400 days of walking per event, too much for a thousand events in one file. In the
// last row the years lie past libical's own last year, which has to show as a cut and not as an
// empty result.
INSTANTIATE_TEST_SUITE_P(
    Rows, IcsRareRuleTest,
    testing::Values(
        // 29 February on a Monday: 2044, then 2072.
        RareRuleCase{"leap_monday_daily_none_in_the_years", "20270101", "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO", 2027, 2028,
                     Days({{2027, 1, 1}}), 1000, false},
        RareRuleCase{"leap_monday_daily_once_in_the_years", "20270101", "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO", 2043, 2045,
                     Days({{2044, 2, 29}}), 1000 * 2, false},
        RareRuleCase{"leap_monday_yearly", "20270101", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO", 2043, 2045,
                     Days({{2044, 2, 29}}), 1000 * 20, false},
        RareRuleCase{"fifth_monday_of_february", "20270101", "FREQ=MONTHLY;BYMONTH=2;BYDAY=MO;BYSETPOS=5", 2043, 2045,
                     Days({{2044, 2, 29}}), 1000 * 30, false},
        RareRuleCase{"monday_of_week_53", "20200101", "FREQ=YEARLY;BYWEEKNO=53;BYDAY=MO", 2026, 2027,
                     Days({{2026, 12, 28}}), 1000 * 40, false},
        RareRuleCase{"sixth_monday_of_a_month", "20270101", "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=6", 2027, 2028,
                     Days({{2027, 1, 1}}), 1000, false},
        RareRuleCase{"new_year_daily_for_34_years", "20270101", "FREQ=DAILY;BYMONTH=1;BYMONTHDAY=1", 2027, 2060, {},
                     IcsRecurrenceStepsPerFile, true},
        RareRuleCase{"past_libicals_last_year", "20270101", "FREQ=YEARLY", 2590, 2600, {}, 1000, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Into the list of dates: the import's 1000-date limit ----

QByteArray DailyEvents(int count)
{
    // One plain event for each consecutive day from 1 January 2000, so the number of events is
    // also the number of different days. From that year on the packed date has eight digits and
    // needs no padding.
    QByteArray events;
    for (int i = 0; i < count; ++i) {
        const CivilDate d = DecodeDate(D(2000, 1, 1) + i);
        events += Event("DTSTART;VALUE=DATE:" + QByteArray::number(d.year * 10000 + d.month * 100 + d.day) + "\r\n",
                        QByteArray::number(i));
    }
    return Calendar(events);
}

struct LimitCase {
    const char* name;
    QByteArray bytes;
    IcsImportStatus status;
    // Is 0 when there are too many: the import then gives no dates at all, not the first thousand.
    std::size_t dates;
};

class IcsImportTest : public testing::TestWithParam<LimitCase> {};

TEST_P(IcsImportTest, KeepsTheDateListLimit)
{
    // The widest range of years, so that the limit on dates decides the result and not the years.
    const IcsImport import = ImportIcs(ReadIcs(GetParam().bytes, Years(1, 9999)));
    EXPECT_EQ(import.status, GetParam().status);
    EXPECT_EQ(import.dates.size(), GetParam().dates);
    // Strictly smaller means ascending and without repeats. Starting at 1 leaves lists of no or
    // one date with nothing to compare.
    for (std::size_t i = 1; i < import.dates.size(); ++i) EXPECT_LT(import.dates[i - 1], import.dates[i]);
}

// The limit is tested at 999, 1000 and 1001, so 1000 is the last number accepted. The other rows
// reach it by one rule and pass it by one event spanning about 8,000 years. Timed events give no
// days here because Years leaves that option off, so the import reports Nothing, as it does for an
// empty calendar.
INSTANTIATE_TEST_SUITE_P(
    Rows, IcsImportTest,
    testing::Values(LimitCase{"999_days", DailyEvents(999), IcsImportStatus::Imported, 999},
                    LimitCase{"1000_days", DailyEvents(1000), IcsImportStatus::Imported, 1000},
                    LimitCase{"1001_days", DailyEvents(1001), IcsImportStatus::TooMany, 0},
                    LimitCase{"999_days_by_one_rule",
                              Calendar(Event("DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=DAILY;COUNT=999\r\n")),
                              IcsImportStatus::Imported, 999},
                    LimitCase{"1001_days_by_one_long_event",
                              Calendar(Event("DTSTART;VALUE=DATE:20000101\r\nDTEND;VALUE=DATE:99991231\r\n")),
                              IcsImportStatus::TooMany, 0},
                    LimitCase{"no_days", Calendar(""), IcsImportStatus::Nothing, 0},
                    LimitCase{"only_timed_events", Calendar(Event("DTSTART:20270101T090000Z\r\n")), IcsImportStatus::Nothing, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class IcsReadFileTest : public ScratchFolderTest {};

TEST_F(IcsReadFileTest, ReadsAFileAndReportsAMissingOne)
{
    // The file name is Japanese, so the path also has to survive outside ASCII.
    const QString path = Write(QStringLiteral("会社.ics"), Calendar(Event("DTSTART;VALUE=DATE:20270503\r\n")));
    const IcsFileRead read = ReadIcsFile(path, {});
    // ASSERT ends the test here, because the next line reads through this value and needs it to be
    // there.
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.read->days, Days({{2027, 5, 3}}));
    const IcsFileRead missing = ReadIcsFile(Path(QStringLiteral("none.ics")), {});
    // A file that cannot be opened is told apart from one with bad content: there is no result at
    // all, and the reason is in the error text.
    EXPECT_FALSE(missing.read);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST(IcsFileName, KnowsTheCalendarExtensions)
{
    // Only the ending of the last path part counts, in upper or lower case. A folder called
    // "x.ics" does not make "y.txt" a calendar, and "ics" without a dot is a name and not an
    // extension.
    for (const char* name : {"a.ics", "B.ICS", "dir.x/c.ical", "d.ifb"}) EXPECT_TRUE(IsIcsFileName(QString::fromUtf8(name))) << name;
    for (const char* name : {"a.csv", "ics", "x.ics/y.txt", "a.icsx"}) EXPECT_FALSE(IsIcsFileName(QString::fromUtf8(name))) << name;
}

}  // namespace

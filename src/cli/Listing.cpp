/*
 * Writes day listings as lines of UTF-8 text through a fixed buffer. The line writers reserve room
 * for a whole line, fill it through a raw pointer and commit the new end; a reservation that does
 * not fit flushes the buffer first. The public functions differ in where their days come from: a
 * holiday table, a rule set or the breakdown of a count. Whoever owns the buffer has the last
 * lines written out when it is flushed or destroyed.
 */
#include "Listing.h"

#include "calendar/HolidayNames.h"
#include "calendar/HolidayTable.h"
#include "calendar/JapaneseEra.h"
#include "count/BreakdownText.h"
#include "count/DayBreakdown.h"
#include "settings/HolidayData.h"
#include "settings/Wording.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

void BufferedOutput::Append(QByteArrayView utf8)
{
    // Cut into pieces of at most 1024 bytes, the limit Room sets for one reservation: 2500 bytes
    // go in as 1024, 1024 and 452.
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
    // The stream's own pending text goes out first, or it would land behind these bytes, which
    // bypass the stream. Without a device the stream writes to a string, so the bytes are decoded
    // back to text.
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
    // 2026-12-15 gives the digits 2, 0, 2, 6, 1, 2, 1, 5. Years need to lie within 0 to 9999 for
    // four digits to hold them.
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

QString DateInStyle(DaySerial day, DateStyle style)
{
    if (style == DateStyle::Era) {
        // A day without an era text falls through to the ISO form, so the result is never empty.
        if (const auto era = EraDateText(day)) return QString::fromStdString(*era);
    }
    char iso[10];
    WriteIsoDate(iso, day);
    return QString::fromLatin1(iso, 10);
}

namespace {

// A date, a TAB and a UTF-8 text (no TAB when null) and a line end; a line
// never splits between two pieces of the buffer.
void WriteLine(BufferedOutput& out, DaySerial day, const char* text, qsizetype textSize, DateStyle style)
{
    const std::optional<std::string> era = style == DateStyle::Era ? EraDateText(day) : std::nullopt;
    // The size is exact but for an absent TAB: an ISO date with a name of 9 bytes asks for 10 + 9
    // + 2 = 21, the 2 being the TAB and the line end.
    char* end = out.Room((era ? qsizetype(era->size()) : 10) + textSize + 2);
    end = era ? std::copy(era->begin(), era->end(), end) : WriteIsoDate(end, day);
    if (text) {
        *end++ = '\t';
        end = std::copy(text, text + textSize, end);
    }
    *end++ = '\n';
    out.Commit(end);
}

void WriteLine(BufferedOutput& out, DaySerial day, QByteArrayView text, DateStyle style)
{
    WriteLine(out, day, text.data(), text.size(), style);
}

}  // namespace

void WriteHolidayLines(BufferedOutput& out, const HolidayTable& table, DaySerial first, DaySerial last, DateStyle style)
{
    table.ForEach(first, last, [&out, style](DaySerial day) { WriteLine(out, day, nullptr, 0, style); });
}

void WriteNamedHolidayLines(BufferedOutput& out, HolidayRuleSet rules, int firstYear, int lastYear, DateStyle style)
{
    // The current law's days and names both come from the active source, so a holiday list put in
    // force for the command shows here too. The other rules are worked out year by year, into one
    // vector that is reused.
    if (rules == HolidayRuleSet::CurrentLaw) {
        const HolidaySource law = ActiveHolidaySource();
        law.Table().ForEach(EncodeDate(firstYear, 1, 1), EncodeDate(lastYear, 12, 31),
                            [&](DaySerial day) { WriteLine(out, day, law.NameOf(day), style); });
        return;
    }
    std::vector<NamedHoliday> holidays;
    for (int year = firstYear; year <= lastYear; ++year) {
        holidays.clear();
        NamedHolidaysOfYear(rules, year, holidays);
        for (const NamedHoliday& holiday : holidays) WriteLine(out, holiday.day, holiday.name, style);
    }
}

void WriteRemovedDayLines(BufferedOutput& out, const DayBreakdown& breakdown, DateStyle style)
{
    // Converted once, ahead of the loop, since the reason below is just a view and needs bytes
    // that outlive it. Weekdays run from 1 to 7, so slot 0 stays empty.
    std::array<QByteArray, 8> weekdayNames;
    for (int weekday = 1; weekday <= 7; ++weekday) weekdayNames[std::size_t(weekday)] = WeekdayName(weekday).toUtf8();
    const QByteArray listed = ListedDateReason().toUtf8();
    // Under the fixed table, a day the current law judges otherwise gets its
    // mark as a third field (the lines stay one per day taken out).
    const std::vector<DaySerial> differences = breakdown.CurrentLawDifferences();
    auto next = differences.begin();
    breakdown.ForEach([&](const RemovedDay& removed) {
        QByteArrayView reason;
        switch (removed.reason) {
        case RemovalReason::Weekday: reason = weekdayNames[std::size_t(DayOfWeek(removed.day))]; break;
        case RemovalReason::Holiday: reason = breakdown.HolidayName(removed.day); break;
        case RemovalReason::Listed: reason = listed; break;
        }
        // The search resumes where the last one stopped, so both sequences have to ascend. With
        // differences on days 10 and 20, removing day 12 moves on to 20 without a mark, and
        // removing day 20 then matches.
        next = std::lower_bound(next, differences.end(), removed.day);
        if (next != differences.end() && *next == removed.day)
            WriteLine(out, removed.day, reason.toByteArray() + '\t' + CurrentLawMark(removed.day).toUtf8(), style);
        else
            WriteLine(out, removed.day, reason, style);
    });
}

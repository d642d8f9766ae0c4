/*
 * Turns closure rules into day numbers and merges them into the excluded dates. The parsers turn
 * text into a yearly span or a set of monthly weekdays and give nothing for a malformed rule. The
 * expanders then list the days a closure holds within a range of years or days, and AddClosureDays
 * puts such a list into the settings, either whole or not at all.
 */
#include "RecurringClosure.h"

#include "Wording.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>

namespace {

// Orders days as the calendar does within a year: 1/3 gives 103 and 12/29 gives 1229.
int MonthDayKey(int month, int day) { return month * 100 + day; }

// 2/29 in a year without it: a span from it starts on 3/1, one up to it ends on 2/28.
DaySerial FirstDayFrom(int year, int month, int day)
{
    // For a month and day that pass IsValidMonthDay only 2/29 can fail here, so month + 1 is 3 and
    // never 13.
    return IsValidCivilDate(year, month, day) ? EncodeDate(year, month, day) : EncodeDate(year, month + 1, 1);
}

DaySerial LastDayUpTo(int year, int month, int day)
{
    return IsValidCivilDate(year, month, day) ? EncodeDate(year, month, day) : EncodeDate(year, month, day - 1);
}

}  // namespace

bool RecurringClosure::Holds(int month, int day) const
{
    const int key = MonthDayKey(month, day);
    const int from = MonthDayKey(fromMonth, fromDay);
    const int to = MonthDayKey(toMonth, toDay);
    // For 12/29 to 1/3, 1/2 (102) passes by key <= 103 and 12/30 (1230) by key >= 1229, while 6/1
    // (601) fails both.
    return CrossesNewYear() ? key >= from || key <= to : key >= from && key <= to;
}

const std::vector<ClosurePreset>& ClosurePresets()
{
    static const std::vector<ClosurePreset> presets{
        {QStringLiteral("年末年始（12/29〜1/3）"), {12, 29, 1, 3}},
        {QStringLiteral("年末年始（12/31〜1/3）"), {12, 31, 1, 3}},
        {QStringLiteral("お盆（8/13〜8/16）"), {8, 13, 8, 16}},
    };
    return presets;
}

// 2000 is a leap year, so 2/29 passes and 2/30 does not.
bool IsValidMonthDay(int month, int day) { return IsValidCivilDate(2000, month, day); }

std::vector<DaySerial> ClosureDays(const RecurringClosure& closure, int firstYear, int lastYear)
{
    std::vector<DaySerial> days;
    // Adds nothing when last is before first: a closure of 2/29 alone runs from 3/1 to 2/28 in a
    // common year and so vanishes.
    const auto addSpan = [&days](DaySerial first, DaySerial last) {
        for (DaySerial day = first; day <= last; ++day) days.push_back(day);
    };
    for (int year = std::max(firstYear, 1); year <= std::min(lastYear, 9999); ++year) {
        const DaySerial from = FirstDayFrom(year, closure.fromMonth, closure.fromDay);
        const DaySerial to = LastDayUpTo(year, closure.toMonth, closure.toDay);
        if (closure.CrossesNewYear()) {
            // The January end goes in before the December end to keep the days ascending.
            addSpan(EncodeDate(year, 1, 1), to);
            addSpan(from, EncodeDate(year, 12, 31));
        } else {
            addSpan(from, to);
        }
    }
    return days;
}

ClosureOutcome AddClosureDays(ExclusionSettings& settings, const std::vector<DaySerial>& days)
{
    // Compared by day, so a listed date with a time of day still counts as that day.
    std::set<DaySerial> listed;
    for (TDateTime date : settings.Dates()) listed.insert(DayOf(date));
    std::vector<DaySerial> fresh;
    for (DaySerial day : days)
        if (!listed.contains(day)) fresh.push_back(day);
    std::sort(fresh.begin(), fresh.end());
    // std::unique joins only neighbours, so the sort must come first.
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());

    ClosureOutcome outcome;
    // Repeats within `days` count too: of 10 days with 3 listed and 1 given twice, 6 are fresh and
    // 4 skipped.
    outcome.skipped = int(days.size() - fresh.size());
    outcome.roomLeft = std::max(0, MaxExcludedDates - settings.ExcludedCount);
    if (int(fresh.size()) > outcome.roomLeft) {
        outcome.fits = false;
        return outcome;
    }
    // Listed values keep their time of day; the whole list ends up ascending.
    const auto current = settings.Dates();
    // A copy, because `current` views the very array that SetDates overwrites.
    std::vector<TDateTime> merged(current.begin(), current.end());
    merged.insert(merged.end(), fresh.begin(), fresh.end());
    std::stable_sort(merged.begin(), merged.end(), [](TDateTime a, TDateTime b) { return DayOf(a) < DayOf(b); });
    settings.SetDates(merged);
    outcome.added = int(fresh.size());
    return outcome;
}

std::vector<DaySerial> ClosureDaysBetween(const RecurringClosure& closure, DaySerial first, DaySerial last)
{
    if (last < first) return {};
    std::vector<DaySerial> days = ClosureDays(closure, DecodeDate(first).year, DecodeDate(last).year);
    // Whole years were expanded, so the days outside the period at either end are dropped here.
    std::erase_if(days, [&](DaySerial day) { return day < first || day > last; });
    return days;
}

bool MonthlyClosure::IsEmpty() const
{
    return std::all_of(ordinals.begin(), ordinals.end(), [](std::uint8_t bits) { return bits == 0; });
}

bool MonthlyClosure::Holds(DaySerial day) const
{
    const std::uint8_t bits = ordinals[std::size_t(DayOfWeek(day))];
    if (bits == 0) return false;
    const CivilDate date = DecodeDate(day);
    // Days 1 to 7 give 1 and 8 to 14 give 2: for the 14th, 13 / 7 + 1 = 2.
    const int ordinal = (date.day - 1) / 7 + 1;                               // [1, 5]
    // The 24th of a 30-day month is both the fourth and the last, as there is no 31st, so either
    // bit matches it.
    const bool last = !IsValidCivilDate(date.year, date.month, date.day + 7);  // no such weekday a week on
    return (bits & (1u << ordinal)) || (last && (bits & (1u << Last)));
}

std::vector<DaySerial> MonthlyClosureDaysBetween(const MonthlyClosure& closure, DaySerial first, DaySerial last)
{
    std::vector<DaySerial> days;
    first = std::max(first, MinDaySerial);
    last = std::min(last, MaxDaySerial);
    for (DaySerial day = first; day <= last; ++day)
        if (closure.Holds(day)) days.push_back(day);
    return days;
}

std::vector<DaySerial> MonthlyClosureDays(const MonthlyClosure& closure, int firstYear, int lastYear)
{
    firstYear = std::max(firstYear, 1);
    lastYear = std::min(lastYear, 9999);
    // Clamping can itself empty the range: 10000 to 10005 becomes 10000 to 9999, and must not
    // reach EncodeDate.
    if (lastYear < firstYear) return {};
    return MonthlyClosureDaysBetween(closure, EncodeDate(firstYear, 1, 1), EncodeDate(lastYear, 12, 31));
}

std::optional<int> WeekdayFromText(const QString& text)
{
    static const QStringList english{"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    const QString token = text.trimmed();
    // Only a single digit counts, so "0", "8" and "12" fall through and find no match below.
    if (token.size() == 1 && token[0] >= QLatin1Char('1') && token[0] <= QLatin1Char('7')) return token.toInt();
    if (const auto i = english.indexOf(token.toLower()); i >= 0) return int(i) + 1;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (token == WeekdayLetter(weekday)) return weekday;
    return std::nullopt;
}

std::optional<MonthlyClosure> ParseMonthlyRule(const QString& rule)
{
    MonthlyClosure closure;
    // split keeps empty parts, so an empty rule or a trailing comma yields an empty item, which
    // refuses the whole rule.
    for (const QString& item : rule.split(QLatin1Char(','))) {
        const QString token = item.trimmed();
        int ordinal = 0;
        QString weekdayText;
        if (token.startsWith(QLatin1String("last"), Qt::CaseInsensitive)) {
            ordinal = MonthlyClosure::Last;
            weekdayText = token.mid(4);
        } else if (!token.isEmpty() && token[0] >= QLatin1Char('1') && token[0] <= QLatin1Char('5')) {
            // The first digit is the ordinal and the rest the weekday, so "22" means the second
            // Monday.
            ordinal = token[0].digitValue();
            weekdayText = token.mid(1);
        } else {
            return std::nullopt;
        }
        const std::optional<int> weekday = WeekdayFromText(weekdayText);
        // WeekdayFromText trims its text, so a gap as in "2 sat" has to be refused here.
        if (!weekday || weekdayText.trimmed() != weekdayText || weekdayText.isEmpty()) return std::nullopt;
        closure.Add(ordinal, *weekday);
    }
    return closure;
}

std::optional<RecurringClosure> ParseYearlyRule(const QString& rule)
{
    // Anchored so that text before or after the span fails; one-digit months and days are
    // accepted.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,2})-(\\d{1,2})\\.\\.(\\d{1,2})-(\\d{1,2})")));
    const auto match = shape.match(rule.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const RecurringClosure closure{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                                   match.captured(4).toInt()};
    if (!IsValidMonthDay(closure.fromMonth, closure.fromDay) || !IsValidMonthDay(closure.toMonth, closure.toDay))
        return std::nullopt;
    return closure;
}

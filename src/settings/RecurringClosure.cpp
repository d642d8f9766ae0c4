#include "RecurringClosure.h"

#include <algorithm>
#include <set>

namespace {

int MonthDayKey(int month, int day) { return month * 100 + day; }

// 2/29 in a year without it: a span from it starts on 3/1, one up to it ends on 2/28.
DaySerial FirstDayFrom(int year, int month, int day)
{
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

bool IsValidMonthDay(int month, int day) { return IsValidCivilDate(2000, month, day); }

std::vector<DaySerial> ClosureDays(const RecurringClosure& closure, int firstYear, int lastYear)
{
    std::vector<DaySerial> days;
    const auto addSpan = [&days](DaySerial first, DaySerial last) {
        for (DaySerial day = first; day <= last; ++day) days.push_back(day);
    };
    for (int year = std::max(firstYear, 1); year <= std::min(lastYear, 9999); ++year) {
        const DaySerial from = FirstDayFrom(year, closure.fromMonth, closure.fromDay);
        const DaySerial to = LastDayUpTo(year, closure.toMonth, closure.toDay);
        if (closure.CrossesNewYear()) {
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
    std::set<DaySerial> listed;
    for (TDateTime date : settings.Dates()) listed.insert(DayOf(date));
    std::vector<DaySerial> fresh;
    for (DaySerial day : days)
        if (!listed.contains(day)) fresh.push_back(day);
    std::sort(fresh.begin(), fresh.end());
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());

    ClosureOutcome outcome;
    outcome.skipped = int(days.size() - fresh.size());
    outcome.roomLeft = std::max(0, MaxExcludedDates - settings.ExcludedCount);
    if (int(fresh.size()) > outcome.roomLeft) {
        outcome.fits = false;
        return outcome;
    }
    // Listed values keep their time of day; the whole list ends up ascending.
    const auto current = settings.Dates();
    std::vector<TDateTime> merged(current.begin(), current.end());
    merged.insert(merged.end(), fresh.begin(), fresh.end());
    std::stable_sort(merged.begin(), merged.end(), [](TDateTime a, TDateTime b) { return DayOf(a) < DayOf(b); });
    settings.SetDates(merged);
    outcome.added = int(fresh.size());
    return outcome;
}

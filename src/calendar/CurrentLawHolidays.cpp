#include "CurrentLawHolidays.h"

#include "CurrentLawHolidayRules.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

struct DerivedDaySpan {
    DerivedDayKind kind;
    DaySerial first, last;
    const char* name;
};

constexpr auto DerivedDaySpans = [] {
    std::array<DerivedDaySpan, std::size(CurrentLawDerivedDays)> spans{};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const DerivedDayRule& rule = CurrentLawDerivedDays[i];
        spans[i] = {rule.kind, EncodeDate(rule.from.year, rule.from.month, rule.from.day),
                    EncodeDate(rule.to.year, rule.to.month, rule.to.day), rule.name};
    }
    return spans;
}();

constexpr bool IsSubstitute(DerivedDayKind kind)
{
    return kind == DerivedDayKind::NextDayAfterSundayHoliday || kind == DerivedDayKind::NextNonHolidayAfterSundayHoliday;
}

// Each day falls under at most one substitute form and one between form,
// so that no pass adds a day twice.
constexpr bool FormsOfOneKindDoNotOverlap()
{
    for (const DerivedDaySpan& a : DerivedDaySpans)
        for (const DerivedDaySpan& b : DerivedDaySpans)
            if (&a != &b && IsSubstitute(a.kind) == IsSubstitute(b.kind) && a.first <= b.last && b.first <= a.last)
                return false;
    return true;
}
static_assert(FormsOfOneKindDoNotOverlap());

constexpr bool ByDay(const NamedHoliday& a, const NamedHoliday& b) { return a.day < b.day; }

// A year has a few dozen holidays at most; no allocation per year.
class DayList {
public:
    static constexpr std::size_t Capacity = 64;

    void Add(DaySerial day, const char* name) { days_[size_++] = {day, name}; }
    bool Contains(DaySerial day) const
    {
        return std::any_of(begin(), end(), [day](const NamedHoliday& h) { return h.day == day; });
    }
    bool SortedContains(DaySerial day) const { return std::binary_search(begin(), end(), NamedHoliday{day, nullptr}, ByDay); }
    const NamedHoliday* begin() const { return days_.data(); }
    const NamedHoliday* end() const { return days_.data() + size_; }
    std::size_t size() const { return size_; }
    DaySerial operator[](std::size_t i) const { return days_[i].day; }
    // Each day once, with the name of its first row (no two rows of the
    // law name one day; the one-off days fall on days no other row names).
    void SortUnique()
    {
        std::stable_sort(days_.data(), days_.data() + size_, ByDay);
        const auto sameDay = [](const NamedHoliday& a, const NamedHoliday& b) { return a.day == b.day; };
        size_ = std::size_t(std::unique(days_.data(), days_.data() + size_, sameDay) - days_.data());
    }

private:
    std::array<NamedHoliday, Capacity> days_{};
    std::size_t size_ = 0;
};

// Every row may hold in one year, and each holiday makes at most one
// substitute and one day between: three lists of at most a row count each.
static_assert(std::size(CurrentLawHolidayRules) <= DayList::Capacity);

DayList HolidaysThemselves(int year)
{
    const HolidayYear context(year);
    DayList holidays;
    for (const auto& [name, rule] : CurrentLawHolidayRules)
        if (rule.HoldsIn(year)) holidays.Add(context.Day(rule.month, HolidayRuleDay(rule, context)), name);
    holidays.SortUnique();
    return holidays;
}

// The substitute holidays for the holidays on a Sunday. `holidays` ascends.
DayList Substitutes(const DayList& holidays)
{
    DayList substitutes;
    for (const auto& [holiday, name] : holidays) {
        if (DayOfWeek(holiday) != 1) continue;
        for (const DerivedDaySpan& rule : DerivedDaySpans) {
            if (holiday < rule.first || holiday > rule.last) continue;
            if (rule.kind == DerivedDayKind::NextDayAfterSundayHoliday) substitutes.Add(holiday + 1, rule.name);
            if (rule.kind == DerivedDayKind::NextNonHolidayAfterSundayHoliday) {
                DaySerial day = holiday + 1;
                while (holidays.SortedContains(day)) ++day;
                substitutes.Add(day, rule.name);
            }
        }
    }
    return substitutes;
}

// The days between two holidays that the law makes days off.
DayList DaysBetween(const DayList& holidays, const DayList& substitutes)
{
    DayList between;
    for (std::size_t i = 1; i < holidays.size(); ++i) {
        if (holidays[i] - holidays[i - 1] != 2) continue;
        const DaySerial day = holidays[i - 1] + 1;
        for (const DerivedDaySpan& rule : DerivedDaySpans) {
            if (day < rule.first || day > rule.last) continue;
            if (rule.kind == DerivedDayKind::BetweenHolidays ||
                (rule.kind == DerivedDayKind::BetweenHolidaysNoSunday && DayOfWeek(day) != 1 && !substitutes.Contains(day)))
                between.Add(day, rule.name);
        }
    }
    return between;
}

}  // namespace

void CurrentLawNamedHolidaysOfYear(int year, std::vector<NamedHoliday>& out)
{
    const DayList holidays = HolidaysThemselves(year);
    const DayList substitutes = Substitutes(holidays);
    const DayList between = DaysBetween(holidays, substitutes);

    // A day that is both a substitute and a day between keeps the name of
    // the substitute: the passes go in that order and the sort is stable.
    const auto first = out.size();
    out.insert(out.end(), holidays.begin(), holidays.end());
    out.insert(out.end(), substitutes.begin(), substitutes.end());
    out.insert(out.end(), between.begin(), between.end());
    std::stable_sort(out.begin() + std::ptrdiff_t(first), out.end(), ByDay);
    const auto sameDay = [](const NamedHoliday& a, const NamedHoliday& b) { return a.day == b.day; };
    out.erase(std::unique(out.begin() + std::ptrdiff_t(first), out.end(), sameDay), out.end());
}

void CurrentLawHolidaysOfYear(int year, std::vector<DaySerial>& out)
{
    // Rarely asked for whole ranges; the generated tables serve the count.
    std::vector<NamedHoliday> named;
    CurrentLawNamedHolidaysOfYear(year, named);
    for (const NamedHoliday& holiday : named) out.push_back(holiday.day);
}

bool IsCurrentLawHoliday(TDateTime date)
{
    // One day is asked about by working out its year, as IsHoliday does.
    const DaySerial day = DayOf(date);
    std::vector<DaySerial> year;
    CurrentLawHolidaysOfYear(DecodeDate(day).year, year);
    return std::binary_search(year.begin(), year.end(), day);
}

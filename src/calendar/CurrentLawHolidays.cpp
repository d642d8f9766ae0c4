#include "CurrentLawHolidays.h"

#include "CurrentLawHolidayRules.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

struct DerivedDaySpan {
    DerivedDayKind kind;
    DaySerial first, last;
};

constexpr auto DerivedDaySpans = [] {
    std::array<DerivedDaySpan, std::size(CurrentLawDerivedDays)> spans{};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const DerivedDayRule& rule = CurrentLawDerivedDays[i];
        spans[i] = {rule.kind, EncodeDate(rule.from.year, rule.from.month, rule.from.day),
                    EncodeDate(rule.to.year, rule.to.month, rule.to.day)};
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

// A year has a few dozen holidays at most; no allocation per year.
class DayList {
public:
    static constexpr std::size_t Capacity = 64;

    void Add(DaySerial day) { days_[size_++] = day; }
    bool Contains(DaySerial day) const { return std::find(begin(), end(), day) != end(); }
    bool SortedContains(DaySerial day) const { return std::binary_search(begin(), end(), day); }
    const DaySerial* begin() const { return days_.data(); }
    const DaySerial* end() const { return days_.data() + size_; }
    std::size_t size() const { return size_; }
    DaySerial operator[](std::size_t i) const { return days_[i]; }
    void SortUnique()
    {
        std::sort(days_.data(), days_.data() + size_);
        size_ = std::size_t(std::unique(days_.data(), days_.data() + size_) - days_.data());
    }

private:
    std::array<DaySerial, Capacity> days_{};
    std::size_t size_ = 0;
};

// Every row may hold in one year, and each holiday makes at most one
// substitute and one day between: three lists of at most a row count each.
static_assert(std::size(CurrentLawHolidayRules) <= DayList::Capacity);

DayList HolidaysThemselves(int year)
{
    const HolidayYear context(year);
    DayList holidays;
    for (const HolidayRule& rule : CurrentLawHolidayRules)
        if (rule.HoldsIn(year)) holidays.Add(context.Day(rule.month, HolidayRuleDay(rule, context)));
    holidays.SortUnique();
    return holidays;
}

// The substitute holidays for the holidays on a Sunday. `holidays` ascends.
DayList Substitutes(const DayList& holidays)
{
    DayList substitutes;
    for (DaySerial holiday : holidays) {
        if (DayOfWeek(holiday) != 1) continue;
        for (const DerivedDaySpan& rule : DerivedDaySpans) {
            if (holiday < rule.first || holiday > rule.last) continue;
            if (rule.kind == DerivedDayKind::NextDayAfterSundayHoliday) substitutes.Add(holiday + 1);
            if (rule.kind == DerivedDayKind::NextNonHolidayAfterSundayHoliday) {
                DaySerial day = holiday + 1;
                while (holidays.SortedContains(day)) ++day;
                substitutes.Add(day);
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
                between.Add(day);
        }
    }
    return between;
}

}  // namespace

void CurrentLawHolidaysOfYear(int year, std::vector<DaySerial>& out)
{
    const DayList holidays = HolidaysThemselves(year);
    const DayList substitutes = Substitutes(holidays);
    const DayList between = DaysBetween(holidays, substitutes);

    const auto first = out.size();
    out.insert(out.end(), holidays.begin(), holidays.end());
    out.insert(out.end(), substitutes.begin(), substitutes.end());
    out.insert(out.end(), between.begin(), between.end());
    std::sort(out.begin() + first, out.end());
    out.erase(std::unique(out.begin() + first, out.end()), out.end());
}

bool IsCurrentLawHoliday(TDateTime date)
{
    // One day is asked about by working out its year, as IsHoliday does.
    const DaySerial day = DayOf(date);
    std::vector<DaySerial> year;
    CurrentLawHolidaysOfYear(DecodeDate(day).year, year);
    return std::binary_search(year.begin(), year.end(), day);
}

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

// The derived-day rules with their dates as days, worked out once.
const std::array<DerivedDaySpan, std::size(CurrentLawDerivedDays)>& DerivedDaySpans()
{
    static const auto spans = [] {
        std::array<DerivedDaySpan, std::size(CurrentLawDerivedDays)> result{};
        for (std::size_t i = 0; i < result.size(); ++i) {
            const DerivedDayRule& rule = CurrentLawDerivedDays[i];
            result[i] = {rule.kind, EncodeDate(rule.from.year, rule.from.month, rule.from.day),
                         EncodeDate(rule.to.year, rule.to.month, rule.to.day)};
        }
        return result;
    }();
    return spans;
}

// A year has a few dozen holidays at most; no allocation per year.
class DayList {
public:
    void Add(DaySerial day) { days_[size_++] = day; }
    bool Contains(DaySerial day) const { return std::find(begin(), end(), day) != end(); }
    const DaySerial* begin() const { return days_.data(); }
    const DaySerial* end() const { return days_.data() + size_; }
    DaySerial* begin() { return days_.data(); }
    DaySerial* end() { return days_.data() + size_; }
    std::size_t size() const { return size_; }
    DaySerial operator[](std::size_t i) const { return days_[i]; }
    void SortUnique()
    {
        std::sort(begin(), end());
        size_ = std::size_t(std::unique(begin(), end()) - begin());
    }

private:
    std::array<DaySerial, 64> days_{};
    std::size_t size_ = 0;
};

}  // namespace

void CurrentLawHolidaysOfYear(int year, std::vector<DaySerial>& out)
{
    // First the holidays themselves, then the days they make days off.
    const HolidayYear context(year);
    DayList holidays;
    for (const HolidayRule& rule : CurrentLawHolidayRules)
        if (rule.HoldsIn(year)) holidays.Add(context.Day(rule.month, HolidayRuleDay(rule, context)));
    holidays.SortUnique();

    DayList substitutes;
    for (DaySerial holiday : holidays) {
        if (DayOfWeek(holiday) != 1) continue;
        for (const DerivedDaySpan& rule : DerivedDaySpans()) {
            if (holiday < rule.first || holiday > rule.last) continue;
            if (rule.kind == DerivedDayKind::NextDayAfterSundayHoliday) substitutes.Add(holiday + 1);
            if (rule.kind == DerivedDayKind::NextNonHolidayAfterSundayHoliday) {
                DaySerial day = holiday + 1;
                while (std::binary_search(holidays.begin(), holidays.end(), day)) ++day;
                substitutes.Add(day);
            }
        }
    }

    DayList between;
    for (std::size_t i = 1; i < holidays.size(); ++i) {
        if (holidays[i] - holidays[i - 1] != 2) continue;
        const DaySerial day = holidays[i - 1] + 1;
        for (const DerivedDaySpan& rule : DerivedDaySpans()) {
            if (day < rule.first || day > rule.last) continue;
            if (rule.kind == DerivedDayKind::BetweenHolidays ||
                (rule.kind == DerivedDayKind::BetweenHolidaysNoSunday && DayOfWeek(day) != 1 && !substitutes.Contains(day)))
                between.Add(day);
        }
    }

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

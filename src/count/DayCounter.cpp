#include "DayCounter.h"

#include "DayMarks.h"
#include "calendar/HolidayNames.h"
#include "settings/HolidayData.h"
#include "settings/HolidayNameText.h"

const HolidayTable* HolidaysInForce(const TSettingFlags& flags, const HolidaySource& law)
{
    if (!flags.AreHolidaysExcluded()) return nullptr;
    return flags.UsesCurrentLaw() ? &law.Table() : &HolidayTable::Fixed();
}

std::uint8_t ExcludedWeekdays(const TSettingFlags& flags)
{
    std::uint8_t weekdays = 0;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (flags.IsWeekdayExcluded(weekday)) weekdays |= WeekdayBit(weekday);
    return weekdays;
}

namespace {

enum class Order { Strictly, WithRepeats, Unsorted };

template <class Days>
Order OrderOf(const Days& days)
{
    int descents = 0, repeats = 0;
    for (std::size_t i = 1; i < days.size(); ++i) {
        descents += DayOf(days[i]) < DayOf(days[i - 1]);
        repeats += DayOf(days[i]) == DayOf(days[i - 1]);
    }
    return descents ? Order::Unsorted : repeats ? Order::WithRepeats : Order::Strictly;
}

// The days of years 1..9999 of an ascending list: a foreign file's day
// outside them lies in no period and on no calendar.
template <class Value>
std::span<const Value> InRange(std::span<const Value> days)
{
    auto first = days.begin(), last = days.end();
    if (first != last && DayOf(*first) < MinDaySerial)
        first = std::partition_point(first, last, [](Value v) { return DayOf(v) < MinDaySerial; });
    if (first != last && DayOf(*(last - 1)) > MaxDaySerial)
        last = std::partition_point(first, last, [](Value v) { return DayOf(v) <= MaxDaySerial; });
    return {first, last};
}

}  // namespace

DayCounter::DayCounter(const ExclusionSettings& settings)
    : excluded_(ExcludedWeekdays(settings.SettingFlags)),
      rules_(settings.SettingFlags.UsesCurrentLaw() ? HolidayRuleSet::CurrentLaw : HolidayRuleSet::Fixed),
      currentLawChosen_(settings.SettingFlags.IsCurrentLawChosen()),
      law_(ActiveHolidayData().source),
      holidays_(HolidaysInForce(settings.SettingFlags, law_))
{
    // The dialogs keep the list ascending; only a foreign file needs a sort.
    const std::span<const TDateTime> dates = settings.Dates();
    switch (OrderOf(dates)) {
    case Order::Strictly: TakeListed<false>(InRange(dates)); return;
    case Order::WithRepeats: TakeListed<true>(InRange(dates)); return;
    case Order::Unsorted: break;
    }
    std::array<DaySerial, MaxExcludedDates> days;
    const auto end = std::transform(dates.begin(), dates.end(), days.begin(), DayOf);
    std::sort(days.begin(), end);
    TakeListed<true>(InRange(std::span<const DaySerial>(days.begin(), end)));
}

// Keeps the days of an ascending list of valid days once each, with the
// running number of those the list takes out. Without branches on the days,
// whose weekdays and holidays follow no pattern: a list of a thousand days
// is read once per counter.
template <bool Repeats, class Days>
void DayCounter::TakeListed(const Days& days)
{
    // The weekday set shifted to index 0 = Sunday as the table gives it.
    const unsigned weekdays = excluded_ >> 1;
    const HolidayTable& table = holidays_ ? *holidays_ : HolidayTable::Fixed();
    const unsigned holidayBit = holidays_ ? 1 : 0;
    DaySerial previous = INT_MIN;
    int size = 0;
    unsigned counted = 0;  // in a register: a running sum through memory costs a store per day
    countedBefore_[0] = 0;
    for (const auto& value : days) {
        const DaySerial day = DayOf(value);
        const unsigned fresh = !Repeats || day != previous;
        previous = day;
        const unsigned onWeekday = weekdays >> table.WeekdayIndex(day);
        const unsigned onHoliday = table.ValidDayBit(day) & holidayBit;
        counted += fresh & ~(onWeekday | onHoliday) & 1;
        listed_[std::size_t(size)] = day;
        // A repeat writes past the kept days, where the next fresh day writes again.
        countedBefore_[std::size_t(size) + 1] = std::uint16_t(counted);
        size += int(fresh);
    }
    listedSize_ = size;
}

DayTotals DayCounter::Totals(DaySerial after, DaySerial upTo) const
{
    DayTotals totals;
    totals.after = after;
    totals.upTo = std::max(after, upTo);
    if (upTo <= after) return totals;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (excluded_ & WeekdayBit(weekday))
            totals.onWeekday[std::size_t(weekday)] = CountWeekdayInPeriod(weekday, after, upTo);
    if (holidays_) totals.holidays = holidays_->CountOnWeekdays(AllWeekdays & ~excluded_, after, upTo);
    const auto countedUpTo = [this](DaySerial day) {
        const auto end = listed_.begin() + listedSize_;
        return int(countedBefore_[std::size_t(std::upper_bound(listed_.begin(), end, day) - listed_.begin())]);
    };
    totals.listed = countedUpTo(upTo) - countedUpTo(after);
    return totals;
}

std::vector<RemovedDay> DayCounter::RemovedPage(const DayTotals& period, int index, int limit) const
{
    std::vector<RemovedDay> page;
    const int removed = period.Removed();
    if (index < 0 || index >= removed || limit <= 0) return page;
    // The first day with more than `index` removed days up to it.
    DaySerial low = period.after + 1, high = period.upTo;
    while (low < high) {
        const DaySerial middle = low + (high - low) / 2;
        if (Totals(period.after, middle).Removed() > index)
            high = middle;
        else
            low = middle + 1;
    }
    page.reserve(std::size_t(std::min(limit, removed - index)));
    auto add = [&page](const RemovedDay& day) { page.push_back(day); };
    Walk(low, period.upTo, limit, add);
    return page;
}

DateStep DayCounter::StepFrom(TDateTime from, int n) const
{
    const DaySerial start = DayOf(from);
    if (n == 0) return {DateStepStatus::Found, start};

    // Counted days from the start of the calendar up to and including a day.
    const auto countedUpTo = [this](DaySerial day) { return Totals(MinDaySerial - 1, day).Count(); };
    const int total = countedUpTo(MaxDaySerial);
    if (total == 0) return {DateStepStatus::NoCountedDay};

    // The result is the first day on which that running count reaches the
    // target: n more than at `start`, or |n| - 1 fewer than the day before it.
    const long long target = n > 0 ? (long long)countedUpTo(start) + n : (long long)countedUpTo(start - 1) + n + 1;
    if (target < 1 || target > total) return {DateStepStatus::OutOfRange};
    DaySerial low = n > 0 ? start + 1 : MinDaySerial, high = n > 0 ? MaxDaySerial : start - 1;
    while (low < high) {
        const DaySerial middle = low + (high - low) / 2;
        if (countedUpTo(middle) >= target)
            high = middle;
        else
            low = middle + 1;
    }
    return {DateStepStatus::Found, low};
}

DayMarks DayCounter::MarksOf(DaySerial day) const
{
    DayMarks marks;
    marks.weekdayExcluded = excluded_ & WeekdayBit(DayOfWeek(day));
    marks.listed = IsListed(day);
    marks.holidayName = currentLawChosen_ ? QString::fromUtf8(law_.NameOf(day)) : HolidayNameOf(day, false);
    return marks;
}

const char* DayCounter::HolidayName(DaySerial day) const
{
    if (rules_ == HolidayRuleSet::CurrentLaw) return law_.NameOf(day);
    // One namer per thread works out each year once while a caller walks a period.
    thread_local HolidayNamer fixed(HolidayRuleSet::Fixed);
    return fixed.NameOf(day);
}

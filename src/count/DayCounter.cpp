#include "DayCounter.h"

#include "DayMarks.h"
#include "calendar/HolidayNames.h"
#include "settings/HolidayData.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <cstdlib>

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

// 1 when the list takes a listed day out, 0 when its weekday or a holiday
// already does; without a branch, as the days follow no pattern. Days of
// years 1..9999.
class ListedDayTest {
public:
    ListedDayTest(std::uint8_t excluded, const HolidayTable* holidays)
        : weekdays_(excluded >> 1), table_(holidays ? *holidays : HolidayTable::Fixed()), holidayBit_(holidays ? 1 : 0)
    {
    }
    unsigned operator()(DaySerial day) const
    {
        return ~((weekdays_ >> table_.WeekdayIndex(day)) | (table_.ValidDayBit(day) & holidayBit_)) & 1;
    }

private:
    unsigned weekdays_;  // the weekday set shifted to index 0 = Sunday as the table gives it
    const HolidayTable& table_;
    unsigned holidayBit_;
};

// The listed days after `after` up to and including `upTo` that the list
// takes out, from an ascending list, a day listed twice counted once.
template <bool Repeats, class Days>
int CountListedDays(const Days& days, DaySerial after, DaySerial upTo, const ListedDayTest& takenOut)
{
    // Searches only when some days lie outside, as they mostly do not.
    auto first = days.begin(), last = days.end();
    if (first != last && DayOf(*first) <= after)
        first = std::partition_point(first, last, [&](const auto& v) { return DayOf(v) <= after; });
    if (first != last && DayOf(*(last - 1)) > upTo)
        last = std::partition_point(first, last, [&](const auto& v) { return DayOf(v) <= upTo; });
    DaySerial previous = after;
    unsigned taken = 0;
    for (auto it = first; it != last; ++it) {
        const DaySerial day = DayOf(*it);
        const unsigned fresh = !Repeats || day != previous;
        previous = day;
        taken += fresh & takenOut(day);
    }
    return int(taken);
}

// The totals of a period before the list: its days, those of the excluded
// weekdays and the holidays on the others.
DayTotals TotalsBeforeTheList(DaySerial after, DaySerial upTo, std::uint8_t excluded, const HolidayTable* holidays)
{
    DayTotals totals;
    totals.after = after;
    totals.upTo = std::max(after, upTo);
    if (upTo <= after) return totals;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (excluded & WeekdayBit(weekday))
            totals.onWeekday[std::size_t(weekday)] = CountWeekdayInPeriod(weekday, after, upTo);
    if (holidays) totals.holidays = holidays->CountOnWeekdays(AllWeekdays & ~excluded, after, upTo);
    return totals;
}

}  // namespace

int CountRemainingDays(TDateTime first, TDateTime second, const ExclusionSettings& settings)
{
    // One question needs no counter: the list is read once, in the period only.
    const DaySerial after = std::min(DayOf(first), DayOf(second)), upTo = std::max(DayOf(first), DayOf(second));
    const std::uint8_t excluded = ExcludedWeekdays(settings.SettingFlags);
    const HolidaySource law = ActiveHolidaySource();
    const HolidayTable* holidays = HolidaysInForce(settings.SettingFlags, law);
    DayTotals totals = TotalsBeforeTheList(after, upTo, excluded, holidays);
    if (upTo <= after) return 0;
    const ListedDayTest takenOut(excluded, holidays);
    // The dialogs keep the list ascending; only a foreign file needs a sort.
    const std::span<const TDateTime> dates = settings.Dates();
    switch (OrderOf(dates)) {
    case Order::Strictly: totals.listed = CountListedDays<false>(dates, after, upTo, takenOut); return totals.Count();
    case Order::WithRepeats: totals.listed = CountListedDays<true>(dates, after, upTo, takenOut); return totals.Count();
    case Order::Unsorted: break;
    }
    std::array<DaySerial, MaxExcludedDates> days;
    const auto end = std::transform(dates.begin(), dates.end(), days.begin(), DayOf);
    std::sort(days.begin(), end);
    totals.listed = CountListedDays<true>(std::span<const DaySerial>(days.begin(), end), after, upTo, takenOut);
    return totals.Count();
}

DayCounter::DayCounter(const ExclusionSettings& settings) : DayCounter(settings, {}) {}

DayCounter::DayCounter(const ExclusionSettings& settings, std::span<const DaySerial> moreDays)
    : excluded_(ExcludedWeekdays(settings.SettingFlags)),
      rules_(settings.SettingFlags.UsesCurrentLaw() ? HolidayRuleSet::CurrentLaw : HolidayRuleSet::Fixed),
      currentLawChosen_(settings.SettingFlags.IsCurrentLawChosen()),
      law_(ActiveHolidaySource()),
      holidays_(HolidaysInForce(settings.SettingFlags, law_))
{
    const std::span<const TDateTime> dates = settings.Dates();
    if (!moreDays.empty()) {
        std::vector<DaySerial> days(dates.size());
        std::transform(dates.begin(), dates.end(), days.begin(), DayOf);
        std::sort(days.begin(), days.end());
        std::vector<DaySerial> all(days.size() + moreDays.size());
        std::merge(days.begin(), days.end(), moreDays.begin(), moreDays.end(), all.begin());
        TakeListed<true>(InRange(std::span<const DaySerial>(all)));
        return;
    }
    // The dialogs keep the list ascending; only a foreign file needs a sort.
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
    const ListedDayTest takenOut(excluded_, holidays_);
    DaySerial previous = INT_MIN;
    listed_.resize(std::size(days));
    countedBefore_.resize(std::size(days) + 1);
    int size = 0;
    unsigned counted = 0;  // in a register: a running sum through memory costs a store per day
    countedBefore_[0] = 0;
    for (const auto& value : days) {
        const DaySerial day = DayOf(value);
        const unsigned fresh = !Repeats || day != previous;
        previous = day;
        counted += fresh & takenOut(day);
        listed_[std::size_t(size)] = day;
        // A repeat writes past the kept days, where the next fresh day writes again.
        countedBefore_[std::size_t(size) + 1] = counted;
        size += int(fresh);
    }
    listedSize_ = size;
}

DayTotals DayCounter::Totals(DaySerial after, DaySerial upTo) const
{
    DayTotals totals = TotalsBeforeTheList(after, upTo, excluded_, holidays_);
    if (upTo <= after) return totals;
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

namespace {

// A walk of up to this many words (64 days each) costs less than the
// totals of a jump and its walk (measured: 4.5 ns a word, 50 ns a totals).
constexpr long long MaxWalkWords = 32;
// Jumps needed: two or three, a few more where the listed days crowd.
constexpr int MaxJumps = 8;

// The days the weekdays and the holidays take out, a word (64 days) at a
// time, word i from origin + 64 * i. Without holidays taken out the table
// only frames the words.
struct DayWords {
    DayWords(const HolidayTable* holidays, std::uint8_t excluded)
        : table(holidays ? *holidays : HolidayTable::Fixed()), origin(table.FirstDay()),
          holidayBits(holidays ? ~std::uint64_t{0} : 0), excluded(excluded)
    {
    }
    std::uint64_t Removed(std::size_t word) const { return (table.Word(word) & holidayBits) | HolidayTable::WeekdayWord(excluded, word); }
    std::size_t WordOf(DaySerial day) const { return std::size_t(day - origin) >> 6; }
    int BitOf(DaySerial day) const { return (day - origin) & 63; }

    const HolidayTable& table;
    const DaySerial origin;
    const std::uint64_t holidayBits;
    const std::uint8_t excluded;
};

// The position of the k-th lowest set bit of x, 1 <= k <= the bits set.
int NthBit(std::uint64_t x, int k)
{
    for (; k > 1; --k) x &= x - 1;
    return std::countr_zero(x);
}

}  // namespace

// The day bitmap a word at a time: a day is counted when it is no holiday,
// on no excluded weekday and not listed, so a word's counted days are one
// complement and one bit count.
std::optional<DaySerial> DayCounter::CountedOnOrAfter(DaySerial day, long long k) const
{
    const DayWords words(holidays_, excluded_);
    const std::size_t lastWord = words.WordOf(MaxDaySerial);
    const std::uint64_t inLastWord = ~std::uint64_t{0} >> (63 - words.BitOf(MaxDaySerial));
    const DaySerial* const listedEnd = listed_.data() + listedSize_;
    const DaySerial* listed = std::lower_bound(listed_.data(), listedEnd, day);
    std::uint64_t wanted = ~std::uint64_t{0} << words.BitOf(day);
    for (std::size_t word = words.WordOf(day);; ++word, wanted = ~std::uint64_t{0}) {
        const DaySerial first = words.origin + DaySerial(word * 64);
        std::uint64_t removed = words.Removed(word);
        for (; listed != listedEnd && *listed - first < 64; ++listed) removed |= std::uint64_t{1} << (*listed - first);
        if (word == lastWord) wanted &= inLastWord;
        const std::uint64_t counted = ~removed & wanted;
        const long long here = HolidayTable::BitCount(counted);
        if (k <= here) return first + NthBit(counted, int(k));
        if (word == lastWord) return std::nullopt;
        k -= here;
    }
}

std::optional<DaySerial> DayCounter::CountedOnOrBefore(DaySerial day, long long k) const
{
    const DayWords words(holidays_, excluded_);
    const std::size_t firstWord = words.WordOf(MinDaySerial);
    const std::uint64_t inFirstWord = ~std::uint64_t{0} << words.BitOf(MinDaySerial);
    const DaySerial* const listedBegin = listed_.data();
    const DaySerial* listed = std::upper_bound(listedBegin, listedBegin + listedSize_, day);
    std::uint64_t wanted = ~std::uint64_t{0} >> (63 - words.BitOf(day));
    for (std::size_t word = words.WordOf(day);; --word, wanted = ~std::uint64_t{0}) {
        const DaySerial first = words.origin + DaySerial(word * 64);
        std::uint64_t removed = words.Removed(word);
        for (; listed != listedBegin && listed[-1] >= first; --listed) removed |= std::uint64_t{1} << (listed[-1] - first);
        if (word == firstWord) wanted &= inFirstWord;
        const std::uint64_t counted = ~removed & wanted;
        const long long here = HolidayTable::BitCount(counted);
        if (k <= here) return first + NthBit(counted, int(here - k + 1));
        if (word == firstWord) return std::nullopt;
        k -= here;
    }
}

DateStep DayCounter::StepFrom(TDateTime from, int n) const
{
    const DaySerial start = DayOf(from);
    if (n == 0) return {DateStepStatus::Found, start};
    if (start < MinDaySerial || start > MaxDaySerial) return SearchStep(start, n);
    // Any weekday counted leaves half a million days: only this leaves none.
    if (excluded_ == AllWeekdays) return {DateStepStatus::NoCountedDay};

    // Counted days lie on the counted weekdays, less the holidays and the
    // listed days: so many counted days span at least so many words.
    const long long countedWeekdays = 7 - HolidayTable::BitCount(excluded_);
    const auto walkable = [countedWeekdays](long long counted) { return counted * 7 <= MaxWalkWords * 64 * countedWeekdays; };
    const long long steps = n > 0 ? (long long)n : -(long long)n;
    if (walkable(steps)) {
        std::optional<DaySerial> day;
        if (n > 0 && start < MaxDaySerial) day = CountedOnOrAfter(start + 1, steps);
        if (n < 0 && start > MinDaySerial) day = CountedOnOrBefore(start - 1, steps);
        return day ? DateStep{DateStepStatus::Found, *day} : DateStep{DateStepStatus::OutOfRange};
    }

    // The running count from the start of the calendar must reach a target
    // (as in SearchStep). The counted days lie almost evenly on the counted
    // weekdays: jump by their share, correct by the count where the jump
    // lands, and walk the rest.
    const long long total = CountedUpTo(MaxDaySerial);
    DaySerial at = n > 0 ? start : start - 1;
    long long reached = CountedUpTo(at);
    const long long target = reached + (n > 0 ? n : n + 1);
    if (target < 1 || target > total) return {DateStepStatus::OutOfRange};
    for (int jumps = 0; !walkable(std::llabs(target - reached)); ++jumps) {
        if (jumps == MaxJumps) return SearchStep(start, n);
        at = DaySerial(std::clamp<long long>(at + (target - reached) * 7 / countedWeekdays, MinDaySerial, MaxDaySerial));
        reached = CountedUpTo(at);
    }
    const std::optional<DaySerial> day =
        reached < target ? CountedOnOrAfter(at + 1, target - reached) : CountedOnOrBefore(at, reached - target + 1);
    return day ? DateStep{DateStepStatus::Found, *day} : SearchStep(start, n);
}

// A binary search on the totals, for any start: the first day on which the
// running count reaches the target.
DateStep DayCounter::SearchStep(DaySerial start, int n) const
{
    const long long total = CountedUpTo(MaxDaySerial);
    if (total == 0) return {DateStepStatus::NoCountedDay};

    // The result is the first day on which that running count reaches the
    // target: n more than at `start`, or |n| - 1 fewer than the day before it.
    const long long target = n > 0 ? CountedUpTo(start) + n : CountedUpTo(start - 1) + n + 1;
    if (target < 1 || target > total) return {DateStepStatus::OutOfRange};
    DaySerial low = n > 0 ? start + 1 : MinDaySerial, high = n > 0 ? MaxDaySerial : start - 1;
    while (low < high) {
        const DaySerial middle = low + (high - low) / 2;
        if (CountedUpTo(middle) >= target)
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
    marks.holidayName = QString::fromUtf8(HolidayNameBy(currentLawChosen_, day));
    return marks;
}

std::vector<DaySerial> DayCounter::CurrentLawDifferences(DaySerial after, DaySerial upTo) const
{
    if (!holidays_ || CurrentLaw() || upTo <= after) return {};
    std::vector<DaySerial> table, law, differences;
    holidays_->ForEach(after + 1, upTo, [&table](DaySerial day) { table.push_back(day); });
    law_.Table().ForEach(after + 1, upTo, [&law](DaySerial day) { law.push_back(day); });
    std::set_symmetric_difference(table.begin(), table.end(), law.begin(), law.end(), std::back_inserter(differences));
    return differences;
}

const char* DayCounter::HolidayNameBy(bool currentLaw, DaySerial day) const
{
    if (currentLaw) return law_.NameOf(day);
    // One namer per thread works out each year once while a caller walks a period.
    thread_local HolidayNamer fixed(HolidayRuleSet::Fixed);
    return fixed.NameOf(day);
}

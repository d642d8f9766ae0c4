#include "HolidaySource.h"

#include "HolidayNames.h"
#include "HolidayTable.h"

#include <algorithm>
#include <array>
#include <cstring>

struct HolidaySource::List {
    int firstYear = 0, lastYear = 0;
    DaySerial firstDay = 0, lastDay = 0;
    std::vector<ListedHoliday> days;
    // before[w][i]: how many of the first i days fall on weekday w + 1.
    std::array<std::vector<std::uint32_t>, 7> before;

    // Index of the first listed day after `day`.
    std::size_t UpperBound(DaySerial day) const
    {
        return std::size_t(std::upper_bound(days.begin(), days.end(), day,
                                            [](DaySerial d, const ListedHoliday& h) { return d < h.day; }) -
                           days.begin());
    }
    const ListedHoliday* Find(DaySerial day) const
    {
        const auto found = std::lower_bound(days.begin(), days.end(), day,
                                            [](const ListedHoliday& h, DaySerial d) { return h.day < d; });
        return found != days.end() && found->day == day ? &*found : nullptr;
    }
};

HolidaySource HolidaySource::FromList(std::vector<ListedHoliday> days, int firstYear, int lastYear)
{
    auto list = std::make_shared<List>();
    list->firstYear = firstYear;
    list->lastYear = lastYear;
    list->firstDay = EncodeDate(firstYear, 1, 1);
    list->lastDay = EncodeDate(lastYear, 12, 31);
    list->days = std::move(days);
    for (auto& counts : list->before) counts.assign(list->days.size() + 1, 0);
    for (std::size_t i = 0; i < list->days.size(); ++i) {
        const int weekday = DayOfWeek(list->days[i].day);
        for (int w = 0; w < 7; ++w) list->before[std::size_t(w)][i + 1] = list->before[std::size_t(w)][i] + (w + 1 == weekday);
    }
    HolidaySource source;
    source.list_ = std::move(list);
    return source;
}

int HolidaySource::FirstListedYear() const { return list_ ? list_->firstYear : 0; }
int HolidaySource::LastListedYear() const { return list_ ? list_->lastYear : 0; }

bool HolidaySource::IsListed(DaySerial day) const { return list_ && day >= list_->firstDay && day <= list_->lastDay; }

bool HolidaySource::Contains(DaySerial day) const
{
    if (IsListed(day)) return list_->Find(day) != nullptr;
    return HolidayTable::CurrentLaw().Contains(day);
}

const char* HolidaySource::NameOf(DaySerial day) const
{
    thread_local HolidayNamer law(HolidayRuleSet::CurrentLaw);
    if (!IsListed(day)) return law.NameOf(day);
    const ListedHoliday* listed = list_->Find(day);
    if (!listed) return nullptr;
    if (listed->name == "休日") {
        if (const char* own = law.NameOf(day)) return own;
    }
    return listed->name.c_str();
}

int HolidaySource::CountOnWeekdays(std::uint8_t weekdays, DaySerial after, DaySerial upTo) const
{
    const HolidayTable& law = HolidayTable::CurrentLaw();
    if (!list_) return law.CountOnWeekdays(weekdays, after, upTo);
    if (upTo <= after) return 0;
    // The rules before the list, the list, the rules after it.
    int count = law.CountOnWeekdays(weekdays, after, std::min(upTo, list_->firstDay - 1)) +
                law.CountOnWeekdays(weekdays, std::max(after, list_->lastDay), upTo);
    const DaySerial from = std::max(after, list_->firstDay - 1), to = std::min(upTo, list_->lastDay);
    if (to > from) {
        const std::size_t a = list_->UpperBound(from), b = list_->UpperBound(to);
        for (int w = 0; w < 7; ++w)
            if (weekdays & WeekdayBit(w + 1)) count += int(list_->before[std::size_t(w)][b] - list_->before[std::size_t(w)][a]);
    }
    return count;
}

std::vector<DaySerial> HolidaySource::DaysBetween(DaySerial first, DaySerial last) const
{
    std::vector<DaySerial> out;
    const HolidayTable& law = HolidayTable::CurrentLaw();
    const auto push = [&out](DaySerial d) { out.push_back(d); };
    if (!list_) {
        law.ForEach(first, last, push);
        return out;
    }
    law.ForEach(first, std::min(last, list_->firstDay - 1), push);
    for (std::size_t i = list_->UpperBound(std::max(first, list_->firstDay) - 1); i < list_->days.size() && list_->days[i].day <= last; ++i)
        out.push_back(list_->days[i].day);
    law.ForEach(std::max(first, list_->lastDay + 1), last, push);
    return out;
}

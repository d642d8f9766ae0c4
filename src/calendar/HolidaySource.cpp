/*
 * Answers holiday questions from the built-in law or from a list that overrides it for a span of
 * years. FromList merges both into one bit table, so counting and walking go through Table()
 * without asking where a day came from. Only names need the distinction: NameOf takes them from
 * the list inside its years and from the rules elsewhere.
 */
#include "HolidaySource.h"

#include "HolidayNames.h"
#include "HolidayTable.h"

#include <algorithm>
#include <array>
#include <optional>

struct HolidaySource::List {
    int firstYear = 0, lastYear = 0;
    DaySerial firstDay = 0, lastDay = 0;
    std::vector<ListedHoliday> days;
    // The rules' table with the list's years replaced by the list's days:
    // counts and walks cost the same as with the built-in data.
    std::vector<std::uint64_t> bits;
    std::vector<std::uint32_t> countsBefore;
    HolidayTableData data{};
    std::optional<HolidayTable> table;

    const ListedHoliday* Find(DaySerial day) const
    {
        // The binary search needs `days` ascending, which FromList takes on trust from its caller.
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

    const HolidayTableData& law = CurrentLawHolidayTableData;
    list->bits.assign(law.bits, law.bits + law.wordCount);
    const auto bit = [&law](DaySerial day) { return std::size_t(day - law.firstDay); };
    // Clear the listed years before setting the list's days, or a holiday that only the rules know
    // would survive there. Offset 130, for example, is bit 2 of word 2.
    for (std::size_t offset = bit(list->firstDay); offset <= bit(list->lastDay); ++offset)
        list->bits[offset / 64] &= ~(std::uint64_t{1} << (offset % 64));
    for (const ListedHoliday& holiday : list->days)
        list->bits[bit(holiday.day) / 64] |= std::uint64_t{1} << (bit(holiday.day) % 64);
    // The counts are taken from the finished bits; a later change to the bits would leave them
    // stale.
    list->countsBefore = HolidayTable::CountsBefore(list->bits);
    // `data` points into the two vectors and the table keeps a reference to `data`, so the List is
    // filled in place on the heap and must not be copied, moved or have its vectors resized
    // afterwards.
    list->data = {law.firstDay, list->bits.size(), list->bits.data(), list->countsBefore.data()};
    list->table.emplace(list->data);

    HolidaySource source;
    source.list_ = std::move(list);
    return source;
}

const HolidayTable& HolidaySource::Table() const { return list_ ? *list_->table : HolidayTable::CurrentLaw(); }

int HolidaySource::FirstListedYear() const { return list_ ? list_->firstYear : 0; }
int HolidaySource::LastListedYear() const { return list_ ? list_->lastYear : 0; }

bool HolidaySource::IsListed(DaySerial day) const { return list_ && day >= list_->firstDay && day <= list_->lastDay; }

bool HolidaySource::Contains(DaySerial day) const { return Table().Contains(day); }

const char* HolidaySource::NameOf(DaySerial day) const
{
    // A lookup can replace the namer's cached year, so each thread has its own.
    thread_local HolidayNamer law(HolidayRuleSet::CurrentLaw);
    if (!IsListed(day)) return law.NameOf(day);
    const ListedHoliday* listed = list_->Find(day);
    if (!listed) return nullptr;
    // The list's general word gives way to the rules' more specific name; if the rules have none
    // for the day, the list's word is returned below.
    if (listed->name == "休日") {
        if (const char* own = law.NameOf(day)) return own;
    }
    return listed->name.c_str();
}

int HolidaySource::CountOnWeekdays(std::uint8_t weekdays, DaySerial after, DaySerial upTo) const
{
    return Table().CountOnWeekdays(weekdays, after, upTo);
}

std::vector<DaySerial> HolidaySource::DaysBetween(DaySerial first, DaySerial last) const
{
    std::vector<DaySerial> out;
    Table().ForEach(first, last, [&out](DaySerial day) { out.push_back(day); });
    return out;
}

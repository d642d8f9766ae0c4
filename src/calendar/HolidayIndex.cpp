/*
 * Gathers the holidays of a span of years once, then answers lookups by binary search. The two
 * shared indexes are built on first use and kept for the rest of the run.
 */
#include "HolidayIndex.h"

#include "CurrentLawHolidays.h"
#include "FixedHolidays.h"

#include <algorithm>

HolidayIndex::HolidayIndex(const YearHolidays& holidaysOfYear, int firstYear, int lastYear)
{
    all_.reserve(std::size_t(std::max(0, lastYear - firstYear + 1)) * 20);
    for (int year = firstYear; year <= lastYear; ++year) holidaysOfYear(year, all_);
    for (auto& days : byWeekday_) days.reserve(all_.size() / 6);
    // Walking the days in ascending order leaves each weekday's list ascending too, as the
    // searches in CountOnWeekday require.
    for (DaySerial day : all_) byWeekday_[DayOfWeek(day)].push_back(day);
}

const HolidayIndex& HolidayIndex::Fixed()
{
    // No fixed rule holds before 1948.
    static const HolidayIndex index(FixedHolidaysOfYear, 1948, 9999);
    return index;
}

const HolidayIndex& HolidayIndex::CurrentLaw()
{
    // The law took effect on 20 July 1948.
    static const HolidayIndex index(CurrentLawHolidaysOfYear, 1948, 9999);
    return index;
}

bool HolidayIndex::Contains(DaySerial day) const { return std::binary_search(all_.begin(), all_.end(), day); }

int HolidayIndex::CountOnWeekday(int weekday, DaySerial after, DaySerial upTo) const
{
    if (upTo <= after) return 0;
    const auto& days = byWeekday_[weekday];
    // `after` is excluded and `upTo` included: for days 10, 17 and 24, after 10 up to 24 counts 2.
    const auto first = std::upper_bound(days.begin(), days.end(), after);
    const auto last = std::upper_bound(first, days.end(), upTo);
    return int(last - first);
}

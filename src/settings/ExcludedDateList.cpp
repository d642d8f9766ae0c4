#include "ExcludedDateList.h"

#include <algorithm>

namespace {

// Scans from the first entry up to the first one later than `date`; a list
// read from a foreign file need not be sorted, and the scan keeps such a
// list as it is around the new entry.
struct Place {
    bool duplicate = false;
    int position = 0;  // of the first entry later than the date, or count + 1
};

Place FindPlace(const ExclusionSettings& settings, DaySerial day)
{
    for (int k = 1; k <= settings.ExcludedCount; ++k) {
        const DaySerial listed = DayOf(settings.ExcludedDates[k]);
        if (listed == day) return {true, k};
        if (listed > day) return {false, k};
    }
    return {false, settings.ExcludedCount + 1};
}

int InsertAt(ExclusionSettings& settings, int position, TDateTime date)
{
    auto& dates = settings.ExcludedDates;
    std::copy_backward(dates.begin() + position, dates.begin() + settings.ExcludedCount + 1,
                       dates.begin() + settings.ExcludedCount + 2);
    dates[position] = date;
    ++settings.ExcludedCount;
    return position;
}

}  // namespace

StoreOutcome InsertDate(ExclusionSettings& settings, TDateTime date)
{
    if (settings.ExcludedCount >= MaxExcludedDates) return {StoreResult::Full};
    const Place place = FindPlace(settings, DayOf(date));
    if (place.duplicate) return {StoreResult::Duplicate};
    return {StoreResult::Stored, InsertAt(settings, place.position, date)};
}

StoreOutcome ReplaceDate(ExclusionSettings& settings, int position, TDateTime date)
{
    if (FindPlace(settings, DayOf(date)).duplicate) return {StoreResult::Duplicate};
    RemoveDateAt(settings, position);
    const Place place = FindPlace(settings, DayOf(date));
    return {StoreResult::Stored, InsertAt(settings, place.position, date)};
}

void RemoveDateAt(ExclusionSettings& settings, int position)
{
    auto& dates = settings.ExcludedDates;
    std::copy(dates.begin() + position + 1, dates.begin() + settings.ExcludedCount + 1, dates.begin() + position);
    --settings.ExcludedCount;
}

int RemovePastDates(ExclusionSettings& settings, DaySerial today)
{
    int past = 0;
    while (past < settings.ExcludedCount && DayOf(settings.ExcludedDates[past + 1]) < today) ++past;
    auto& dates = settings.ExcludedDates;
    std::copy(dates.begin() + past + 1, dates.begin() + settings.ExcludedCount + 1, dates.begin() + 1);
    settings.ExcludedCount -= past;
    return past;
}

#pragma once

#include "ExclusionSettings.h"

// Edits of the excluded-date list as the list dialogs make them. Each keeps
// the list ascending by day with no day twice and never more than
// MaxExcludedDates entries. Positions count from 1.

enum class StoreResult { Stored, Duplicate, Full };

struct StoreOutcome {
    StoreResult result;
    int position = 0;  // where the date now stands, when stored
};

// Adds a date at its place. A date on a day already listed is refused, and
// so is any date while the list is full.
StoreOutcome InsertDate(ExclusionSettings& settings, TDateTime date);

// Replaces the entry at `position` with `date`, which then moves to its
// place. A date on a day already listed (the replaced entry included) is
// refused. Precondition: 1 <= position <= ExcludedCount.
StoreOutcome ReplaceDate(ExclusionSettings& settings, int position, TDateTime date);

// Removes the entry at `position`. Precondition: 1 <= position <= ExcludedCount.
void RemoveDateAt(ExclusionSettings& settings, int position);

// Removes the leading entries whose day is before `today` (an entry on
// today is not past) and returns how many went.
int RemovePastDates(ExclusionSettings& settings, DaySerial today);

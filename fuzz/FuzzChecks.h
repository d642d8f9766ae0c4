#pragma once

#include "files/SettingsFileContent.h"

#include <cstdio>
#include <cstdlib>

// Stops the run loudly when a decoded file breaks what the program relies on.
inline void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

inline void RequireSound(const SettingsFileContent& content)
{
    Require(content.dates.size() <= std::size_t(MaxExcludedDates), "at most 1000 dates");
    Require(IsValidDateValue(content.periodDate), "the period date is a day in 0001..9999");
    for (TDateTime date : content.dates) Require(IsValidDateValue(date), "every date is a day in 0001..9999");
}

#pragma once

#include "settings/DateText.h"
#include "settings/ExclusionSettings.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Plain lists of dates, one per line, exchanged with other programs.
struct DateListRead {
    std::vector<TDateTime> dates;  // whole days, in file order
    int conversionErrors = 0;      // lines that were no date, counted until the limit
};

// Reads until the end or until MaxExcludedDates dates have been collected.
DateListRead ReadDateList(QByteArrayView bytes, const DateText& dateText);

// Sorted, each day once.
std::vector<TDateTime> SortedWithoutDuplicates(std::vector<TDateTime> dates);

QByteArray WriteDateList(std::span<const TDateTime> dates, const DateText& dateText);

#pragma once

#include "ReadStatus.h"
#include "settings/DateText.h"
#include "settings/ExclusionSettings.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <span>
#include <vector>

// Plain lists of dates, one per line, exchanged with other programs. A line
// may have spaces around its date and one pair of double quotes around it,
// as spreadsheets write them; anything else on the line makes it no date.
struct DateListRead {
    std::vector<TDateTime> dates;  // whole days, in file order; at most MaxExcludedDates
    int conversionErrors = 0;      // lines that were no date, counted until a date too many
    bool tooMany = false;          // more than MaxExcludedDates dates: the list cannot be taken
};

// Reads until the end or until a date beyond MaxExcludedDates is found. A
// full list of exactly MaxExcludedDates dates, as an export writes it, is
// read whole.
DateListRead ReadDateList(QByteArrayView bytes, const DateText& dateText);

// The same from a file, read piece by piece: memory stays bounded by the
// dates and one line, and only a regular file of at most LargestReadableFile
// bytes is read.
struct DateListFileRead {
    std::optional<DateListRead> read;  // nothing when the file could not be read
    QString error;                     // why not
    // Read for a list to take; Unreadable, Empty (no date) or TooMany.
    ReadStatus status = ReadStatus::Unreadable;
};
DateListFileRead ReadDateListFile(const QString& path, const DateText& dateText);

// Sorted, each day once.
std::vector<TDateTime> SortedWithoutDuplicates(std::vector<TDateTime> dates);

// One date per line as yyyy/MM/dd, CR LF.
QByteArray WriteDateList(std::span<const TDateTime> dates);

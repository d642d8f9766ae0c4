#pragma once

#include "ReadStatus.h"
#include "settings/DateText.h"
#include "settings/ExclusionSettings.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <span>
#include <vector>

// Plain lists of dates, one per line, exchanged with other programs, read
// as spreadsheets write them: UTF-8 with or without a byte order mark, or
// Shift_JIS (code page 932) when the file is not UTF-8; any line end; a
// first line without a digit is a header and blank lines are skipped. A
// line may have spaces around its date and one pair of double quotes around
// it; anything else on the line makes it no date. Dates are read in every
// shape DateText::ReadTyped takes.
struct DateListBadLine {
    int line = 0;                  // from 1
    DateText::TypedProblem problem = DateText::TypedProblem::NotDate;
    QString text;                  // the line as shown: bytes that are no text as \xNN
};
// Bad lines named one by one; the rest are only counted.
inline constexpr int NamedBadLines = 20;
struct DateListRead {
    std::vector<TDateTime> dates;  // whole days, in file order; at most MaxExcludedDates
    int conversionErrors = 0;      // lines that were no date, counted until a date too many
    std::vector<DateListBadLine> badLines;  // the first NamedBadLines of them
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

// The window's words for an import: the completion notice (with the error
// count), or the warning of an empty or overfull list; the first few bad
// lines named with their numbers and reasons, and how many more there are.
QString DateListImportWords(const DateListRead& read);
// The same for a file's read; Unreadable has the words of ReadStatus.
QString DateListImportWords(const DateListFileRead& file);

// Sorted, each day once.
std::vector<TDateTime> SortedWithoutDuplicates(std::vector<TDateTime> dates);

// One date per line as yyyy/MM/dd, CR LF.
QByteArray WriteDateList(std::span<const TDateTime> dates);

#pragma once

#include <QString>

// How reading a file the user named ended, for the window and the command
// line alike.
enum class ReadStatus {
    Read,
    Missing,     // no such file
    Unreadable,  // it could not be read; the reader says why
    Broken,      // not a file of the kind asked for
    Empty,       // a date list without a date
    TooMany,     // a date list of more than MaxExcludedDates dates
};

// The words for a status other than Read: the window shows them as they are
// (an unreadable file's with its name and the reason), the command line
// with the name.
QString ReadStatusWords(ReadStatus status);

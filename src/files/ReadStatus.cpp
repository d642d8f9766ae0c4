/*
 * Gives the user's words for how reading a file ended; a file that was read well has none and
 * yields an empty string.
 */
#include "ReadStatus.h"

#include "settings/Wording.h"

QString ReadStatusWords(ReadStatus status)
{
    switch (status) {
    case ReadStatus::Read: break;
    case ReadStatus::Missing: return Wording::MissingFile;
    case ReadStatus::Unreadable: return Wording::CannotReadHead;
    case ReadStatus::Broken: return Wording::BrokenFile;
    case ReadStatus::Empty: return Wording::NothingToImport;
    case ReadStatus::TooMany: return Wording::TooManyToImport();
    }
    return QString();
}

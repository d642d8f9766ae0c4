/*
 * Supplies the Japanese weekday names and the reason for a listed day.
 */
#include "Wording.h"

#include <array>

QString WeekdayLetter(int weekday)
{
    static const std::array<const char16_t*, 7> letters{u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    // at() throws std::out_of_range for a number outside 1..7.
    return QString::fromUtf16(letters.at(std::size_t(weekday - 1)));
}

QString WeekdayName(int weekday) { return WeekdayLetter(weekday) + QStringLiteral("曜日"); }

QString ListedDateReason() { return QStringLiteral("個別除外日"); }

/*
 * Names any holiday with the one word 祝日, after asking the index that currentLaw picks.
 */
#include "HolidayNames.h"

#include "calendar/HolidayIndex.h"

QString HolidayNameOf(DaySerial day, bool currentLaw)
{
    const HolidayIndex& holidays = currentLaw ? HolidayIndex::CurrentLaw() : HolidayIndex::Fixed();
    return holidays.Contains(day) ? QStringLiteral("祝日") : QString();
}

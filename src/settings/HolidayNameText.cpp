#include "HolidayNameText.h"

#include "HolidayData.h"

#include "calendar/HolidayNames.h"

QString HolidayNameOf(DaySerial day, bool currentLaw)
{
    if (currentLaw) return QString::fromUtf8(ActiveHolidaySource().NameOf(day));
    // A namer per thread works out each year once while a caller walks the
    // days of a period.
    thread_local HolidayNamer fixed(HolidayRuleSet::Fixed);
    return QString::fromUtf8(fixed.NameOf(day));
}

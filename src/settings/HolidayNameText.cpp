#include "HolidayNameText.h"

#include "calendar/HolidayNames.h"

QString HolidayNameOf(DaySerial day, bool currentLaw)
{
    // A namer per thread and rule set works out each year once while a
    // caller walks the days of a period.
    thread_local HolidayNamer fixed(HolidayRuleSet::Fixed), law(HolidayRuleSet::CurrentLaw);
    return QString::fromUtf8((currentLaw ? law : fixed).NameOf(day));
}

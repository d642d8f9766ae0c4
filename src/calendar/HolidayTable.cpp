/*
 * Wraps the generated data of each rule set in one shared table, constructed at compile time.
 */
#include "HolidayTable.h"

const HolidayTable& HolidayTable::Fixed()
{
    static constexpr HolidayTable table(FixedHolidayTableData);
    return table;
}

const HolidayTable& HolidayTable::CurrentLaw()
{
    static constexpr HolidayTable table(CurrentLawHolidayTableData);
    return table;
}

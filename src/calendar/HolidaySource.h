#pragma once

#include "DateValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HolidayTable;

// The holidays of the law as amended to date, taken either from the
// program's own rules or, for the years an official list covers, from that
// list (the rules still give the years outside it). A small value: copies
// share the list, which never changes once made.

struct ListedHoliday {
    DaySerial day;
    std::string name;  // UTF-8, as the list gives it (休日 for derived days)
};

class HolidaySource {
public:
    // The program's own rules.
    HolidaySource() = default;
    // `days` ascending without repeats, every one of them in firstYear..lastYear.
    static HolidaySource FromList(std::vector<ListedHoliday> days, int firstYear, int lastYear);

    bool IsBuiltIn() const { return !list_; }
    // The years the list covers; 0 for the built-in rules.
    int FirstListedYear() const;
    int LastListedYear() const;
    // True when the list, not the rules, decides `day`.
    bool IsListed(DaySerial day) const;

    // The holidays as a table for counting: the built-in one, or one made
    // of the list's days and the rules' outside them. Valid as long as this
    // source or a copy lives.
    const HolidayTable& Table() const;

    bool Contains(DaySerial day) const;
    // The holiday's name on `day`, or null when the day is none. A day the
    // list calls 休日 takes the rules' name for it where they have one
    // (振替休日, 国民の休日). Valid as long as this source or a copy lives.
    const char* NameOf(DaySerial day) const;
    // Holidays on the weekdays of `weekdays` (bits as WeekdayBit) in the days
    // after `after` up to and including `upTo`; none when upTo <= after.
    int CountOnWeekdays(std::uint8_t weekdays, DaySerial after, DaySerial upTo) const;
    // Every holiday from `first` to `last`, ascending.
    std::vector<DaySerial> DaysBetween(DaySerial first, DaySerial last) const;

    friend bool operator==(const HolidaySource& a, const HolidaySource& b) { return a.list_ == b.list_; }

private:
    struct List;
    std::shared_ptr<const List> list_;
};

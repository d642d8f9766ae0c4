#pragma once

// The days of one recurring event as libical's iterator gives them, walked
// plainly from DTSTART instance by instance: no jump ahead, no end of its
// own in place of the rule's, no judging of rules. A second opinion on the
// reader's shortcuts, for the differential test and the fuzz target.

#include "calendar/DateValue.h"

#include <QByteArray>

#include <libical/ical.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

struct PlainRecurrence {
    std::vector<DaySerial> days;  // ascending, each once, in [first, last]
    bool dated = true;            // DTSTART and every value a date or a floating time
};

// Nothing when the calendar holds no event with a DTSTART, a rule libical
// cannot read, or more than `mostInstances` instances before `last`.
inline std::optional<PlainRecurrence> WalkPlainly(const QByteArray& calendar, DaySerial first, DaySerial last,
                                                  int mostInstances = 100'000)
{
    icalerror_set_errors_are_fatal(0);
    icalcomponent* root = icalparser_parse_string(calendar.constData());
    if (!root) return std::nullopt;
    struct Free {
        icalcomponent* c;
        ~Free() { icalcomponent_free(c); }
    } owner{root};
    icalcomponent* event = icalcomponent_isa(root) == ICAL_VEVENT_COMPONENT
                               ? root
                               : icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
    if (!event) return std::nullopt;
    icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!dtstart) return std::nullopt;
    const icaltimetype start = icalproperty_get_dtstart(dtstart);
    if (icaltime_is_null_time(start) || !IsValidCivilDate(start.year, start.month, start.day)) return std::nullopt;

    PlainRecurrence result;
    const auto dayOf = [&result](const icaltimetype& t) -> std::optional<DaySerial> {
        if (icaltime_is_null_time(t) || !IsValidCivilDate(t.year, t.month, t.day)) return std::nullopt;
        if (!t.is_date && (icaltime_is_utc(t) || t.zone)) result.dated = false;
        return EncodeDate(t.year, t.month, t.day);
    };
    std::set<DaySerial> days, removed;
    days.insert(*dayOf(start));
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (rule.freq == ICAL_NO_RECURRENCE || rule.interval < 1) return std::nullopt;
        // Days past the last one asked for are not looked for: the rule ends
        // a day after it unless it ends before. A count still counts from
        // the start.
        const DaySerial end = std::min(last + 2, MaxDaySerial);
        if (icaltime_is_null_time(rule.until) || !IsValidCivilDate(rule.until.year, rule.until.month, rule.until.day) ||
            EncodeDate(rule.until.year, rule.until.month, rule.until.day) > end) {
            const CivilDate endDay = DecodeDate(end);
            rule.until = start;
            rule.until.year = endDay.year;
            rule.until.month = endDay.month;
            rule.until.day = endDay.day;
        }
        icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
        if (!it) return std::nullopt;
        int instances = 0;
        for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
            const auto day = dayOf(t);
            if (!day || *day > last) break;
            if (++instances > mostInstances) {
                icalrecur_iterator_free(it);
                return std::nullopt;
            }
            days.insert(*day);
        }
        icalrecur_iterator_free(it);
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        if (const auto day = dayOf(icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time)) days.insert(*day);
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        if (const auto day = dayOf(icalproperty_get_exdate(p))) removed.insert(*day);
    for (DaySerial day : days)
        if (day >= first && day <= last && !removed.contains(day)) result.days.push_back(day);
    return result;
}

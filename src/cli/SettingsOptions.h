#pragma once

#include "Arguments.h"
#include "ClosureOptions.h"
#include "CommandError.h"
#include "RuleDays.h"

#include "count/DayCounter.h"
#include "settings/ExclusionSettings.h"

#include <QStringList>

#include <optional>
#include <vector>

// The options that make up the settings of a count (--weekdays, --holidays,
// --dates, --dates-file, --settings, the rule set, the closures, --closed), gathered
// first and applied once all are read.
class SettingsOptions {
public:
    // Takes one option of the settings; false when `option` is none of them.
    bool Take(const QString& option, std::optional<QString>& inlineValue, ArgumentReader& args);

    // The settings: the dates, with the closures' days and the calendar
    // files' days from `first` to `last`, sorted, without a day twice; the
    // rule set of the options, else of the settings files, else the current law.
    ExclusionSettings Finish(DaySerial first = 0, DaySerial last = -1) const { return Finish(first, last, true); }

    // The settings of one period as a batch row takes them: what
    // Finish(first, last) gives, or where the calendar files' days are more
    // than the list holds, those days of the period's years beside the list,
    // not bound by the limit of MaxExcludedDates, which the listed dates and
    // the closures' days keep; failing as Finish does when neither reads.
    struct PeriodSettings {
        ExclusionSettings settings;
        std::vector<DaySerial> moreDays;
        DayCounter Counter() const { return DayCounter(settings, moreDays); }
    };
    PeriodSettings ForPeriod(DaySerial first, DaySerial last) const;

    // Closures and calendar files bring days of the period only.
    bool DependsOnPeriod() const { return !calendars_.isEmpty() || !closures_.IsEmpty(); }

    // The closures' and calendar files' days year by year, for a batch.
    RuleDays MakeRuleDays() const { return RuleDays(closures_, calendars_, timedEvents_); }

private:
    ExclusionSettings Finish(DaySerial first, DaySerial last, bool withCalendars) const;

    ExclusionSettings settings_;
    std::vector<DaySerial> dates_;
    QStringList calendars_;  // iCalendar files given to --dates-file
    bool timedEvents_ = false;  // --timed-events: their timed events count on their first day
    QStringList sources_;  // the options that brought dates
    std::optional<HolidayRuleSet> rules_, fileRules_;
    ClosureOptions closures_;
};

// Reads the operands and options of a command that counts: the settings
// options, and `other(option, inlineValue)` for the command's own.
template <class Other>
QStringList ReadCountArguments(ArgumentReader& args, SettingsOptions& settings, Other other)
{
    QStringList operands;
    while (!args.AtEnd()) {
        const QString arg = args.Take();
        if (!args.IsOption(arg)) {
            operands << arg;
            continue;
        }
        auto [option, inlineValue] = SplitOption(arg);
        if (!settings.Take(option, inlineValue, args) && !other(option, inlineValue))
            Fail(CliText::tr("unknown option: '%1'").arg(arg));
    }
    return operands;
}

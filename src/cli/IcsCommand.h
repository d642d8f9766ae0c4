#pragma once

#include "calendar/HolidayTable.h"
#include "count/DayCounter.h"
#include "settings/ExclusionSettings.h"

#include <QString>
#include <QTextStream>

#include <optional>

// zendaly-cli ics and holidays --ics: the days a count takes out, or the
// holidays of some years, as an iCalendar file.

struct IcsCommandOptions {
    bool withWeekdays = false;
    std::optional<QString> title;   // --name
    std::optional<QString> output;  // -o / --output; standard output when absent
};

// Takes one of the ics command's own options (--with-weekdays, --name,
// --output); `value` gives the option's value. False for any other option.
template <class Value>
bool TakeIcsOption(const QString& option, bool hasInlineValue, Value value, IcsCommandOptions& options)
{
    if (option == QLatin1String("--name")) return bool(options.title = value());
    if (option == QLatin1String("--output") || option == QLatin1String("-o")) return bool(options.output = value());
    if (!hasInlineValue && option == QLatin1String("--with-weekdays")) return options.withWeekdays = true;
    return false;
}

// What a run gave besides the file: why it failed with the exit status.
struct IcsCommandOutcome {
    QString error;
    int status = 0;
    QString warning;  // days the file cannot hold, for standard error
};

// The days taken out from `first` to `last`, both included, written to the
// file of the options or else to `out` as they come.
IcsCommandOutcome RunIcsExport(const DayCounter& counter, DaySerial first, DaySerial last,
                               const IcsCommandOptions& options, QTextStream& out);
// The holidays of the years by a rule set.
IcsCommandOutcome RunHolidayIcs(HolidayRuleSet rules, int firstYear, int lastYear, const IcsCommandOptions& options,
                                QTextStream& out);

// An iCalendar command's failure thrown as a CommandError; a warning (days
// the file cannot hold) goes to `err`.
void IcsOrFail(const IcsCommandOutcome& outcome, QTextStream& err);

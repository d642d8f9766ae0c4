/*
 * Keeps closure rules as they were parsed and turns them into days when a period is asked for, so
 * one object can answer for several periods. Take fills the monthly and yearly lists, and
 * DaysBetween merges them with the preset spans into one list.
 */
#include "ClosureOptions.h"

#include "CommandError.h"

#include <QStringList>

#include <algorithm>

bool ClosureOptions::Names(const QString& option)
{
    return option == QLatin1String("--monthly") || option == QLatin1String("--yearly");
}

std::optional<QString> ClosureOptions::Take(const QString& option, const QString& value)
{
    // Whatever is not --monthly is read as --yearly, so callers have to ask Names first.
    if (option == QLatin1String("--monthly")) {
        const auto closure = ParseMonthlyRule(value);
        if (!closure)
            return CliText::tr("not a monthly closure (such as 2sat,4sat or lastfri): '%1'").arg(value);
        monthly_.push_back(*closure);
    } else {
        const auto closure = ParseYearlyRule(value);
        if (!closure) return CliText::tr("not a yearly span MM-DD..MM-DD: '%1'").arg(value);
        yearly_.push_back(*closure);
    }
    return std::nullopt;
}

QStringList ClosureOptions::Sources() const
{
    QStringList sources;
    if (!monthly_.empty()) sources << QStringLiteral("--monthly");
    if (!yearly_.empty()) sources << QStringLiteral("--yearly");
    if (!presets_.empty()) sources << QStringLiteral("--closed");
    return sources;
}

std::vector<DaySerial> ClosureOptions::DaysBetween(DaySerial first, DaySerial last) const
{
    std::vector<DaySerial> days;
    for (const MonthlyClosure& closure : monthly_) {
        const auto add = MonthlyClosureDaysBetween(closure, first, last);
        days.insert(days.end(), add.begin(), add.end());
    }
    // Yearly and preset spans are of one type and differ only in the name Sources gives them.
    for (const auto* spans : {&yearly_, &presets_})
        for (const RecurringClosure& closure : *spans) {
            const auto add = ClosureDaysBetween(closure, first, last);
            days.insert(days.end(), add.begin(), add.end());
        }
    std::sort(days.begin(), days.end());
    // unique drops equal neighbours only, hence the sort before it. A second Saturday that also
    // lies in a yearly span is in the list twice until here.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

#pragma once

#include "settings/RecurringClosure.h"

#include <QString>

#include <optional>
#include <vector>

// --monthly RULE and --yearly MM-DD..MM-DD: closures whose days join the
// listed dates within the period a command looks at.
class ClosureOptions {
public:
    // True for the two options this takes.
    static bool Names(const QString& option);
    // Takes the value of one of them; the message when it is malformed.
    std::optional<QString> Take(const QString& option, const QString& value);
    // The yearly span of a set of closed days (--closed).
    void AddPresetSpan(const RecurringClosure& span) { presets_.push_back(span); }
    bool IsEmpty() const { return monthly_.empty() && yearly_.empty() && presets_.empty(); }
    // The options that brought closures, for messages.
    QStringList Sources() const;
    // The days of every closure from `first` to `last` (both included), ascending, each once.
    std::vector<DaySerial> DaysBetween(DaySerial first, DaySerial last) const;

private:
    std::vector<MonthlyClosure> monthly_;
    std::vector<RecurringClosure> yearly_;
    std::vector<RecurringClosure> presets_;
};

/*
 * Finds the date that lies N steps from a start date and writes it in the chosen style.
 * TakeRuleOption gathers unit, roll and flags into a DueDateRule, and RunDate refuses combinations
 * that do not go together. FindDueDate then does the search and calls back for a counter over the
 * period it names. Its status decides between a refusal and the date; with --batch the rule goes
 * to RunBatchCommand instead.
 */
#include "Commands.h"

#include "BatchCommand.h"
#include "Listing.h"
#include "OutputEncoding.h"
#include "SettingsOptions.h"

#include "count/DueDate.h"

#include <QRegularExpression>

#include <optional>

namespace {

// The enum value is held as an int so that one lookup serves units and rolls alike; the caller
// casts it back.
struct Named {
    const char* name;
    int value;
};

constexpr Named Units[] = {{"days", int(StepUnit::Days)},
                           {"weeks", int(StepUnit::Weeks)},
                           {"months", int(StepUnit::Months)},
                           {"years", int(StepUnit::Years)}};
constexpr Named Rolls[] = {{"following", int(RollRule::Following)},
                           {"preceding", int(RollRule::Preceding)},
                           {"modified-following", int(RollRule::ModifiedFollowing)}};

// The table's length is deduced from the array. Names must match exactly, case included: "Days"
// finds nothing.
template <std::size_t Size>
std::optional<int> ValueNamed(const Named (&table)[Size], const QString& name)
{
    for (const Named& row : table)
        if (name == QLatin1String(row.name)) return row.value;
    return std::nullopt;
}

// --unit, --month-end, --period and --roll: how the date is reached and moved.
bool TakeRuleOption(const QString& option, std::optional<QString>& inlineValue, ArgumentReader& args,
                    DueDateRule& rule, QString& unitName)
{
    if (option == QLatin1String("--unit")) {
        // The word is kept beside the rule because the out-of-range message in RunDate repeats it.
        unitName = args.TakeValue(option, inlineValue);
        const auto unit = ValueNamed(Units, unitName);
        if (!unit) Fail(CliText::tr("not a unit (days, weeks, months or years): '%1'").arg(unitName));
        rule.unit = StepUnit(*unit);
    } else if (option == QLatin1String("--roll")) {
        const QString value = args.TakeValue(option, inlineValue);
        const auto roll = ValueNamed(Rolls, value);
        if (!roll) Fail(CliText::tr("not a roll (following, preceding or modified-following): '%1'").arg(value));
        rule.roll = RollRule(*roll);
    } else if (option == QLatin1String("--month-end") && !inlineValue) {
        // Written as --month-end=x the option does not get here: it falls through to the false
        // below, as --period=x does.
        rule.monthEnd = true;
    } else if (option == QLatin1String("--period") && !inlineValue) {
        rule.period = true;
    } else {
        // No value has been taken at this point, so the caller can still offer the option to its
        // other handlers.
        return false;
    }
    return true;
}

}  // namespace

int RunDate(ArgumentReader& args, QTextStream& out, QTextStream& err)
{
    SettingsOptions options;
    DateStyle style = DateStyle::Iso;
    bool batch = false;
    DueDateRule rule;
    QString unitName;
    std::optional<OutputEncoding> encoding;
    const QStringList operands = ReadCountArguments(args, options, [&](const QString& option, auto& inlineValue) {
        if (TakeRuleOption(option, inlineValue, args, rule, unitName)) return true;
        if (TakeEncodingOption(args, option, inlineValue, encoding)) return true;
        if (!inlineValue && option == QLatin1String("--batch")) return batch = true;
        // What is left is --era, which takes no value.
        if (inlineValue || option != QLatin1String("--era")) return false;
        style = DateStyle::Era;
        return true;
    });
    // No name in Units leads to CountedDays, so this unit means that --unit was not given. "--unit
    // days" is a different unit and passes.
    if (rule.monthEnd && rule.unit == StepUnit::CountedDays) Fail(CliText::tr("--month-end needs --unit"));
    if (rule.period && rule.unit == StepUnit::CountedDays) Fail(CliText::tr("--period needs --unit"));
    if (rule.period && rule.monthEnd) Fail(CliText::tr("--period and --month-end exclude each other"));
    if (encoding && !batch) Fail(CliText::tr("--encoding goes with --batch"));
    if (batch) return RunBatchCommand(BatchKind::Date, operands, options, style, out, err, rule, encoding);
    if (operands.size() < 2) Fail(CliText::tr("date needs FROM and N"));
    if (operands.size() > 2) Fail(CliText::tr("unexpected argument: '%1'").arg(operands[2]));
    const DaySerial from = ParseIsoDate(operands[0]);
    // The pattern tells text that is no number, a bad argument with the usage hint, from a number
    // that is merely too large, which is refused further down without it.
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?\\d+")));
    if (!number.match(operands[1]).hasMatch()) Fail(CliText::tr("not a number of days: '%1'").arg(operands[1]));
    // A number beyond an int is beyond the calendar too.
    bool fits = false;
    // 3000000000 matches the pattern but does not fit a 32-bit int; `fits` is then false and the
    // result is OutOfRange without a search.
    const int n = operands[1].toInt(&fits);
    // It lives outside the callback because FindDueDate is handed a pointer to it. A further call
    // builds a new counter in its place, so the one given before is gone by then.
    std::optional<DayCounter> counter;
    const DueDate result = fits ? FindDueDate(from, n, rule,
                                              [&](DaySerial first, DaySerial last) {
                                                  const SettingsOptions::PeriodSettings period = options.ForPeriod(first, last);
                                                  return &counter.emplace(period.settings, period.moreDays);
                                              })
                                : DueDate{DueDateStatus::OutOfRange};
    // Refuse and Fail throw, so no case runs on into the next; only Found reaches the output.
    switch (result.status) {
    case DueDateStatus::NoCountedDay:
    case DueDateStatus::NoSettings:  // Finish has failed with its own message before
        Refuse(CliText::tr("the settings leave no counted day: every weekday is excluded"));
    case DueDateStatus::BackwardPeriod: Refuse(BackwardPeriodText(operands[1]));
    case DueDateStatus::OutOfRange:
        // Without --unit there is no unit word to put into the general message, hence a wording of
        // its own. With "--unit months" and N 5 the other one starts "the date 5 months from".
        if (rule.unit == StepUnit::CountedDays)
            Refuse(CliText::tr("%1 counted days from %2 lie outside 0001-01-01..9999-12-31").arg(operands[1], operands[0]));
        Refuse(CliText::tr("the date %1 %2 from %3 lies outside 0001-01-01..9999-12-31")
                   .arg(operands[1], unitName, operands[0]));
    case DueDateStatus::Found: break;
    }
    out << DateInStyle(result.day, style) << '\n';
    return 0;
}

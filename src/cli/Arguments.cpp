/*
 * Walks the command line and turns its operands into dates, years, weekdays and rule sets.
 * ArgumentReader hands out one argument at a time, and IsOption judges only the latest one, so it
 * has to be asked before the next Take. The parsers return a value in range or end in Fail, and
 * have no return after it: they count on Fail not coming back.
 */
#include "Arguments.h"

#include "CommandError.h"

#include "calendar/DateValue.h"
#include "settings/DateText.h"
#include "settings/RecurringClosure.h"

#include <QRegularExpression>

#include <algorithm>
#include <variant>

ArgumentReader::ArgumentReader(QStringList arguments) : arguments_(std::move(arguments))
{
    optionsEnd_ = arguments_.indexOf(QStringLiteral("--"));
    // Without a "--" the size stands in for its index, so every argument lies before the end of
    // the options.
    if (optionsEnd_ < 0) optionsEnd_ = arguments_.size();
}

QString ArgumentReader::Take()
{
    // Position steps over the "--", so it is never handed out. For a -- --x the second Take
    // returns --x with taken_ = 2, past optionsEnd_ = 1, and IsOption says no. Call only when
    // AtEnd is false.
    next_ = Position();
    taken_ = next_++;
    return arguments_[taken_];
}

QString ArgumentReader::TakeCommand()
{
    if (AtEnd()) Fail(CliText::tr("a command is needed"));
    return Take();
}

QString ArgumentReader::TakeValue(const QString& option, std::optional<QString>& inlineValue)
{
    // Clearing the inline value as it is taken lets the caller see afterwards whether one was left
    // unused.
    if (inlineValue) return *std::exchange(inlineValue, std::nullopt);
    if (AtEnd()) Fail(CliText::tr("option '%1' needs a value").arg(option));
    return Take();
}

QStringList ArgumentReader::Rest() const
{
    QStringList rest = arguments_.mid(next_);
    // Once past the "--", it is put back so that a new reader still sees operands: a -- b c after
    // taking b gives -- c. Before that, mid still contains it.
    if (next_ > optionsEnd_) rest.prepend(QStringLiteral("--"));
    return rest;
}

QStringList ArgumentReader::OptionsPart(const QStringList& arguments)
{
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    return end < 0 ? arguments : arguments.first(end);
}

OptionArgument SplitOption(const QString& arg)
{
    // Only the first '=' splits: --a=b=c has the value b=c. "--a=" has an empty value, which is
    // not the same as none.
    const auto equals = arg.indexOf(QLatin1Char('='));
    if (equals < 0) return {arg, std::nullopt};
    return {arg.left(equals), arg.mid(equals + 1)};
}

QString DateProblemText(DateText::TypedProblem problem, const QString& text)
{
    switch (problem) {
    case DateText::TypedProblem::OutsideEra:
        return CliText::tr("not a day of that era (its era had not begun or had ended): '%1'").arg(text);
    case DateText::TypedProblem::BeforeEraDates:
        return CliText::tr("era dates are read from Meiji 6 (1873) on: '%1'").arg(text);
    case DateText::TypedProblem::ImpossibleDate: return CliText::tr("no such day in that year: '%1'").arg(text);
    case DateText::TypedProblem::NotDate: break;
    }
    return CliText::tr("not a date YYYY-MM-DD in 0001..9999: '%1'").arg(text);
}

DaySerial ParseIsoDate(const QString& text)
{
    // Spaces around an argument are forgiven, a line end or a control character is not.
    const bool control = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    const auto read = control ? DateText::TypedProblem::NotDate : DateText::System().ReadTyped(text);
    if (const TDateTime* date = std::get_if<TDateTime>(&read)) return DayOf(*date);
    Fail(DateProblemText(std::get<DateText::TypedProblem>(read), text));
}

int ParseYear(const QString& text)
{
    // The pattern keeps out the signs and spaces that toInt would accept, and four digits cannot
    // overflow; of what passes, the range check refuses only zero.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,4}")));
    if (digits.match(text).hasMatch()) {
        const int year = text.toInt();
        if (year >= 1 && year <= 9999) return year;
    }
    Fail(CliText::tr("not a year in 1..9999: '%1'").arg(text));
}

int ParseWeekday(const QString& text)
{
    if (const std::optional<int> weekday = WeekdayFromText(text)) return *weekday;
    Fail(CliText::tr("not a weekday (1..7, sun..sat or 日..土): '%1'").arg(text));
}

QString WithoutSpaces(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

bool TakeRuleSetOption(const QString& arg, std::optional<HolidayRuleSet>& rules)
{
    std::optional<HolidayRuleSet> chosen;
    if (arg == QLatin1String("--fixed-rules")) chosen = HolidayRuleSet::Fixed;
    if (arg == QLatin1String("--current-law")) chosen = HolidayRuleSet::CurrentLaw;
    if (!chosen) return false;
    // Repeating the same option is allowed; only the opposite one fails. `rules` stays empty until
    // one of them is given.
    if (rules && *rules != *chosen) Fail(CliText::tr("--fixed-rules and --current-law exclude each other"));
    rules = chosen;
    return true;
}

QStringList Operands(ArgumentReader& args, int count, const QString& missing, bool* era)
{
    QStringList operands;
    while (!args.AtEnd()) {
        const QString arg = args.Take();
        // After a "--", IsOption is false and even --era is an operand. Without `era` it is
        // refused below as an unknown option.
        if (era && args.IsOption(arg) && arg == QLatin1String("--era")) {
            *era = true;
            continue;
        }
        if (args.IsOption(arg)) Fail(CliText::tr("unknown option: '%1'").arg(arg));
        operands << arg;
    }
    // Counted only after everything is read, so an unknown option is reported ahead of a wrong
    // number of operands.
    if (operands.size() < count) Fail(missing);
    if (operands.size() > count) Fail(CliText::tr("unexpected argument: '%1'").arg(operands[count]));
    return operands;
}

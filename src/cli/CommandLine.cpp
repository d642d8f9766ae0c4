#include "CommandLine.h"

#include "calendar/DateValue.h"
#include "calendar/HolidayTable.h"
#include "cli/HolidayCompare.h"
#include "cli/BatchCommand.h"
#include "cli/CalendarCommand.h"
#include "cli/ClosureOptions.h"
#include "cli/Listing.h"
#include "count/DateStep.h"
#include "count/DayBreakdown.h"
#include "count/DayCount.h"
#include "settings/ExclusionSettings.h"
#include "settings/RecurringClosure.h"
#include "settings/Summary.h"
#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/IcsCalendar.h"
#include "files/SettingsFile.h"
#include "settings/Wording.h"
#include "Version.h"

#include <QIODevice>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace {

const char* const Usage =
    "Usage:\n"
    "  zendaly-cli holidays [--names] [--fixed-rules | --current-law] [--era] FIRST_YEAR [LAST_YEAR]\n"
    "  zendaly-cli holidays --compare FILE [--era]\n"
    "  zendaly-cli count FROM TO [--weekdays LIST] [--holidays] [--dates LIST] [--dates-file FILE]\n"
    "                    [--fixed-rules | --current-law] [--settings FILE] [--label | --list [--era]]\n"
    "  zendaly-cli date FROM N [--weekdays LIST] [--holidays] [--dates LIST] [--dates-file FILE]\n"
    "                   [--fixed-rules | --current-law] [--settings FILE] [--era]\n"
    "  zendaly-cli count --batch [FILE|-] [count options]\n"
    "  zendaly-cli date --batch [FILE|-] [date options]\n"
    "  zendaly-cli calendar YEAR [--start-month M] [count options] [--tsv | --pdf FILE [--title TEXT]]\n"
    "                       [--monday-first]\n"
    "  zendaly-cli show [--era] FILE\n"
    "  zendaly-cli convert IN OUT\n"
    "\n"
    "Dates are YYYY-MM-DD in 0001..9999, or in an era from 1873 on: 令和8年12月15日,\n"
    "R8/12/15, R8.12.15, H21/2/1 (M, T, S, H, R); FROM and TO may come in either order.\n"
    "The count covers the days after the earlier date up to and including the later one.\n"
    "  --weekdays LIST  excluded weekdays, comma-separated: 1..7 (1 = Sunday),\n"
    "                   sun,mon,tue,wed,thu,fri,sat or 日,月,火,水,木,金,土\n"
    "  --holidays       exclude the national holidays\n"
    "  --dates LIST     excluded dates, comma-separated YYYY-MM-DD (at most 1000)\n"
    "  --dates-file FILE  excluded dates from a date list (.csv/.txt, one date per line),\n"
    "                   read as the window's import reads it, or from an iCalendar file\n"
    "                   (.ics): its all-day events, recurring ones over the period's years\n"
    "  --current-law    judge holidays by the holiday law as amended to date (the default)\n"
    "  --fixed-rules    judge holidays by the program's fixed rule table, as settings files\n"
    "                   without the current-law choice do\n"
    "  --settings FILE  take the weekdays, holidays and dates of a settings file (khl or khg);\n"
    "                   the options above add to them, and the file chooses the rule set\n"
    "                   unless --fixed-rules or --current-law is given\n"
    "  --monthly SPEC   add the days of a monthly closure within the period: items such as\n"
    "                   2sat,4sat (the 2nd and 4th Saturday) or lastfri, weekdays as --weekdays\n"
    "  --yearly MM-DD..MM-DD  add a span of every year within the period (12-29..01-03\n"
    "                   runs over the new year); at most 1000 dates in all\n"
    "  --label          print the result as the main window shows it\n"
    "  --list           print every day the count takes out with its reason instead:\n"
    "                   YYYY-MM-DD<TAB>weekday name, holiday name or 個別除外日\n"
    "\n"
    "holidays lists the holidays of the years by the current law (or --fixed-rules);\n"
    "with --names each line also gives the holiday's name after a TAB.\n"
    "holidays --compare FILE compares the Cabinet Office's holiday list (syukujitsu.csv,\n"
    "Shift_JIS or UTF-8) with the program's current-law holidays over the file's years:\n"
    "one line per difference, DATE<TAB>only in the file|only in the program|name differs\n"
    "<TAB>the program's name<TAB>the file's name; nothing when they agree.\n"
    "  --era            print dates in their era (令和8年12月15日) on holidays, count --list,\n"
    "                   date and show; dates before 1873 stay YYYY-MM-DD\n"
    "date prints the N-th counted day after FROM (N > 0), the |N|-th before it (N < 0)\n"
    "or FROM itself (N = 0), where a counted day is one the count with the same options\n"
    "would not take out: for N > 0, count FROM RESULT gives N.\n"
    "calendar gives the twelve months from M (1..12, default 1) of YEAR: with --tsv (the\n"
    "default) a line YYYY-MM<TAB>days<TAB>counted<TAB>weekday<TAB>holiday<TAB>listed per month,\n"
    "the days taken out per reason in the count's order, and a last line total<TAB>...;\n"
    "with --pdf FILE the year calendar as the window saves it (A4 landscape).\n"
    "--batch reads lines FROM,TO (count) or FROM,N (date) from FILE or standard input,\n"
    "separated by a comma, tab or semicolon, and writes each line back with the result\n"
    "appended after its separator; a first line without digits is a header and gets the\n"
    "column count or date. A bad line keeps its place with an empty result and is named\n"
    "on standard error; the status is then 2.\n"
    "show prints the settings summary of a file and its period date.\n"
    "convert rewrites a settings file: the text format when OUT ends in .khg, records otherwise.\n"
    "'--' ends the options: what follows is taken as operands.\n"
    "Exit status: 0 done, 1 a file or the output could not be written, 2 bad input,\n"
    "3 the holiday list differs from the program's holidays.\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
    int status = 2;
    bool aboutUsage = true;
};

[[noreturn]] void Fail(const QString& message) { throw UsageError(message.toStdString()); }

// A file that cannot be read, is broken or cannot be written.
[[noreturn]] void FailOnFile(const QString& message, int status = 2)
{
    UsageError error(message.toStdString());
    error.status = status;
    error.aboutUsage = false;
    throw error;
}

SettingsFileContent LoadOrFail(const QString& path)
{
    LoadOutcome outcome = LoadSettingsFile(path, DateText::System());
    switch (outcome.status) {
    case LoadStatus::Missing: FailOnFile(QStringLiteral("%1 '%2'").arg(Wording::MissingFile, path));
    case LoadStatus::Unreadable: FailOnFile(QStringLiteral("%1 '%2': %3").arg(Wording::CannotReadHead, path, outcome.error));
    case LoadStatus::Broken: FailOnFile(QStringLiteral("%1 '%2'").arg(Wording::BrokenFile, path));
    case LoadStatus::Loaded: break;
    }
    return std::move(outcome.content);
}

// A date list read as the window's import reads it.
std::vector<DaySerial> DateListOrFail(const QString& path)
{
    const DateListFileRead file = ReadDateListFile(path, DateText::System());
    if (!file.read) FailOnFile(QStringLiteral("%1 '%2': %3").arg(Wording::CannotReadHead, path, file.error));
    const DateListRead& read = *file.read;
    if (read.conversionErrors > 0)
        FailOnFile(QStringLiteral("'%1': %2 lines are no date").arg(path).arg(read.conversionErrors));
    if (read.dates.empty()) FailOnFile(QStringLiteral("%1 '%2'").arg(Wording::NothingToImport, path));
    if (read.tooMany)
        FailOnFile(QStringLiteral("--dates-file '%1' holds more than %2 dates").arg(path, QString::number(MaxExcludedDates)));
    std::vector<DaySerial> days;
    for (TDateTime date : read.dates) days.push_back(DayOf(date));
    return days;
}

// The days of a calendar file, its recurring events over the years given.
std::vector<DaySerial> CalendarDatesOrFail(const QString& path, int firstYear, int lastYear)
{
    const IcsFileImport file =
        ImportIcsFile(path, {.firstYear = firstYear, .lastYear = lastYear, .localZone = QTimeZone::systemTimeZone()});
    if (file.status != IcsImportStatus::Imported)
        FailOnFile(file.unreadable ? file.problem : QStringLiteral("%1 '%2'").arg(file.problem, path));
    return std::vector<DaySerial>(file.dates.begin(), file.dates.end());
}

DaySerial ParseIsoDate(const QString& text)
{
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("(\\d{4})-(\\d{2})-(\\d{2})")));
    const auto match = shape.match(text);
    if (match.hasMatch()) {
        const int year = match.captured(1).toInt(), month = match.captured(2).toInt(), day = match.captured(3).toInt();
        if (IsValidCivilDate(year, month, day)) return EncodeDate(year, month, day);
    }
    const auto era = DateText::ReadEra(text);
    if (const TDateTime* date = std::get_if<TDateTime>(&era)) return DayOf(*date);
    if (std::get<DateText::TypedProblem>(era) == DateText::TypedProblem::OutsideEra)
        Fail(QStringLiteral("not a day of that era (its era had not begun or had ended): '%1'").arg(text));
    if (std::get<DateText::TypedProblem>(era) == DateText::TypedProblem::ImpossibleDate)
        Fail(QStringLiteral("no such day in that year: '%1'").arg(text));
    Fail(QStringLiteral("not a date YYYY-MM-DD in 0001..9999: '%1'").arg(text));
}

int ParseYear(const QString& text)
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,4}")));
    if (digits.match(text).hasMatch()) {
        const int year = text.toInt();
        if (year >= 1 && year <= 9999) return year;
    }
    Fail(QStringLiteral("not a year in 1..9999: '%1'").arg(text));
}

int ParseWeekday(const QString& text)
{
    if (const std::optional<int> weekday = WeekdayFromText(text)) return *weekday;
    Fail(QStringLiteral("not a weekday (1..7, sun..sat or 日..土): '%1'").arg(text));
}

// Spaces around a list item are forgiven; other white space is no part of a date.
QString WithoutSpaces(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

// Splits "--name=value" and "--name value" alike. A "--" ends the options:
// the arguments after it are operands whatever they look like.
class ArgumentReader {
public:
    explicit ArgumentReader(QStringList arguments) : arguments_(std::move(arguments))
    {
        operandsFrom_ = arguments_.indexOf(QStringLiteral("--"));
        if (operandsFrom_ < 0)
            operandsFrom_ = arguments_.size();
        else
            arguments_.removeAt(operandsFrom_);
    }
    bool AtEnd() const { return next_ >= arguments_.size(); }
    QString Take() { return arguments_[next_++]; }
    // Whether the argument just taken is an option.
    bool IsOption(const QString& taken) const
    {
        return next_ - 1 < operandsFrom_ && taken.startsWith(QLatin1String("--"));
    }
    QString TakeValue(const QString& option, std::optional<QString>& inlineValue)
    {
        if (inlineValue) return *std::exchange(inlineValue, std::nullopt);
        if (AtEnd()) Fail(QStringLiteral("option '%1' needs a value").arg(option));
        return Take();
    }

private:
    QStringList arguments_;
    qsizetype next_ = 0;
    qsizetype operandsFrom_ = 0;
};

// Takes --fixed-rules and --current-law; false for any other argument.
bool TakeRuleSetOption(const QString& arg, std::optional<HolidayRuleSet>& rules)
{
    std::optional<HolidayRuleSet> chosen;
    if (arg == QLatin1String("--fixed-rules")) chosen = HolidayRuleSet::Fixed;
    if (arg == QLatin1String("--current-law")) chosen = HolidayRuleSet::CurrentLaw;
    if (!chosen) return false;
    if (rules && *rules != *chosen) Fail(QStringLiteral("--fixed-rules and --current-law exclude each other"));
    rules = chosen;
    return true;
}

QString RunHolidays(ArgumentReader& args, QTextStream& out)
{
    QStringList years;
    std::optional<HolidayRuleSet> rules;
    bool names = false;
    DateStyle style = DateStyle::Iso;
    while (!args.AtEnd()) {
        const QString arg = args.Take();
        if (!args.IsOption(arg))
            years << arg;
        else if (TakeRuleSetOption(arg, rules))
            continue;
        else if (arg == QLatin1String("--names"))
            names = true;
        else if (arg == QLatin1String("--era"))
            style = DateStyle::Era;
        else
            Fail(QStringLiteral("unknown option: '%1'").arg(arg));
    }
    if (years.isEmpty()) Fail(QStringLiteral("holidays needs FIRST_YEAR"));
    if (years.size() > 2) Fail(QStringLiteral("unexpected argument: '%1'").arg(years[2]));
    const int first = ParseYear(years[0]);
    const int last = years.size() == 2 ? ParseYear(years[1]) : first;
    if (last < first) Fail(QStringLiteral("LAST_YEAR comes before FIRST_YEAR: '%1'").arg(years[1]));

    BufferedOutput lines(out);
    const HolidayRuleSet chosen = rules.value_or(HolidayRuleSet::CurrentLaw);
    if (names)
        WriteNamedHolidayLines(lines, chosen, first, last, style);
    else
        WriteHolidayLines(lines, HolidayTable::Of(chosen), EncodeDate(first, 1, 1), EncodeDate(last, 12, 31), style);
    return QString();
}

// The options that make up the settings of a count, gathered first and
// applied once all are read.
class SettingsOptions {
public:
    // Takes one option of the settings; false when `option` is none of them.
    bool Take(const QString& option, std::optional<QString>& inlineValue, ArgumentReader& args)
    {
        if (option == QLatin1String("--weekdays")) {
            for (const QString& item : args.TakeValue(option, inlineValue).split(QLatin1Char(',')))
                settings_.SettingFlags.SetWeekdayExcluded(ParseWeekday(item), true);
        } else if (option == QLatin1String("--dates")) {
            for (const QString& item : args.TakeValue(option, inlineValue).split(QLatin1Char(',')))
                dates_.push_back(ParseIsoDate(WithoutSpaces(item)));
            sources_ << option;
        } else if (option == QLatin1String("--dates-file")) {
            const QString path = args.TakeValue(option, inlineValue);
            if (IsIcsFileName(path)) {
                calendars_ << path;  // read once the years of the period are known
            } else {
                const std::vector<DaySerial> listed = DateListOrFail(path);
                dates_.insert(dates_.end(), listed.begin(), listed.end());
            }
            sources_ << option;
        } else if (option == QLatin1String("--settings")) {
            const SettingsFileContent file = LoadOrFail(args.TakeValue(option, inlineValue));
            for (int weekday = 1; weekday <= 7; ++weekday)
                if (file.flags.IsWeekdayExcluded(weekday)) settings_.SettingFlags.SetWeekdayExcluded(weekday, true);
            if (file.flags.AreHolidaysExcluded()) settings_.SettingFlags.SetHolidaysExcluded(true);
            if (file.flags.IsCurrentLawChosen())
                fileRules_ = HolidayRuleSet::CurrentLaw;
            else if (!fileRules_)
                fileRules_ = HolidayRuleSet::Fixed;
            for (TDateTime date : file.dates) dates_.push_back(DayOf(date));
            if (!file.dates.empty()) sources_ << option;
        } else if (ClosureOptions::Names(option)) {
            if (const auto error = closures_.Take(option, args.TakeValue(option, inlineValue))) Fail(*error);
        } else if (option == QLatin1String("--holidays") && !inlineValue) {
            settings_.SettingFlags.SetHolidaysExcluded(true);
        } else if (inlineValue || !TakeRuleSetOption(option, rules_)) {
            return false;
        }
        return true;
    }

    // Closures and calendar files bring days of the period only.
    bool DependsOnPeriod() const { return !calendars_.isEmpty() || !closures_.IsEmpty(); }

    // The settings: the dates, with the closures' days and the calendar
    // files' days from `first` to `last`, sorted, without a day twice; the
    // rule set of the options, else of the settings files, else the current law.
    ExclusionSettings Finish(DaySerial first = 0, DaySerial last = -1) const
    {
        std::vector<DaySerial> dates = dates_;
        const std::vector<DaySerial> closed = closures_.DaysBetween(first, last);
        dates.insert(dates.end(), closed.begin(), closed.end());
        // Recurring events of calendar files count in the years of the span.
        if (first <= last) {
            for (const QString& path : calendars_) {
                const std::vector<DaySerial> days =
                    CalendarDatesOrFail(path, DecodeDate(first).year, DecodeDate(last).year);
                dates.insert(dates.end(), days.begin(), days.end());
            }
        }
        std::sort(dates.begin(), dates.end());
        dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
        QStringList sources = sources_ + closures_.Sources();
        sources.removeDuplicates();
        if (dates.size() > std::size_t(MaxExcludedDates))
            Fail(QStringLiteral("%1 hold %2 dates; at most %3 are allowed")
                     .arg(sources.join(QStringLiteral(", ")))
                     .arg(dates.size())
                     .arg(MaxExcludedDates));
        ExclusionSettings settings = settings_;
        for (DaySerial day : dates) settings.AppendDate(day);
        const HolidayRuleSet rules = rules_.value_or(fileRules_.value_or(HolidayRuleSet::CurrentLaw));
        settings.SettingFlags.SetUsesCurrentLaw(rules == HolidayRuleSet::CurrentLaw);
        return settings;
    }

private:
    ExclusionSettings settings_;
    std::vector<DaySerial> dates_;
    QStringList calendars_;  // iCalendar files given to --dates-file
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
        const auto equals = arg.indexOf(QLatin1Char('='));
        const QString option = equals < 0 ? arg : arg.left(equals);
        std::optional<QString> inlineValue;
        if (equals >= 0) inlineValue = arg.mid(equals + 1);
        if (!settings.Take(option, inlineValue, args) && !other(option, inlineValue))
            Fail(QStringLiteral("unknown option: '%1'").arg(arg));
    }
    return operands;
}

// count --batch and date --batch: the one operand, if any, is the file.
int RunBatchOrFail(BatchKind kind, const QStringList& operands, const SettingsOptions& options, DateStyle style,
                   QTextStream& out, QTextStream& err)
{
    if (operands.size() > 1) Fail(QStringLiteral("unexpected argument: '%1'").arg(operands[1]));
    const BatchSettings settings{[&options](DaySerial first, DaySerial last) -> std::variant<ExclusionSettings, QString> {
        try {
            return options.Finish(first, last);
        } catch (const UsageError& error) {
            return QString::fromStdString(error.what());
        }
    }, !options.DependsOnPeriod()};
    return RunBatch(kind, operands.value(0, QStringLiteral("-")), settings, style, out, err);
}

QString RunCount(ArgumentReader& args, QTextStream& out, QTextStream& err, int& status)
{
    SettingsOptions options;
    bool label = false, list = false, era = false, batch = false;
    const QStringList ends = ReadCountArguments(args, options, [&](const QString& option, const auto& inlineValue) {
        if (inlineValue) return false;
        if (option == QLatin1String("--batch")) return batch = true;
        if (option == QLatin1String("--label")) return label = true;
        if (option == QLatin1String("--list")) return list = true;
        if (option == QLatin1String("--era")) return era = true;
        return false;
    });
    if (batch && (label || list || era)) Fail(QStringLiteral("--batch goes with none of --label, --list, --era"));
    if (batch) return status = RunBatchOrFail(BatchKind::Count, ends, options, DateStyle::Iso, out, err), QString();
    if (ends.size() < 2) Fail(QStringLiteral("count needs FROM and TO"));
    if (ends.size() > 2) Fail(QStringLiteral("unexpected argument: '%1'").arg(ends[2]));
    if (label && list) Fail(QStringLiteral("--label and --list exclude each other"));
    if (era && !list) Fail(QStringLiteral("--era goes with --list"));
    const DaySerial from = ParseIsoDate(ends[0]);
    const DaySerial to = ParseIsoDate(ends[1]);
    const ExclusionSettings settings = options.Finish(std::min(from, to) + 1, std::max(from, to));

    if (list) {
        BufferedOutput lines(out);
        WriteRemovedDayLines(lines, DayBreakdown(from, to, settings), era ? DateStyle::Era : DateStyle::Iso);
        return QString();
    }
    QElapsedTimer timer;
    timer.start();
    const int count = CountRemainingDays(from, to, settings);
    const qint64 elapsed = timer.elapsed();
    return (label ? ResultText(count, elapsed) : QString::number(count)) + QLatin1Char('\n');
}

// A result that cannot be given for input that is well formed.
[[noreturn]] void Refuse(const QString& message)
{
    UsageError error(message.toStdString());
    error.aboutUsage = false;
    throw error;
}

QString RunDate(ArgumentReader& args, QTextStream& out, QTextStream& err, int& status)
{
    SettingsOptions options;
    DateStyle style = DateStyle::Iso;
    bool batch = false;
    const QStringList operands = ReadCountArguments(args, options, [&](const QString& option, const auto& inlineValue) {
        if (!inlineValue && option == QLatin1String("--batch")) return batch = true;
        if (inlineValue || option != QLatin1String("--era")) return false;
        style = DateStyle::Era;
        return true;
    });
    if (batch) return status = RunBatchOrFail(BatchKind::Date, operands, options, style, out, err), QString();
    if (operands.size() < 2) Fail(QStringLiteral("date needs FROM and N"));
    if (operands.size() > 2) Fail(QStringLiteral("unexpected argument: '%1'").arg(operands[2]));
    const DaySerial from = ParseIsoDate(operands[0]);
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?\\d+")));
    if (!number.match(operands[1]).hasMatch()) Fail(QStringLiteral("not a number of days: '%1'").arg(operands[1]));
    // A number beyond an int is beyond the calendar too.
    bool fits = false;
    const int n = operands[1].toInt(&fits);
    // The closures count between FROM and the result; each day they add
    // moves the result on, so the span grows until the result stays inside it.
    DaySerial low = from, high = from;
    DateStep result{DateStepStatus::OutOfRange};
    for (;;) {
        result = fits ? CountedDayFrom(from, n, options.Finish(low, high)) : DateStep{DateStepStatus::OutOfRange};
        if (result.status != DateStepStatus::Found || (result.day >= low && result.day <= high)) break;
        low = std::min(low, result.day);
        high = std::max(high, result.day);
    }
    switch (result.status) {
    case DateStepStatus::NoCountedDay: Refuse(QStringLiteral("the settings leave no counted day: every weekday is excluded"));
    case DateStepStatus::OutOfRange:
        Refuse(QStringLiteral("%1 counted days from %2 lie outside 0001-01-01..9999-12-31").arg(operands[1], operands[0]));
    case DateStepStatus::Found: break;
    }
    return DateInStyle(result.day, style) + QLatin1Char('\n');
}

QString RunCalendar(ArgumentReader& args)
{
    SettingsOptions options;
    std::optional<QString> startMonth, pdf, title;
    bool tsv = false, mondayFirst = false;
    const QStringList operands = ReadCountArguments(args, options, [&](const QString& option, auto& inlineValue) {
        if (option == QLatin1String("--start-month")) return bool(startMonth = args.TakeValue(option, inlineValue));
        if (option == QLatin1String("--pdf")) return bool(pdf = args.TakeValue(option, inlineValue));
        if (option == QLatin1String("--title")) return bool(title = args.TakeValue(option, inlineValue));
        if (inlineValue) return false;
        if (option == QLatin1String("--tsv")) return tsv = true;
        if (option == QLatin1String("--monday-first")) return mondayFirst = true;
        return false;
    });
    if (operands.isEmpty()) Fail(QStringLiteral("calendar needs YEAR"));
    if (operands.size() > 1) Fail(QStringLiteral("unexpected argument: '%1'").arg(operands[1]));
    if (tsv && pdf) Fail(QStringLiteral("--tsv and --pdf exclude each other"));
    const int year = ParseYear(operands[0]);
    static const QRegularExpression month(QRegularExpression::anchoredPattern(QStringLiteral("0?[1-9]|1[0-2]")));
    if (startMonth && !month.match(*startMonth).hasMatch()) Fail(QStringLiteral("not a month 1..12: '%1'").arg(*startMonth));
    const int first = startMonth ? startMonth->toInt() : 1;
    if (year == 9999 && first > 1) Fail(QStringLiteral("the twelve months from %1-%2 run past 9999").arg(year).arg(first));
    const DaySerial from = EncodeDate(year, first, 1);
    const ExclusionSettings settings = options.Finish(from, EncodeDate(year + 1, first, 1) - 1);
    if (!pdf) return CalendarTsv(TotalsOfYear(settings, year, first));
    if (const auto error = WriteCalendarPdf(*pdf, settings, year, first, mondayFirst,
                                            title.value_or(QString())))
        FailOnFile(QStringLiteral("%1 '%2': %3").arg(Wording::CannotWriteHead, *pdf, *error), 1);
    return QString();
}

QStringList Operands(ArgumentReader& args, int count, const char* usage, bool* era = nullptr)
{
    QStringList operands;
    while (!args.AtEnd()) {
        const QString arg = args.Take();
        if (era && args.IsOption(arg) && arg == QLatin1String("--era")) {
            *era = true;
            continue;
        }
        if (args.IsOption(arg)) Fail(QStringLiteral("unknown option: '%1'").arg(arg));
        operands << arg;
    }
    if (operands.size() < count) Fail(QString::fromLatin1(usage));
    if (operands.size() > count) Fail(QStringLiteral("unexpected argument: '%1'").arg(operands[count]));
    return operands;
}

QString RunShow(ArgumentReader& args)
{
    bool era = false;
    const QString path = Operands(args, 1, "show needs FILE", &era)[0];
    const SettingsFileContent file = LoadOrFail(path);
    ExclusionSettings settings;
    file.ApplyTo(settings);
    QStringList lines = SummaryLines(settings, era ? DateText::System().WithEraDates() : DateText::System());
    lines << QStringLiteral("期間：") + DateInStyle(DayOf(file.periodDate), era ? DateStyle::Era : DateStyle::Iso);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString RunConvert(ArgumentReader& args)
{
    const QStringList paths = Operands(args, 2, "convert needs IN and OUT");
    const SettingsFileContent file = LoadOrFail(paths[0]);
    if (const auto failure = SaveSettingsFile(paths[1], FormatForName(paths[1]), file))
        FailOnFile(QStringLiteral("%1 '%2': %3").arg(Wording::CannotWriteHead, paths[1], *failure), 1);
    return QString();
}

}  // namespace

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty()) {
        err << Usage;
        return 2;
    }
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << Usage;
        return 0;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        out << "zendaly-cli " << ZendalyVersion << '\n';
        return 0;
    }
    try {
        ArgumentReader args(arguments);
        const QString command = args.Take();
        if (command == QLatin1String("holidays") && AsksForHolidayCompare(arguments.mid(1)))
            return RunHolidayCompare(arguments.mid(1), out, err);
        QString text;
        int status = 0;
        if (command == QLatin1String("holidays"))
            text = RunHolidays(args, out);
        else if (command == QLatin1String("count"))
            text = RunCount(args, out, err, status);
        else if (command == QLatin1String("date"))
            text = RunDate(args, out, err, status);
        else if (command == QLatin1String("calendar"))
            text = RunCalendar(args);
        else if (command == QLatin1String("show"))
            text = RunShow(args);
        else if (command == QLatin1String("convert"))
            text = RunConvert(args);
        else
            Fail(QStringLiteral("unknown command: '%1'").arg(command));
        out << text;
        return status;
    } catch (const UsageError& error) {
        err << "zendaly-cli: " << QString::fromStdString(error.what()) << '\n';
        if (error.aboutUsage) err << "Try 'zendaly-cli --help'.\n";
        return error.status;
    }
}

namespace {

// Writes straight to a descriptor and keeps the reason of a failed write.
class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int Error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        for (qint64 done = 0; done < size;) {
            const ssize_t written = ::write(fd_, data + done, std::size_t(size - done));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                error_ = written < 0 ? errno : EIO;
                return -1;
            }
            done += written;
        }
        return size;
    }

private:
    int fd_;
    int error_ = 0;
};

}  // namespace

int RunCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    std::fflush(out);
    std::fflush(err);
    DescriptorDevice outDevice(fileno(out)), errDevice(fileno(err));
    QTextStream outStream(&outDevice), errStream(&errDevice);
    int status = RunCommandLine(arguments, outStream, errStream);
    outStream.flush();
    if (outDevice.Error() || outStream.status() != QTextStream::Ok) {
        const int error = outDevice.Error() ? outDevice.Error() : EIO;
        errStream << "zendaly-cli: " << Wording::CannotWriteOutput << ' ' << ReasonForError(error) << '\n';
        status = 1;
    }
    errStream.flush();
    return status;
}

#include "CommandLine.h"

#include "calendar/DateValue.h"
#include "calendar/HolidayIndex.h"
#include "settings/DayCount.h"
#include "settings/ExclusionSettings.h"
#include "settings/Summary.h"
#include "settings/Wording.h"
#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/SettingsFile.h"
#include "Version.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

const char* const Usage =
    "Usage:\n"
    "  zendaly-cli holidays [--current-law] FIRST_YEAR [LAST_YEAR]\n"
    "  zendaly-cli count FROM TO [--weekdays LIST] [--holidays] [--dates LIST] [--current-law]\n"
    "                    [--dates-file FILE] [--settings FILE] [--label]\n"
    "  zendaly-cli show FILE\n"
    "  zendaly-cli convert IN OUT\n"
    "\n"
    "Dates are YYYY-MM-DD in 0001..9999; FROM and TO may come in either order.\n"
    "The count covers the days after the earlier date up to and including the later one.\n"
    "  --weekdays LIST  excluded weekdays, comma-separated: 1..7 (1 = Sunday),\n"
    "                   sun,mon,tue,wed,thu,fri,sat or 日,月,火,水,木,金,土\n"
    "  --holidays       exclude the national holidays\n"
    "  --dates LIST     excluded dates, comma-separated YYYY-MM-DD (at most 1000)\n"
    "  --dates-file FILE  excluded dates from a date list (.csv/.txt, one date per line),\n"
    "                   read as the window's import reads it\n"
    "  --current-law    judge holidays by the holiday law as amended to date\n"
    "                   (with --holidays; holidays lists that rule set)\n"
    "  --settings FILE  take the weekdays, holidays and dates of a settings file (khl or khg);\n"
    "                   the options above add to them\n"
    "  --label          print the result as the main window shows it\n"
    "\n"
    "show prints the settings summary of a file and its period date.\n"
    "convert rewrites a settings file: the text format when OUT ends in .khg, records otherwise.\n"
    "'--' ends the options: what follows is taken as operands.\n"
    "Exit status: 0 done, 1 a file or the output could not be written, 2 bad input.\n";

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

DaySerial ParseIsoDate(const QString& text)
{
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("(\\d{4})-(\\d{2})-(\\d{2})")));
    const auto match = shape.match(text);
    if (match.hasMatch()) {
        const int year = match.captured(1).toInt(), month = match.captured(2).toInt(), day = match.captured(3).toInt();
        if (IsValidCivilDate(year, month, day)) return EncodeDate(year, month, day);
    }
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
    static const QStringList english{"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    const QString token = text.trimmed();
    if (token.size() == 1 && token[0] >= QLatin1Char('1') && token[0] <= QLatin1Char('7')) return token.toInt();
    if (const auto i = english.indexOf(token.toLower()); i >= 0) return int(i) + 1;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (token == WeekdayLetter(weekday)) return weekday;
    Fail(QStringLiteral("not a weekday (1..7, sun..sat or 日..土): '%1'").arg(text));
}

QString FormatIsoDate(DaySerial day)
{
    const CivilDate d = DecodeDate(day);
    return QStringLiteral("%1-%2-%3")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'));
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

QString RunHolidays(ArgumentReader& args)
{
    QStringList years;
    bool currentLaw = false;
    while (!args.AtEnd()) {
        const QString arg = args.Take();
        if (args.IsOption(arg) && arg == QLatin1String("--current-law"))
            currentLaw = true;
        else if (args.IsOption(arg))
            Fail(QStringLiteral("unknown option: '%1'").arg(arg));
        else
            years << arg;
    }
    if (years.isEmpty()) Fail(QStringLiteral("holidays needs FIRST_YEAR"));
    if (years.size() > 2) Fail(QStringLiteral("unexpected argument: '%1'").arg(years[2]));
    const int first = ParseYear(years[0]);
    const int last = years.size() == 2 ? ParseYear(years[1]) : first;
    if (last < first) Fail(QStringLiteral("LAST_YEAR comes before FIRST_YEAR: '%1'").arg(years[1]));

    const auto& all = (currentLaw ? HolidayIndex::CurrentLaw() : HolidayIndex::Fixed()).All();
    QString text;
    const auto begin = std::lower_bound(all.begin(), all.end(), EncodeDate(first, 1, 1));
    const auto end = std::upper_bound(begin, all.end(), EncodeDate(last, 12, 31));
    for (auto it = begin; it != end; ++it) text += FormatIsoDate(*it) + QLatin1Char('\n');
    return text;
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
    if (read.dates.size() >= std::size_t(MaxExcludedDates))
        FailOnFile(QStringLiteral("--dates-file '%1' holds %2 dates or more; at most %3 are read")
                       .arg(path)
                       .arg(MaxExcludedDates)
                       .arg(MaxExcludedDates - 1));
    std::vector<DaySerial> days;
    for (TDateTime date : read.dates) days.push_back(DayOf(date));
    return days;
}

QString RunCount(ArgumentReader& args)
{
    ExclusionSettings settings;
    QStringList ends;
    std::vector<DaySerial> dates;
    QStringList sources;  // the options that brought dates
    bool label = false;
    while (!args.AtEnd()) {
        const QString arg = args.Take();
        if (!args.IsOption(arg)) {
            ends << arg;
            continue;
        }
        const auto equals = arg.indexOf(QLatin1Char('='));
        const QString option = equals < 0 ? arg : arg.left(equals);
        std::optional<QString> inlineValue;
        if (equals >= 0) inlineValue = arg.mid(equals + 1);
        if (option == QLatin1String("--weekdays")) {
            for (const QString& item : args.TakeValue(option, inlineValue).split(QLatin1Char(',')))
                settings.SettingFlags.SetWeekdayExcluded(ParseWeekday(item), true);
        } else if (option == QLatin1String("--dates")) {
            for (const QString& item : args.TakeValue(option, inlineValue).split(QLatin1Char(',')))
                dates.push_back(ParseIsoDate(WithoutSpaces(item)));
            sources << option;
        } else if (option == QLatin1String("--dates-file")) {
            const std::vector<DaySerial> listed = DateListOrFail(args.TakeValue(option, inlineValue));
            dates.insert(dates.end(), listed.begin(), listed.end());
            sources << option;
        } else if (option == QLatin1String("--settings")) {
            const SettingsFileContent file = LoadOrFail(args.TakeValue(option, inlineValue));
            for (int weekday = 1; weekday <= 7; ++weekday)
                if (file.flags.IsWeekdayExcluded(weekday)) settings.SettingFlags.SetWeekdayExcluded(weekday, true);
            if (file.flags.AreHolidaysExcluded()) settings.SettingFlags.SetHolidaysExcluded(true);
            if (file.flags.IsCurrentLawChosen()) settings.SettingFlags.SetUsesCurrentLaw(true);
            for (TDateTime date : file.dates) dates.push_back(DayOf(date));
            if (!file.dates.empty()) sources << option;
        } else if (option == QLatin1String("--holidays") && !inlineValue) {
            settings.SettingFlags.SetHolidaysExcluded(true);
        } else if (option == QLatin1String("--current-law") && !inlineValue) {
            settings.SettingFlags.SetUsesCurrentLaw(true);
        } else if (option == QLatin1String("--label") && !inlineValue) {
            label = true;
        } else {
            Fail(QStringLiteral("unknown option: '%1'").arg(arg));
        }
    }
    if (ends.size() < 2) Fail(QStringLiteral("count needs FROM and TO"));
    if (ends.size() > 2) Fail(QStringLiteral("unexpected argument: '%1'").arg(ends[2]));
    const DaySerial from = ParseIsoDate(ends[0]);
    const DaySerial to = ParseIsoDate(ends[1]);

    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    sources.removeDuplicates();
    if (dates.size() > std::size_t(MaxExcludedDates))
        Fail(QStringLiteral("%1 hold %2 dates; at most %3 are allowed")
                 .arg(sources.join(QStringLiteral(", ")))
                 .arg(dates.size())
                 .arg(MaxExcludedDates));
    for (DaySerial day : dates) settings.AppendDate(day);

    QElapsedTimer timer;
    timer.start();
    const int count = CountRemainingDays(from, to, settings);
    const qint64 elapsed = timer.elapsed();
    return (label ? ResultText(count, elapsed) : QString::number(count)) + QLatin1Char('\n');
}

QStringList Operands(ArgumentReader& args, int count, const char* usage)
{
    QStringList operands;
    while (!args.AtEnd()) {
        const QString arg = args.Take();
        if (args.IsOption(arg)) Fail(QStringLiteral("unknown option: '%1'").arg(arg));
        operands << arg;
    }
    if (operands.size() < count) Fail(QString::fromLatin1(usage));
    if (operands.size() > count) Fail(QStringLiteral("unexpected argument: '%1'").arg(operands[count]));
    return operands;
}

QString RunShow(ArgumentReader& args)
{
    const QString path = Operands(args, 1, "show needs FILE")[0];
    const SettingsFileContent file = LoadOrFail(path);
    ExclusionSettings settings;
    file.ApplyTo(settings);
    QStringList lines = SummaryLines(settings, DateText::System());
    lines << QStringLiteral("期間：") + FormatIsoDate(DayOf(file.periodDate));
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
        QString text;
        if (command == QLatin1String("holidays"))
            text = RunHolidays(args);
        else if (command == QLatin1String("count"))
            text = RunCount(args);
        else if (command == QLatin1String("show"))
            text = RunShow(args);
        else if (command == QLatin1String("convert"))
            text = RunConvert(args);
        else
            Fail(QStringLiteral("unknown command: '%1'").arg(command));
        out << text;
        return 0;
    } catch (const UsageError& error) {
        err << "zendaly-cli: " << QString::fromStdString(error.what()) << '\n';
        if (error.aboutUsage) err << "Try 'zendaly-cli --help'.\n";
        return error.status;
    }
}

int RunCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    QString outText, errText;
    QTextStream outStream(&outText), errStream(&errText);
    int status = RunCommandLine(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    const QByteArray bytes = outText.toUtf8();
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out) != std::size_t(bytes.size()) ||
        std::fflush(out) != 0) {
        errText += QStringLiteral("zendaly-cli: %1 %2\n").arg(Wording::CannotWriteOutput, ReasonForError(errno));
        status = 1;
    }
    const QByteArray message = errText.toUtf8();
    std::fwrite(message.constData(), 1, std::size_t(message.size()), err);
    std::fflush(err);
    return status;
}

/*
 * Reads the files named on the command line and turns their failures into messages raised through
 * FailOnFile, so that a caller of the OrFail functions gets usable content or no return at all.
 * Two choices outlast a call and are shared by later ones: the time zone kept by SetCalendarZone,
 * which CalendarDatesOrFail reads through CalendarZone, and the active holiday data, which
 * UseHolidayListOrFail replaces. Both have to be set before the work that depends on them.
 */
#include "InputFiles.h"

#include "Arguments.h"
#include "CommandError.h"

#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/IcsCalendar.h"
#include "files/ReadStatus.h"
#include "files/SettingsFile.h"
#include "settings/ExclusionSettings.h"
#include "settings/HolidayData.h"

#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace {

// A file that could not be taken: the window's words for it, the file's name
// and the reason where there is one.
[[noreturn]] void FailOnRead(ReadStatus status, const QString& path, const QString& reason)
{
    // Without a reason the message stops after the name, so that it does not end in a bare colon.
    if (reason.isEmpty()) FailOnFile(QStringLiteral("%1 '%2'").arg(ReadStatusWords(status), path));
    FailOnFile(QStringLiteral("%1 '%2': %3").arg(ReadStatusWords(status), path, reason));
}

QString ProblemText(OfficialListProblem problem)
{
    switch (problem) {
    case OfficialListProblem::NotText: return CliText::tr("neither Shift_JIS nor UTF-8 text");
    case OfficialListProblem::NoHeader:
        return CliText::tr("not the header of the holiday list (%1)").arg(OfficialListHeader);
    case OfficialListProblem::NotDateAndName: return CliText::tr("not a date YYYY/M/D and a name");
    case OfficialListProblem::ImpossibleDate: return CliText::tr("no such date");
    case OfficialListProblem::RepeatedDay: return CliText::tr("a day listed before");
    case OfficialListProblem::NoHolidays: return CliText::tr("no holidays after the header");
    case OfficialListProblem::None: break;
    }
    return QString();
}

}  // namespace

SettingsFileContent LoadOrFail(const QString& path)
{
    LoadOutcome outcome = LoadSettingsFile(path, DateText::System());
    if (outcome.status != ReadStatus::Read) FailOnRead(outcome.status, path, outcome.error);
    // The content is a member of a local, which a return would copy without the explicit move.
    return std::move(outcome.content);
}

std::vector<DaySerial> DateListOrFail(const QString& path)
{
    const DateListFileRead file = ReadDateListFile(path, DateText::System());
    // An unreadable file is dealt with before anything looks into file.read.
    if (file.status == ReadStatus::Unreadable) FailOnRead(file.status, path, file.error);
    // Stricter than the window's import, which counts such lines: a
    // script's list with a line that is no date is a mistake to report.
    if (const int bad = file.read->conversionErrors; bad > 0) {
        const auto why = [](const DateListBadLine& line) { return DateProblemText(line.problem, line.text); };
        // Relies on badLines holding at least one line whenever conversionErrors is above zero.
        const DateListBadLine& first = file.read->badLines.front();
        if (bad == 1) FailOnFile(CliText::tr("'%1' line %2: %3").arg(path, QString::number(first.line), why(first)));
        // One line of message, as every message of the command line is.
        QStringList lines;
        for (const DateListBadLine& line : file.read->badLines)
            lines << CliText::tr("line %1: %2").arg(QString::number(line.line), why(line));
        // conversionErrors counts the bad lines, while badLines may hold only some of them: with
        // 12 counted and 10 held, the message ends in "and 2 more".
        if (bad > int(file.read->badLines.size()))
            lines << CliText::tr("and %1 more").arg(bad - int(file.read->badLines.size()));
        // Two or more here: one bad line has its message above.
        FailOnFile(CliText::tr("'%1': %2 lines are not dates").arg(path, QString::number(bad)) + QStringLiteral(": ") +
                   lines.join(QStringLiteral("; ")));
    }
    // Comes after the bad lines, so a file that has both faults is reported for its lines.
    if (file.status == ReadStatus::TooMany)
        FailOnFile(CliText::tr("--dates-file '%1' holds more than %2 dates").arg(path, QString::number(MaxExcludedDates)));
    if (file.status != ReadStatus::Read) FailOnRead(file.status, path, QString());
    std::vector<DaySerial> days;
    for (TDateTime date : file.read->dates) days.push_back(DayOf(date));
    return days;
}

std::vector<DaySerial> CalendarDatesOrFail(const QString& path, int firstYear, int lastYear, bool timedEvents)
{
    // A recurring event may have no end, so the years set the bounds within which its days are
    // worked out.
    const IcsFileImport file = ImportIcsFile(path, {.firstYear = firstYear,
                                                    .lastYear = lastYear,
                                                    .timedEventStartDays = timedEvents,
                                                    .localZone = CalendarZone()});
    // The window's words, on one line.
    const QString problem = QString(file.problem).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The path is added only when the file could be read but not taken; for an unreadable file the
    // problem text is used alone.
    if (file.status != IcsImportStatus::Imported)
        FailOnFile(file.unreadable ? problem : QStringLiteral("%1 '%2'").arg(problem, path));
    return std::vector<DaySerial>(file.dates.begin(), file.dates.end());
}

OfficialListRead HolidayListOrFail(const QString& path)
{
    const FileRead file = ReadWholeFile(path);
    // A missing file and one that cannot be read get different words, though both arrive here
    // without bytes.
    if (!file.bytes) FailOnRead(file.missing ? ReadStatus::Missing : ReadStatus::Unreadable, path, file.error);
    OfficialListRead list = ReadOfficialHolidayList(*file.bytes);
    if (!list.Ok())
        FailOnFile(CliText::tr("'%1' line %2: %3").arg(path, QString::number(list.line), ProblemText(list.problem)));
    return list;
}

namespace {

// The one place where the zone is kept. As a static inside a function it is made at first use,
// whatever the order in which other statics are set up, and the reference lets SetCalendarZone
// write to it.
std::optional<QTimeZone>& ChosenZone()
{
    static std::optional<QTimeZone> zone;
    return zone;
}

}  // namespace

void SetCalendarZone(const QTimeZone& zone) { ChosenZone() = zone; }

// Until a zone is chosen, the system's zone is asked for at each call and not stored.
QTimeZone CalendarZone() { return ChosenZone().value_or(QTimeZone::systemTimeZone()); }

void UseHolidayListOrFail(const QString& path)
{
    // The list is read and checked before the active data is replaced, so a refused file leaves
    // the earlier data in place.
    SetActiveHolidayData(HolidayData{HolidayListOrFail(path).Source(), QDate()});
}

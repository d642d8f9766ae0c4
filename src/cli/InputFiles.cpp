#include "InputFiles.h"

#include "CommandError.h"

#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/IcsCalendar.h"
#include "files/SettingsFile.h"
#include "settings/ExclusionSettings.h"
#include "settings/HolidayData.h"
#include "settings/Wording.h"

#include <QTimeZone>

namespace {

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
    switch (outcome.status) {
    case LoadStatus::Missing: FailOnFile(QStringLiteral("%1 '%2'").arg(Wording::MissingFile, path));
    case LoadStatus::Unreadable: FailOnFile(QStringLiteral("%1 '%2': %3").arg(Wording::CannotReadHead, path, outcome.error));
    case LoadStatus::Broken: FailOnFile(QStringLiteral("%1 '%2'").arg(Wording::BrokenFile, path));
    case LoadStatus::Loaded: break;
    }
    return std::move(outcome.content);
}

std::vector<DaySerial> DateListOrFail(const QString& path)
{
    const DateListFileRead file = ReadDateListFile(path, DateText::System());
    if (!file.read) FailOnFile(QStringLiteral("%1 '%2': %3").arg(Wording::CannotReadHead, path, file.error));
    const DateListRead& read = *file.read;
    if (read.conversionErrors > 0)
        FailOnFile(CliText::tr("'%1': %2 lines are no date").arg(path, QString::number(read.conversionErrors)));
    if (read.dates.empty()) FailOnFile(QStringLiteral("%1 '%2'").arg(Wording::NothingToImport, path));
    if (read.tooMany)
        FailOnFile(CliText::tr("--dates-file '%1' holds more than %2 dates").arg(path, QString::number(MaxExcludedDates)));
    std::vector<DaySerial> days;
    for (TDateTime date : read.dates) days.push_back(DayOf(date));
    return days;
}

std::vector<DaySerial> CalendarDatesOrFail(const QString& path, int firstYear, int lastYear)
{
    const IcsFileImport file =
        ImportIcsFile(path, {.firstYear = firstYear, .lastYear = lastYear, .localZone = QTimeZone::systemTimeZone()});
    if (file.status != IcsImportStatus::Imported)
        FailOnFile(file.unreadable ? file.problem : QStringLiteral("%1 '%2'").arg(file.problem, path));
    return std::vector<DaySerial>(file.dates.begin(), file.dates.end());
}

OfficialListRead HolidayListOrFail(const QString& path)
{
    const FileRead file = ReadWholeFile(path);
    if (!file.bytes) {
        FailOnFile(file.missing ? QStringLiteral("%1 '%2'").arg(Wording::MissingFile, path)
                                : QStringLiteral("%1 '%2': %3").arg(Wording::CannotReadHead, path, file.error));
    }
    OfficialListRead list = ReadOfficialHolidayList(*file.bytes);
    if (!list.Ok())
        FailOnFile(CliText::tr("'%1' line %2: %3").arg(path, QString::number(list.line), ProblemText(list.problem)));
    return list;
}

void UseHolidayListOrFail(const QString& path)
{
    SetActiveHolidayData(HolidayData{HolidayListOrFail(path).Source(), QDate()});
}

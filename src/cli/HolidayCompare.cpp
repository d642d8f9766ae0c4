#include "HolidayCompare.h"

#include "CommandError.h"
#include "Listing.h"

#include "files/FileAccess.h"
#include "files/OfficialHolidayList.h"
#include "settings/Wording.h"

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

QString KindText(HolidayDifference::Kind kind)
{
    switch (kind) {
    case HolidayDifference::OnlyInList: return QStringLiteral("only in the file");
    case HolidayDifference::OnlyInProgram: return QStringLiteral("only in the program");
    case HolidayDifference::NameDiffers: return QStringLiteral("name differs");
    }
    return QString();
}

bool IsCompareOption(const QString& arg)
{
    return arg == QLatin1String("--compare") || arg.startsWith(QLatin1String("--compare="));
}

}  // namespace

bool AsksForHolidayCompare(const QStringList& arguments)
{
    for (const QString& arg : arguments) {
        if (arg == QLatin1String("--")) return false;
        if (IsCompareOption(arg)) return true;
    }
    return false;
}

int RunHolidayCompare(const QStringList& arguments, QTextStream& out)
{
    QString path;
    DateStyle style = DateStyle::Iso;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--era")) {
            style = DateStyle::Era;
        } else if (IsCompareOption(arg) && path.isNull()) {
            if (arg.contains(QLatin1Char('=')))
                path = arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
            else if (i + 1 < arguments.size())
                path = arguments[++i];
            else
                Fail(CliText::tr("option '--compare' needs a value"));
        } else {
            Fail(CliText::tr("--compare takes only --era besides its FILE: '%1'").arg(arg));
        }
    }

    const FileRead file = ReadWholeFile(path);
    if (!file.bytes) {
        FailOnFile(file.missing ? QStringLiteral("%1 '%2'").arg(Wording::MissingFile, path)
                                : QStringLiteral("%1 '%2': %3").arg(Wording::CannotReadHead, path, file.error));
    }
    const OfficialListRead list = ReadOfficialHolidayList(*file.bytes);
    if (!list.Ok())
        FailOnFile(CliText::tr("'%1' line %2: %3").arg(path, QString::number(list.line), ProblemText(list.problem)));

    const std::vector<HolidayDifference> differences = CompareWithCurrentLaw(list);
    for (const HolidayDifference& d : differences)
        out << DateInStyle(d.day, style) << '\t' << KindText(d.kind) << '\t' << d.programName << '\t' << d.listName << '\n';
    return differences.empty() ? 0 : 3;
}

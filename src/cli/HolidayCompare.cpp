/*
 * Compares a holiday list file with the program's current-law holidays and prints a tab-separated
 * line for each difference. AsksForHolidayCompare decides whether a command line wants this, and
 * RunHolidayCompare then parses the same arguments afresh by its own, stricter rules. The list is
 * read and checked before the first line is printed, so a file that is refused leaves no partial
 * output.
 */
#include "HolidayCompare.h"

#include "Arguments.h"
#include "CommandError.h"
#include "InputFiles.h"
#include "Listing.h"

#include "files/OfficialHolidayList.h"
#include "settings/Wording.h"

namespace {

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
        // What follows '--' is an operand, even when it is spelled --compare.
        if (arg == QLatin1String("--")) return false;
        if (IsCompareOption(arg)) return true;
    }
    return false;
}

int RunHolidayCompare(const QStringList& arguments, QTextStream& out)
{
    // Null until --compare has brought a file name; a second --compare then falls through to the
    // refusal below.
    QString path;
    DateStyle style = DateStyle::Iso;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--era")) {
            style = DateStyle::Era;
        } else if (IsCompareOption(arg) && path.isNull()) {
            if (const auto value = SplitOption(arg).inlineValue)
                path = *value;
            else if (i + 1 < arguments.size())
                path = arguments[++i];
            else
                Fail(CliText::tr("option '--compare' needs a value"));
        } else {
            Fail(CliText::tr("--compare takes only --era besides its FILE: '%1'").arg(arg));
        }
    }

    const OfficialListRead list = HolidayListOrFail(path);

    const std::vector<HolidayDifference> differences = CompareWithCurrentLaw(list);
    for (const HolidayDifference& d : differences)
        out << DateInStyle(d.day, style) << '\t' << KindText(d.kind) << '\t' << d.programName << '\t' << d.listName << '\n';
    return differences.empty() ? 0 : 3;
}

/*
 * Loads the settings file named on the command line and prints its summary lines, then its period
 * date, with era dates if asked.
 */
#include "Commands.h"

#include "Arguments.h"
#include "CommandError.h"
#include "InputFiles.h"
#include "Listing.h"

#include "settings/ExclusionSettings.h"
#include "settings/Summary.h"

int RunShow(ArgumentReader& args, QTextStream& out, QTextStream&)
{
    bool era = false;
    const QString path = Operands(args, 1, CliText::tr("show needs FILE"), &era)[0];
    const SettingsFileContent file = LoadOrFail(path);
    ExclusionSettings settings;
    file.ApplyTo(settings);
    QStringList lines = SummaryLines(settings, era ? DateText::System().WithEraDates() : DateText::System());
    // The date is read from the file itself, not from the settings filled above.
    lines << QStringLiteral("期間：") + DateInStyle(DayOf(file.periodDate), era ? DateStyle::Era : DateStyle::Iso);
    out << lines.join(QLatin1Char('\n')) << '\n';
    return 0;
}

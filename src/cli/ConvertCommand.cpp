/*
 * Loads a settings file and saves its content in the format that the output's name calls for;
 * loading comes first, so input that fails leaves the output untouched.
 */
#include "Commands.h"

#include "Arguments.h"
#include "CommandError.h"
#include "InputFiles.h"

#include "files/SettingsFile.h"
#include "settings/Wording.h"

int RunConvert(ArgumentReader& args, QTextStream&, QTextStream&)
{
    const QStringList paths = Operands(args, 2, CliText::tr("convert needs IN and OUT"));
    const SettingsFileContent file = LoadOrFail(paths[0]);
    if (const auto failure = SaveSettingsFile(paths[1], FormatForName(paths[1]), file))
        FailOnFile(QStringLiteral("%1 '%2': %3").arg(Wording::CannotWriteHead, paths[1], *failure), 1);
    return 0;
}

#include "CalendarCommand.h"
#include "CommandLine.h"
#include "CommandLineProcess.h"
#include "Language.h"

#include "platform/Platform.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    const QStringList arguments = StartCommandLineProcess(argc, argv);
    QCoreApplication app(argc, argv);
    InstallCommandLineLanguage();
    // A PDF needs Qt GUI (fonts, QPainter): the helper that links it takes
    // the same arguments, so the command line itself starts on Qt Core.
    if (NeedsPainting(arguments)) {
        const QString helper = CalendarPdfHelper(QCoreApplication::applicationDirPath());
        // Without it the calendar command says so.
        if (!helper.isEmpty()) return RunInstead(helper, argv);
    }
    return RunCommandLine(arguments, stdout, stderr);
}

#include "CalendarCommand.h"
#include "CommandLine.h"
#include "Language.h"

#include "files/FileAccess.h"
#include "platform/Platform.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    // A closed pipe or a file-size limit is reported as a failed write, not a
    // silent death.
#ifndef _WIN32  // no such signals there: the write fails with its error
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    PrepareStandardStreams();
    // Arguments are taken as their bytes, so that a file name that is not
    // valid UTF-8 still names its file.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << DecodeFileName(QByteArray(argv[i]));
    if (auto native = NativeArguments(argc, argv)) arguments = *native;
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

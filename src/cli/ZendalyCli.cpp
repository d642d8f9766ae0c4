#include "CalendarCommand.h"
#include "CommandLine.h"
#include "Language.h"

#include "files/FileAccess.h"

#include <QCoreApplication>

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

int main(int argc, char* argv[])
{
    // A closed pipe or a file-size limit is reported as a failed write, not a
    // silent death.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // Arguments are taken as their bytes, so that a file name that is not
    // valid UTF-8 still names its file.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << DecodeFileName(QByteArray(argv[i]));
    QCoreApplication app(argc, argv);
    InstallCommandLineLanguage();
    // A PDF needs Qt GUI (fonts, QPainter): the helper that links it takes
    // the same arguments, so the command line itself starts on Qt Core.
    if (NeedsPainting(arguments)) {
        const QString helper = CalendarPdfHelper(QCoreApplication::applicationDirPath());
        // Without it the calendar command says so.
        if (!helper.isEmpty()) {
            const QByteArray path = EncodeFileName(helper);
            argv[0] = const_cast<char*>(path.constData());
            ::execv(path.constData(), argv);
            std::fprintf(stderr, "zendaly-cli: %s: %s\n", path.constData(), std::strerror(errno));
            return 2;
        }
    }
    return RunCommandLine(arguments, stdout, stderr);
}

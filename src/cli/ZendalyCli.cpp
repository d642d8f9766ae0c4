#include "CalendarCommand.h"
#include "CommandLine.h"
#include "Language.h"

#include "files/FileAccess.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <memory>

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
    // A PDF needs fonts, so the GUI side of Qt, but never a display.
    if (NeedsPainting(arguments)) qputenv("QT_QPA_PLATFORM", PaintingPlatform());
    const std::unique_ptr<QCoreApplication> app =
        NeedsPainting(arguments) ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    InstallCommandLineLanguage();
    return RunCommandLine(arguments, stdout, stderr);
}

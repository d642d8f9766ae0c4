#include "CommandLineProcess.h"

#include "files/FileAccess.h"
#include "platform/Platform.h"

#include <csignal>

QStringList StartCommandLineProcess(int argc, char* argv[])
{
#ifndef _WIN32  // no such signals there: the write fails with its error
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    PrepareStandardStreams();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << DecodeFileName(QByteArray(argv[i]));
    if (auto native = NativeArguments(argc, argv)) arguments = *native;
    return arguments;
}

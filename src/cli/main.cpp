#include "CommandLine.h"

#include "files/FileAccess.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    // A closed pipe or a file-size limit is reported as a failed write, not a
    // silent death.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    // Arguments are taken as their bytes, so that a file name that is not
    // valid UTF-8 still names its file.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << DecodeFileName(QByteArray(argv[i]));
    return RunCommandLine(arguments, stdout, stderr);
}

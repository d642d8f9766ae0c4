#pragma once

#include "cli/CommandLine.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// One run of the command line in this process: its status and what it wrote.
struct CliRun {
    int status;
    QString out;
    QString err;
};

inline CliRun Cli(const QStringList& arguments)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = RunCommandLine(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

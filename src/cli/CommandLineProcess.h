#pragma once

#include <QStringList>

// Readies a command-line process before its Qt application exists and gives
// its arguments: a closed pipe or a file-size limit becomes a failed write,
// not a silent death; the standard streams are set up for the platform; and
// the arguments are taken as their bytes (or as the system's wide ones), so
// a file name that is not valid UTF-8 still names its file.
QStringList StartCommandLineProcess(int argc, char* argv[]);

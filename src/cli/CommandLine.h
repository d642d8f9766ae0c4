#pragma once

#include <QStringList>
#include <QTextStream>

// The command-line counter: `holidays` lists holidays, `count` counts days.
// Returns the exit status: 0 on success, 2 on bad input (one message on
// `err`, nothing on `out`).
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

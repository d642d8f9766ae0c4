#pragma once

#include <QStringList>
#include <QTextStream>

#include <cstdio>

// The command-line counter: `holidays` lists holidays, `count` counts days.
// Returns the exit status: 0 on success, 2 on bad input (one message on
// `err`, nothing on `out`).
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The same on two C streams. The output is written and flushed at the end;
// when that fails (a full device, a closed pipe) the status is 1 with a
// message on `err`, never 0.
int RunCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* err);

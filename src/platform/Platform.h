#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Where Windows and the POSIX systems part ways, each behind one function;
// PlatformPosix.cpp and PlatformWindows.cpp hold the two sides.

// The program's arguments after its name, where argv cannot give them: on
// Windows argv is in the ANSI code page, which loses characters of file
// names, so they come from the UTF-16 command line, less any that Qt took
// out of argv for itself. Nothing on POSIX systems, whose argv holds the
// names' own bytes.
std::optional<QStringList> NativeArguments(int argc, char* argv[]);

// Makes the standard streams carry UTF-8 bytes unchanged: on Windows, binary
// mode (no LF to CR LF on the way) and the console's code pages set to UTF-8
// while the program runs, so that Japanese reads right in cmd.exe and
// PowerShell. Nothing on POSIX systems.
void PrepareStandardStreams();

// The Qt platform plugin that the PDF helper draws on, never a display:
// offscreen on POSIX systems; on Windows the windows plugin, which shows no
// window either and, unlike offscreen there, finds the system's fonts.
const char* PaintingPlatform();

// Whether the program began with its standard input closed.
bool StandardInputClosed();

// The file name of the program called `name` (NAME.exe on Windows).
QString ExecutableFileName(const QString& name);

// Hands the rest of the run to `program`, with this program's own arguments
// and standard streams: on POSIX systems through exec, in this very process,
// unless XDG_RUNTIME_DIR is unset: then as a child given a runtime folder of
// its own, which is removed when the child ends, also when it or this
// process is killed by a signal (passed on to the child; this process then
// ends by the child's signal, or by its own); on Windows, which has no exec,
// as a child process waited for. Returns the
// status to end with: the child's on Windows, 2 (with the reason on standard
// error) where the program could not be started.
int RunInstead(const QString& program, char* argv[]);

// Opens a compiled help file with the system's own viewer (hh.exe on
// Windows): whether it started, or nothing where the system has no viewer of
// its own and the desktop's file associations decide.
std::optional<bool> OpenWithSystemHelpViewer(const QString& path);

// The language the user reads the system in, as a language name ("ja-JP"):
// on Windows the first of the user's preferred UI languages, since Windows
// sets none of the POSIX locale variables; empty on POSIX systems, where
// those variables say it.
QByteArray UserInterfaceLanguage();

#pragma once

#include <QString>
#include <QStringList>

class QProcessEnvironment;

// What the windowed program's command line asks for.
struct StartRequest {
    enum Kind { Run, Version, Help, Error } kind = Run;
    QString fileName;  // Run: the settings file to open, or empty
    QString message;   // Error: what was wrong
};

// The arguments after the program's name, each taken as its bytes (as
// zendaly-cli takes them), so that a file name that is not valid UTF-8 still
// names its file whatever the locale.
QStringList ArgumentsOf(int argc, char* argv[]);

// The file name made absolute against the working folder, byte for byte:
// QFileInfo goes through the locale's encoding and loses the stray bytes of
// a name that is not UTF-8.
QString AbsoluteFileName(const QString& name);

// Reads the arguments after the program's name: `--version`, `--help`, and
// at most one settings file, given as a path or a file: URL; a message in
// Japanese or English.
StartRequest ReadStartArguments(const QStringList& arguments, bool japanese = false);

// The arguments less the options that QApplication takes for itself
// (`-platform NAME`, `--style=NAME`, `-reverse` and the like), so that the
// rest can be read before any window system is needed.
QStringList WithoutQtOptions(const QStringList& arguments);

// The text of `zendaly --help` and `zendaly --version`, and the one line on
// stderr for a bad command line, in Japanese under a Japanese locale for
// messages (as zendaly-cli decides it), in English otherwise.
QString StartUsage(bool japanese = false);
QString VersionText(const QString& program);
QString StartErrorText(const QString& message, bool japanese = false);

// True where Qt would need a display server that the environment does not
// name (no DISPLAY, WAYLAND_DISPLAY nor -display, and no window system
// asked for that does without one), so that the program says so instead of
// Qt aborting.
bool DisplayMissing(const QStringList& arguments, const QProcessEnvironment& environment);
// The one line on stderr for that, in Japanese or English.
QString NoDisplayText(bool japanese = false);

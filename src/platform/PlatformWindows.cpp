#include "Platform.h"

#include <QDir>
#include <QProcess>

#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

std::optional<QStringList> NativeArguments(int argc, char* argv[])
{
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return std::nullopt;
    QStringList all;
    for (int i = 0; i < count; ++i) all << QString::fromWCharArray(wide[i]);
    ::LocalFree(wide);
    // argv may have lost some of them to Qt (-platform and the like): keep,
    // in order, those whose ANSI form is still there.
    QStringList arguments;
    int from = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray ansi(argv[i]);
        int at = from;
        while (at < all.size() && all[at].toLocal8Bit() != ansi) ++at;
        if (at < all.size()) {
            arguments << all[at];
            from = at + 1;
        } else {
            arguments << QString::fromLocal8Bit(ansi);
        }
    }
    return arguments;
}

namespace {

UINT savedInputPage = 0;
UINT savedOutputPage = 0;

void RestoreConsolePages()
{
    if (savedInputPage) ::SetConsoleCP(savedInputPage);
    if (savedOutputPage) ::SetConsoleOutputCP(savedOutputPage);
}

}  // namespace

void PrepareStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) ::_setmode(fd, _O_BINARY);
    // The console is the user's, shared with the shell: its code pages go
    // back as they were when the program ends.
    savedInputPage = ::GetConsoleCP();
    savedOutputPage = ::GetConsoleOutputCP();
    if (savedInputPage || savedOutputPage) {
        ::SetConsoleCP(CP_UTF8);
        ::SetConsoleOutputCP(CP_UTF8);
        std::atexit(RestoreConsolePages);
    }
}

const char* PaintingPlatform() { return "windows"; }

int OpenDescriptorForReading(const QString& path)
{
    return ::_wopen(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                    _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

std::optional<bool> OpenWithSystemHelpViewer(const QString& path)
{
    if (!path.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive)) return std::nullopt;
    return QProcess::startDetached(QStringLiteral("hh.exe"), {QDir::toNativeSeparators(path)});
}

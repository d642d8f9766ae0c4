#include "Platform.h"

#include <QDir>
#include <QProcess>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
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

bool StandardInputClosed()
{
    // -2: the process was started without a standard input handle.
    const intptr_t handle = ::_get_osfhandle(0);
    return handle == -1 || handle == -2;
}

QString ExecutableFileName(const QString& name) { return name + QLatin1String(".exe"); }

int RunInstead(const QString& program, char* argv[])
{
    Q_UNUSED(argv);
    // The arguments exactly as this program got them: its command line less
    // its own name, which the command line's rules end at the closing quote
    // or the first blank.
    const wchar_t* rest = ::GetCommandLineW();
    if (*rest == L'"') {
        for (++rest; *rest && *rest != L'"'; ++rest) {}
        if (*rest) ++rest;
    } else {
        while (*rest && *rest != L' ' && *rest != L'\t') ++rest;
    }
    const std::wstring path = QDir::toNativeSeparators(program).toStdWString();
    std::wstring commandLine = L"\"" + path + L"\"" + rest;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        const QString reason = qt_error_string(int(::GetLastError()));
        std::fprintf(stderr, "zendaly-cli: %s: %s\n", program.toUtf8().constData(), reason.toUtf8().constData());
        return 2;
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    return int(status);
}

std::optional<bool> OpenWithSystemHelpViewer(const QString& path)
{
    if (!path.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive)) return std::nullopt;
    return QProcess::startDetached(QStringLiteral("hh.exe"), {QDir::toNativeSeparators(path)});
}

QByteArray UserInterfaceLanguage()
{
    ULONG count = 0;
    ULONG size = 0;
    if (::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        // A list of names, each ended by a NUL: the first is the one in force.
        std::wstring names(size, L'\0');
        if (::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size) && count > 0)
            return QString::fromWCharArray(names.c_str()).toLatin1();
    }
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (::LCIDToLocaleName(MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
        return QString::fromWCharArray(name).toLatin1();
    return {};
}

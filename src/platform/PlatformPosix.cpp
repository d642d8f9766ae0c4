#include "Platform.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::optional<QStringList> NativeArguments(int, char*[]) { return std::nullopt; }

void PrepareStandardStreams() {}

const char* PaintingPlatform() { return "offscreen"; }

bool StandardInputClosed() { return ::fcntl(0, F_GETFD) == -1 && errno == EBADF; }

QString ExecutableFileName(const QString& name) { return name; }

int RunInstead(const QString& program, char* argv[])
{
    const QByteArray path = QFile::encodeName(program);
    argv[0] = const_cast<char*>(path.constData());
    ::execv(path.constData(), argv);
    std::fprintf(stderr, "zendaly-cli: %s: %s\n", path.constData(), std::strerror(errno));
    return 2;
}

std::optional<bool> OpenWithSystemHelpViewer(const QString&) { return std::nullopt; }

QByteArray UserInterfaceLanguage() { return {}; }

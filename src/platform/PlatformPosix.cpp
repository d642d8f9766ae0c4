#include "Platform.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<QStringList> NativeArguments(int, char*[]) { return std::nullopt; }

void PrepareStandardStreams() {}

const char* PaintingPlatform() { return "offscreen"; }

bool StandardInputClosed() { return ::fcntl(0, F_GETFD) == -1 && errno == EBADF; }

QString ExecutableFileName(const QString& name) { return name; }

namespace {

// The signals that end a program run from a terminal, a script or a service
// manager: passed on to the program run, so that the launcher outlives it
// and removes what it made for it.
constexpr int PassedSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

volatile sig_atomic_t runningChild = 0;
volatile sig_atomic_t signalReceived = 0;

extern "C" void PassSignalOn(int signal)
{
    signalReceived = signal;
    if (runningChild > 0) ::kill(pid_t(runningChild), signal);
}

// Ends this process as `signal` would have, for the caller to see.
[[noreturn]] void EndBySignal(int signal)
{
    std::fflush(nullptr);
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

// `program` as a child with its own runtime folder, made here (mode 0700,
// under TMPDIR) and removed once the child has ended, however it ended.
int RunWithRuntimeFolder(const QByteArray& path, char* argv[])
{
    QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/zendaly-runtime-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        ::execv(path.constData(), argv);  // Qt then makes its own, as without a launcher
        return -1;
    }
    sigset_t passed, before;
    sigemptyset(&passed);
    for (int signal : PassedSignals) sigaddset(&passed, signal);
    ::sigprocmask(SIG_BLOCK, &passed, &before);
    struct sigaction pass {};
    pass.sa_handler = PassSignalOn;
    sigemptyset(&pass.sa_mask);
    for (int signal : PassedSignals) ::sigaction(signal, &pass, nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        for (int signal : PassedSignals) ::signal(signal, SIG_DFL);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        ::setenv("XDG_RUNTIME_DIR", folder.constData(), 1);
        ::execv(path.constData(), argv);
        std::fprintf(stderr, "zendaly-cli: %s: %s\n", path.constData(), std::strerror(errno));
        std::_Exit(2);
    }
    int status = 0;
    if (child > 0) {
        runningChild = child;
        // A signal that came while the child was being made goes on to it now.
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        if (signalReceived) ::kill(child, signalReceived);
        while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {}
        runningChild = 0;
    } else {
        std::fprintf(stderr, "zendaly-cli: %s: %s\n", path.constData(), std::strerror(errno));
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
    }
    QDir(QFile::decodeName(folder)).removeRecursively();
    if (signalReceived) EndBySignal(signalReceived);
    if (child < 0) return 2;
    if (WIFSIGNALED(status)) EndBySignal(WTERMSIG(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace

int RunInstead(const QString& program, char* argv[])
{
    const QByteArray path = QFile::encodeName(program);
    argv[0] = const_cast<char*>(path.constData());
    // Without a runtime folder (cron, su) Qt GUI makes one under TMPDIR,
    // which stays when the program is killed: one made here is removed.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const int status = RunWithRuntimeFolder(path, argv);
        if (status >= 0) return status;
    } else {
        ::execv(path.constData(), argv);
    }
    std::fprintf(stderr, "zendaly-cli: %s: %s\n", path.constData(), std::strerror(errno));
    return 2;
}

std::optional<bool> OpenWithSystemHelpViewer(const QString&) { return std::nullopt; }

QByteArray UserInterfaceLanguage() { return {}; }

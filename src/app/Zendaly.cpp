#include "Application.h"
#include "StartArguments.h"
#include "cli/Language.h"
#include "files/HolidayDataStore.h"
#include "platform/Platform.h"
#include "settings/Wording.h"
#include "FileCommands.h"
#include "main.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

// False when the text could not be written whole (a full disk, a closed pipe).
bool Print(std::FILE* stream, const QString& text)
{
    // UTF-8, as the command line writes (the ANSI code page on Windows would
    // turn Japanese into Shift_JIS).
    const bool written = std::fputs(text.toUtf8().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// Version and usage: status 1 when they could not be written.
int PrintAnswer(const QString& text, bool japanese)
{
    if (Print(stdout, text)) return 0;
    Print(stderr, QStringLiteral("zendaly: %1\n").arg(japanese ? Wording::CannotWriteOutput : QStringLiteral("cannot write the output")));
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // A save past a file-size limit must fail with its message, not kill the
    // program with a temporary file left beside the target.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The version, the usage and a bad command line are answered without a
    // window system: QApplication would abort where there is no display.
    const bool japanese = EnvironmentAsksForJapanese();
    const StartRequest early = ReadStartArguments(WithoutQtOptions(ArgumentsOf(argc, argv)), japanese);
    if (early.kind != StartRequest::Run) PrepareStandardStreams();
    if (early.kind == StartRequest::Version) return PrintAnswer(VersionText(QStringLiteral("zendaly")), japanese);
    if (early.kind == StartRequest::Help) return PrintAnswer(StartUsage(japanese), japanese);
    if (early.kind == StartRequest::Error) {
        Print(stderr, StartErrorText(early.message, japanese));
        return 2;
    }

    if (DisplayMissing(ArgumentsOf(argc, argv), QProcessEnvironment::systemEnvironment())) {
        Print(stderr, NoDisplayText(japanese));
        return 1;
    }

    QApplication app(argc, argv);
    // Read again without the options that Qt took out of argv for itself
    // (-platform and the like); not QCoreApplication::arguments(), which
    // decodes by the locale and loses a name's stray bytes.
    const StartRequest request = ReadStartArguments(ArgumentsOf(argc, argv), japanese);
    if (request.kind == StartRequest::Error) {
        Print(stderr, StartErrorText(request.message, japanese));
        return 2;
    }

    SetUpApplication();
    LoadStoredHolidayData();
    Program program(DateText::System());
    TMainform* window = program.MainWindow();
    window->show();
    if (!request.fileName.isEmpty()) {
        // Absolute, so that Save writes to the file opened whatever the
        // working folder becomes.
        const QString fileName = AbsoluteFileName(request.fileName);
        QTimer::singleShot(0, window, [window, fileName] { window->Files().LoadStartFile(fileName); });
    }
    return app.exec();
}

#include "Application.h"
#include "StartArguments.h"
#include "files/HolidayDataStore.h"
#include "main.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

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
    const StartRequest early = ReadStartArguments(WithoutQtOptions(ArgumentsOf(argc, argv)));
    if (early.kind == StartRequest::Version) {
        Print(stdout, VersionText(QStringLiteral("zendaly")));
        return 0;
    }
    if (early.kind == StartRequest::Help) {
        Print(stdout, StartUsage());
        return 0;
    }
    if (early.kind == StartRequest::Error) {
        Print(stderr, StartErrorText(early.message));
        return 2;
    }

    QApplication app(argc, argv);
    // Read again without the options that Qt took out of argv for itself
    // (-platform and the like); not QCoreApplication::arguments(), which
    // decodes by the locale and loses a name's stray bytes.
    const StartRequest request = ReadStartArguments(ArgumentsOf(argc, argv));
    if (request.kind == StartRequest::Error) {
        Print(stderr, StartErrorText(request.message));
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
        QTimer::singleShot(0, window, [window, fileName] { window->LoadSettings(fileName); });
    }
    return app.exec();
}

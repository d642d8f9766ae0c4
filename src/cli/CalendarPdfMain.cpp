// zendaly-calendar-pdf: `zendaly-cli calendar --pdf` handed over whole. The
// page needs Qt GUI (fonts, QPainter), which the command line itself does
// without, so that it starts on Qt Core alone; zendaly-cli runs this program
// with its own arguments when a PDF is asked for.
#include "CalendarCommand.h"
#include "CommandLine.h"
#include "CommandLineProcess.h"
#include "Language.h"

#include "platform/Platform.h"
#include "print/YearCalendarPage.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <optional>

namespace {

std::optional<QString> WritePdf(const QString& fileName, const DayCounter& counter, int year, int startMonth,
                                bool mondayFirst, const QString& title)
{
    return WriteYearCalendarPdf(fileName, MakeYearSheet(counter, year, startMonth, mondayFirst,
                                                       title.isEmpty() ? DefaultCalendarTitle(year, startMonth) : title));
}

}  // namespace

int main(int argc, char* argv[])
{
    const QStringList arguments = StartCommandLineProcess(argc, argv);
    // Fonts, but never a display.
    qputenv("QT_QPA_PLATFORM", PaintingPlatform());
#ifndef _WIN32
    // Qt GUI looks into the runtime folder at start; without XDG_RUNTIME_DIR
    // (cron, su) it would warn and make /tmp/runtime-USER. A private folder,
    // gone when the program ends, keeps it quiet and leaves nothing behind.
    std::optional<QTemporaryDir> runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder.emplace();
        if (runtimeFolder->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
    }
#endif
    QGuiApplication app(argc, argv);
    InstallCommandLineLanguage();
    SetCalendarPdfWriter(&WritePdf);
    return RunCommandLine(arguments, stdout, stderr);
}

// zendaly-calendar-pdf: `zendaly-cli calendar --pdf` handed over whole. The
// page needs Qt GUI (fonts, QPainter), which the command line itself does
// without, so that it starts on Qt Core alone; zendaly-cli runs this program
// with its own arguments when a PDF is asked for.
#include "CalendarCommand.h"
#include "CommandLine.h"
#include "Language.h"

#include "files/FileAccess.h"
#include "platform/Platform.h"
#include "print/YearCalendarPage.h"

#include <QGuiApplication>

#include <csignal>

namespace {

std::optional<QString> WritePdf(const QString& fileName, const ExclusionSettings& settings, int year, int startMonth,
                                bool mondayFirst, const QString& title)
{
    return WriteYearCalendarPdf(fileName, MakeYearSheet(settings, year, startMonth, mondayFirst,
                                                       title.isEmpty() ? DefaultCalendarTitle(year, startMonth) : title));
}

}  // namespace

int main(int argc, char* argv[])
{
#ifndef _WIN32  // no such signals there: the write fails with its error
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    PrepareStandardStreams();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << DecodeFileName(QByteArray(argv[i]));
    if (auto native = NativeArguments(argc, argv)) arguments = *native;
    // Fonts, but never a display.
    qputenv("QT_QPA_PLATFORM", PaintingPlatform());
    QGuiApplication app(argc, argv);
    InstallCommandLineLanguage();
    SetCalendarPdfWriter(&WritePdf);
    return RunCommandLine(arguments, stdout, stderr);
}

/*
 * Takes a command from its arguments to an exit status. The text-stream overload answers help and
 * version requests itself, then finds the command in a table and runs it; a CommandError thrown on
 * the way becomes a message and a status. The overload for C streams wraps that one and turns
 * output that could not be written into status 1.
 */
#include "CommandLine.h"

#include "Arguments.h"
#include "CommandError.h"
#include "Commands.h"
#include "DescriptorDevice.h"
#include "Help.h"
#include "Language.h"

#include "files/FileAccess.h"
#include "settings/HolidayData.h"
#include "settings/Wording.h"
#include "Version.h"

#include <cerrno>
#include <cstring>

namespace {

// --holidays-file puts a list in force for one command: the next command run
// in the same process (the tests run many) starts from the data it found.
class HolidayDataKept {
public:
    // The copy is put back by the destructor, so the list found at the start returns whether the
    // command ends normally or by an error.
    HolidayDataKept() : kept_(ActiveHolidayData()) {}
    ~HolidayDataKept() { SetActiveHolidayData(kept_); }
    HolidayDataKept(const HolidayDataKept&) = delete;
    HolidayDataKept& operator=(const HolidayDataKept&) = delete;

private:
    HolidayData kept_;
};

struct Command {
    const char* name;
    int (*run)(ArgumentReader& args, QTextStream& out, QTextStream& err);
};

// The lookup compares names exactly and runs the first match; a new command needs a row here and
// its declaration in Commands.h.
const Command Commands[] = {
    {"holidays", RunHolidays},
    {"count", RunCount},
    {"date", RunDate},
    {"calendar", RunCalendar},
    {"ics", RunIcs},
    {"show", RunShow},
    {"convert", RunConvert},
};

}  // namespace

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty()) {
        // Without arguments the help is an error text: it goes to `err` with status 2, while
        // --help writes to `out` with 0.
        err << GlobalHelp();
        return 2;
    }
    const QStringList options = ArgumentReader::OptionsPart(arguments);
    if (options.contains(QLatin1String("--help")) || options.contains(QLatin1String("-h"))) {
        // The list holds at least the help option just found, so first() is valid.
        out << CommandHelp(options.first()).value_or(GlobalHelp());
        return 0;
    }
    if (options.contains(QLatin1String("--version"))) {
        out << "zendaly-cli " << ZendalyVersion << '\n';
        return 0;
    }
    // Declared outside the try block because the handler uses it to choose which help to point to.
    QString name;
    const HolidayDataKept holidayData;
    try {
        ArgumentReader args(arguments);
        name = args.TakeCommand();
        if (args.IsOption(name)) {
            // Emptying the name keeps a word that is no command out of the usage hint.
            const QString option = std::exchange(name, QString());
            Fail(CliText::tr("unknown option: '%1'").arg(option));
        }
        for (const Command& command : Commands)
            if (name == QLatin1String(command.name)) return command.run(args, out, err);
        const QString unknown = std::exchange(name, QString());
        Fail(CliText::tr("unknown command: '%1'").arg(unknown));
    } catch (const CommandError& error) {
        err << "zendaly-cli: " << error.Message() << '\n';
        if (error.ShowsUsage()) {
            const QString help = CommandHelp(name) ? QStringLiteral("zendaly-cli %1 --help").arg(name)
                                                   : QStringLiteral("zendaly-cli --help");
            err << CliText::tr("Try '%1'.").arg(help) << '\n';
        }
        return error.Status();
    }
}

int RunCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    // The devices below write to the descriptors directly, so text still buffered in the C streams
    // has to leave first to keep its place.
    std::fflush(out);
    std::fflush(err);
    DescriptorDevice outDevice(fileno(out)), errDevice(fileno(err));
    QTextStream outStream(&outDevice), errStream(&errDevice);
    int status = RunCommandLine(arguments, outStream, errStream);
    // The text stream buffers, so a full device may show only at this flush; the check has to
    // follow it.
    outStream.flush();
    if (outDevice.Error() || outStream.status() != QTextStream::Ok) {
        // EIO stands in when the stream reports a failure but the device has no error number.
        const int error = outDevice.Error() ? outDevice.Error() : EIO;
        // The window's words under a Japanese locale, the system's otherwise.
        const QString reason = CommandLineSpeaksJapanese() ? Wording::CannotWriteOutput + QLatin1Char(' ') + ReasonForError(error)
                                                           : QStringLiteral("cannot write the output: %1")
                                                                 .arg(QString::fromLocal8Bit(std::strerror(error)));
        errStream << "zendaly-cli: " << reason << '\n';
        // This replaces the command's own status, even a 0.
        status = 1;
    }
    errStream.flush();
    return status;
}

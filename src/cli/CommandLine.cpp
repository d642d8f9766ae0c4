#include "CommandLine.h"

#include "Arguments.h"
#include "CommandError.h"
#include "Commands.h"
#include "DescriptorDevice.h"

#include "files/FileAccess.h"
#include "settings/Wording.h"
#include "Version.h"

#include <cerrno>

namespace {

const char* const Usage =
    "Usage:\n"
    "  zendaly-cli holidays [--names] [--fixed-rules | --current-law] [--era] FIRST_YEAR [LAST_YEAR]\n"
    "  zendaly-cli holidays --compare FILE [--era]\n"
    "  zendaly-cli count FROM TO [--weekdays LIST] [--holidays] [--dates LIST] [--dates-file FILE]\n"
    "                    [--fixed-rules | --current-law] [--settings FILE] [--label | --list [--era]]\n"
    "  zendaly-cli date FROM N [--weekdays LIST] [--holidays] [--dates LIST] [--dates-file FILE]\n"
    "                   [--fixed-rules | --current-law] [--settings FILE] [--era]\n"
    "  zendaly-cli calendar YEAR [--start-month M] [count options] [--tsv | --pdf FILE [--title TEXT]]\n"
    "                       [--monday-first]\n"
    "  zendaly-cli show [--era] FILE\n"
    "  zendaly-cli convert IN OUT\n"
    "\n"
    "Dates are YYYY-MM-DD in 0001..9999, or in an era from 1873 on: 令和8年12月15日,\n"
    "R8/12/15, R8.12.15, H21/2/1 (M, T, S, H, R); FROM and TO may come in either order.\n"
    "The count covers the days after the earlier date up to and including the later one.\n"
    "  --weekdays LIST  excluded weekdays, comma-separated: 1..7 (1 = Sunday),\n"
    "                   sun,mon,tue,wed,thu,fri,sat or 日,月,火,水,木,金,土\n"
    "  --holidays       exclude the national holidays\n"
    "  --dates LIST     excluded dates, comma-separated YYYY-MM-DD (at most 1000)\n"
    "  --dates-file FILE  excluded dates from a date list (.csv/.txt, one date per line),\n"
    "                   read as the window's import reads it, or from an iCalendar file\n"
    "                   (.ics): its all-day events, recurring ones over the period's years\n"
    "  --current-law    judge holidays by the holiday law as amended to date (the default)\n"
    "  --fixed-rules    judge holidays by the program's fixed rule table, as settings files\n"
    "                   without the current-law choice do\n"
    "  --settings FILE  take the weekdays, holidays and dates of a settings file (khl or khg);\n"
    "                   the options above add to them, and the file chooses the rule set\n"
    "                   unless --fixed-rules or --current-law is given\n"
    "  --monthly SPEC   add the days of a monthly closure within the period: items such as\n"
    "                   2sat,4sat (the 2nd and 4th Saturday) or lastfri, weekdays as --weekdays\n"
    "  --yearly MM-DD..MM-DD  add a span of every year within the period (12-29..01-03\n"
    "                   runs over the new year); at most 1000 dates in all\n"
    "  --label          print the result as the main window shows it\n"
    "  --list           print every day the count takes out with its reason instead:\n"
    "                   YYYY-MM-DD<TAB>weekday name, holiday name or 個別除外日\n"
    "\n"
    "holidays lists the holidays of the years by the current law (or --fixed-rules);\n"
    "with --names each line also gives the holiday's name after a TAB.\n"
    "holidays --compare FILE compares the Cabinet Office's holiday list (syukujitsu.csv,\n"
    "Shift_JIS or UTF-8) with the program's current-law holidays over the file's years:\n"
    "one line per difference, DATE<TAB>only in the file|only in the program|name differs\n"
    "<TAB>the program's name<TAB>the file's name; nothing when they agree.\n"
    "  --era            print dates in their era (令和8年12月15日) on holidays, count --list,\n"
    "                   date and show; dates before 1873 stay YYYY-MM-DD\n"
    "date prints the N-th counted day after FROM (N > 0), the |N|-th before it (N < 0)\n"
    "or FROM itself (N = 0), where a counted day is one the count with the same options\n"
    "would not take out: for N > 0, count FROM RESULT gives N.\n"
    "calendar gives the twelve months from M (1..12, default 1) of YEAR: with --tsv (the\n"
    "default) a line YYYY-MM<TAB>days<TAB>counted<TAB>weekday<TAB>holiday<TAB>listed per month,\n"
    "the days taken out per reason in the count's order, and a last line total<TAB>...;\n"
    "with --pdf FILE the year calendar as the window saves it (A4 landscape).\n"
    "show prints the settings summary of a file and its period date.\n"
    "convert rewrites a settings file: the text format when OUT ends in .khg, records otherwise.\n"
    "'--' ends the options: what follows is taken as operands.\n"
    "Exit status: 0 done, 1 a file or the output could not be written, 2 bad input,\n"
    "3 the holiday list differs from the program's holidays.\n";

struct Command {
    const char* name;
    int (*run)(ArgumentReader& args, QTextStream& out);
};

const Command Commands[] = {
    {"holidays", RunHolidays},
    {"count", RunCount},
    {"date", RunDate},
    {"calendar", RunCalendar},
    {"show", RunShow},
    {"convert", RunConvert},
};

}  // namespace

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty()) {
        err << Usage;
        return 2;
    }
    const QStringList options = ArgumentReader::OptionsPart(arguments);
    if (options.contains(QLatin1String("--help")) || options.contains(QLatin1String("-h"))) {
        out << Usage;
        return 0;
    }
    if (options.contains(QLatin1String("--version"))) {
        out << "zendaly-cli " << ZendalyVersion << '\n';
        return 0;
    }
    try {
        ArgumentReader args(arguments);
        const QString name = args.TakeCommand();
        for (const Command& command : Commands)
            if (name == QLatin1String(command.name)) return command.run(args, out);
        Fail(QStringLiteral("unknown command: '%1'").arg(name));
    } catch (const CommandError& error) {
        err << "zendaly-cli: " << error.Message() << '\n';
        if (error.ShowsUsage()) err << "Try 'zendaly-cli --help'.\n";
        return error.Status();
    }
}

int RunCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    std::fflush(out);
    std::fflush(err);
    DescriptorDevice outDevice(fileno(out)), errDevice(fileno(err));
    QTextStream outStream(&outDevice), errStream(&errDevice);
    int status = RunCommandLine(arguments, outStream, errStream);
    outStream.flush();
    if (outDevice.Error() || outStream.status() != QTextStream::Ok) {
        const int error = outDevice.Error() ? outDevice.Error() : EIO;
        errStream << "zendaly-cli: " << Wording::CannotWriteOutput << ' ' << ReasonForError(error) << '\n';
        status = 1;
    }
    errStream.flush();
    return status;
}

/*
 * Builds the help texts by joining blocks of lines, each returned by a small function and ending
 * in a line break. GlobalHelp joins all the blocks once; CommandHelp looks a command up in Pages
 * and joins the blocks of that command alone. A block shared by several pages is written once, so
 * an edit to it shows in the whole help and on each page that uses it. Nothing is stored: the text
 * is put together at each call, so CliText::tr runs then and not while the program's statics are
 * being set up.
 */
#include "Help.h"

#include "CommandError.h"

namespace {

// The help is put together from pieces, so that a command's own help and
// the whole say the same in the same words.

QString Usage() { return CliText::tr("Usage:\n"); }

// Stays out of CliText::tr, since option names and placeholders read the same in either language.
// The forms mirror RunHolidays: --compare is handed on before the other options are read and takes
// only --era besides its file.
QString HolidaysSynopsis()
{
    return QStringLiteral("  zendaly-cli holidays [--names] [--fixed-rules | --current-law] [--era]\n"
                          "                      [--holidays-file FILE] FIRST_YEAR [LAST_YEAR]\n"
                          "  zendaly-cli holidays --compare FILE [--era]\n"
                          "  zendaly-cli holidays --ics FIRST_YEAR [LAST_YEAR]\n"
                          "                       [--fixed-rules | --current-law]\n");
}

QString CountSynopsis()
{
    // The brackets carry meaning: --label and --list are alternatives, and --era sits inside
    // --list because it changes how dates are printed.
    return QStringLiteral("  zendaly-cli count FROM TO [--weekdays LIST] [--holidays] [--dates LIST]\n"
                          "                    [--dates-file FILE] [--fixed-rules | --current-law]\n"
                          "                    [--settings FILE] [--closed SET] [--label | --list [--era]]\n");
}

QString DateSynopsis()
{
    // --month-end and --period stand inside the bracket of --unit because they need it. --roll
    // stands outside, as it also works without --unit when N is 0.
    return QStringLiteral("  zendaly-cli date FROM N [--weekdays LIST] [--holidays] [--dates LIST]\n"
                          "                   [--dates-file FILE] [--fixed-rules | --current-law]\n"
                          "                   [--settings FILE] [--closed SET]\n"
                          "                   [--unit UNIT [--month-end | --period]] [--roll ROLL] [--era]\n");
}

QString CalendarSynopsis()
{
    // Goes through CliText::tr because "count options" is prose for the reader, not something to
    // type.
    return CliText::tr("  zendaly-cli calendar YEAR [--start-month M] [count options]\n"
                       "                       [--tsv | --pdf FILE [--title TEXT]] [--monday-first]\n");
}

// The batch forms are kept apart from the main synopses because the two helps order them
// differently: GlobalHelp lists count and date first and both batch forms after, while a command's
// page puts its own batch form directly below its synopsis.
QString CountBatchSynopsis() { return CliText::tr("  zendaly-cli count --batch [FILE|-] [count options]\n"); }
QString DateBatchSynopsis() { return CliText::tr("  zendaly-cli date --batch [FILE|-] [date options]\n"); }

// Two messages joined, so that each can be translated and changed by itself. The promise that a
// bad line keeps its place means that answers and input lines stay in step, row for row.
QString Batch()
{
    return CliText::tr("--batch reads lines FROM,TO (count) or FROM,N (date) from FILE or standard\n"
                       "input, separated by a comma, tab or semicolon, and writes each line back with\n"
                       "the result appended after its separator; a first line without digits is a\n"
                       "header and gets the column count or date. A bad line keeps its place with an\n"
                       "empty result and is named on standard error; the status is then 2.\n") +
           CliText::tr("With --monthly, --yearly, --closed or an iCalendar --dates-file, their days are\n"
                       "worked out once for the years the rows reach; they are rules, not listed dates,\n"
                       "so the limit of 1000 dates holds for the listed dates alone.\n");
}

// -o and --output fill the same field in TakeIcsOption, so both spellings are shown. A spelling
// added or dropped there has to be changed here and in Ics() too.
QString IcsSynopsis()
{
    return CliText::tr("  zendaly-cli ics FROM TO [count options] [--with-weekdays] [--name TITLE]\n"
                       "                  [-o FILE | --output FILE]\n");
}

QString ShowSynopsis() { return QStringLiteral("  zendaly-cli show [--era] FILE\n"); }
QString ConvertSynopsis() { return QStringLiteral("  zendaly-cli convert IN OUT\n"); }
// Used by GlobalHelp alone, as these forms belong to no single command.
QString ProgramSynopsis() { return QStringLiteral("  zendaly-cli --version | --help\n  zendaly-cli COMMAND --help\n"); }

// Era years count from 1, so 令和8年 is 2018 + 8 = 2026 and H21 is 1988 + 21 = 2009. The last
// sentence gives the rule for the period: 2027-01-01 to 2027-01-31 covers 2 to 31 January, 30
// days, whichever date comes first.
QString Dates()
{
    return CliText::tr("Dates are YYYY-MM-DD, YYYY/M/D, YYYY-M-D or YYYY年M月D日 in 0001..9999, or in\n"
                       "an era from 1873 (明治6年) on: 令和8年12月15日, 令和元年5月1日, R8/12/15,\n"
                       "R8.12.15, H21/2/1 (M, T, S, H, R); full-width digits too. FROM and TO may come\n"
                       "in either order. The count covers the days after the earlier date up to and\n"
                       "including the later one.\n");
}

// Shared by the pages of count, date, calendar and ics. The limit of 1000 is written out in digits
// here, in Batch() and in Ics(), while DateListOrFail takes the number in its message from
// MaxExcludedDates, so a change of that constant does not reach these texts.
QString SettingsOptions()
{
    // Examples of the rules: in January 2027, 2sat,4sat means the 9th and the 23rd, and lastfri
    // the 29th. The span 12-29..01-03 is six days, three on each side of the new year. The default
    // zone named in the second message is the one CalendarZone falls back to.
    return CliText::tr("  --weekdays LIST  excluded weekdays, comma-separated: 1..7 (1 = Sunday),\n"
                       "                   sun,mon,tue,wed,thu,fri,sat or 日,月,火,水,木,金,土\n"
                       "  --holidays       exclude the national holidays\n"
                       "  --dates LIST     excluded dates, comma-separated YYYY-MM-DD (at most 1000)\n"
                       "  --dates-file FILE  excluded dates from a date list (.csv/.txt, one date per\n"
                       "                   line, UTF-8 or Shift_JIS), read as the window's import\n"
                       "                   reads it, or from an iCalendar file (.ics): its all-day\n"
                       "                   events, recurring ones over the period's years\n"
                       "  --timed-events   take the timed events of an iCalendar file too, by their\n"
                       "                   first day\n"
                       "  --current-law    judge holidays by the holiday law as amended to date (the\n"
                       "                   default)\n"
                       "  --fixed-rules    judge holidays by the program's fixed rule table, as\n"
                       "                   settings files without the current-law choice do\n"
                       "  --settings FILE  take the weekdays, holidays and dates of a settings file\n"
                       "                   (khl or khg); the options above add to them, and the file\n"
                       "                   chooses the rule set unless --fixed-rules or --current-law\n"
                       "                   is given\n"
                       "  --monthly RULE   add the days of a monthly closure within the period: items\n"
                       "                   such as 2sat,4sat (the 2nd and 4th Saturday) or lastfri,\n"
                       "                   weekdays as --weekdays\n"
                       "  --yearly MM-DD..MM-DD  add a span of every year within the period\n"
                       "                   (12-29..01-03 runs over the new year); at most 1000 dates in\n"
                       "                   all\n") +
           CliText::tr("  --time-zone ZONE  the zone the times of an iCalendar file are taken to before\n"
                       "                   their day is taken: an IANA name such as Asia/Tokyo (the\n"
                       "                   machine's zone by default)\n");
}

// The two sets differ only at the year's end: 29 and 30 December are closed in administrative and
// not in banks.
QString ClosedOption()
{
    return CliText::tr("  --closed SET     add a set of closed days: administrative (土日, 祝日,\n"
                       "                   12/29〜1/3) or banks (土日, 祝日, 12/31〜1/3)\n");
}

// On the pages of the five commands that work with holidays, and left off those of show and
// convert. The file is taken in by UseHolidayListOrFail.
QString HolidayList()
{
    return CliText::tr("  --holidays-file FILE  take the current law's holidays from the Cabinet\n"
                       "                   Office's list (syukujitsu.csv) for the years it covers, by\n"
                       "                   the rules outside them; names come from the list, the\n"
                       "                   program's own where it says 休日\n");
}

// On the page of count only. 個別除外日 stays in Japanese within the English text because it is the
// very word the list prints as a reason.
QString CountOptions()
{
    return CliText::tr("  --label          print the result as the main window shows it\n"
                       "  --list           print every day the count takes out with its reason instead:\n"
                       "                   YYYY-MM-DD<TAB>weekday name, holiday name or 個別除外日\n");
}

// The default named here is the one RunHolidays fills in when neither rule option is given.
QString Holidays()
{
    return CliText::tr("holidays lists the holidays of the years by the current law (or --fixed-rules);\n"
                       "with --names each line also gives the holiday's name after a TAB; with --ics\n"
                       "they are written as an iCalendar file instead.\n");
}

// The three phrases of the second column repeat those of KindText, and the columns follow the
// order in which RunHolidayCompare writes them. The phrases are not translated in the output, so a
// translation of this text has to leave them as they are.
QString Compare()
{
    return CliText::tr("holidays --compare FILE compares the Cabinet Office's holiday list\n"
                       "(syukujitsu.csv, Shift_JIS or UTF-8) with the program's current-law holidays\n"
                       "over the file's years: one line per difference,\n"
                       "DATE<TAB>only in the file|only in the program|name differs<TAB>the program's\n"
                       "name<TAB>the file's name; nothing when they agree.\n");
}

// Japan took up the Gregorian calendar in 1873 (明治6年). Earlier Meiji dates were counted by the old
// lunisolar calendar, so a Gregorian day before then has no plain era date, which is also why
// Dates() starts the eras at that year.
QString Era()
{
    return CliText::tr("  --era            print dates in their era (令和8年12月15日) on holidays,\n"
                       "                   count --list, date and show; dates before 1873 stay\n"
                       "                   YYYY-MM-DD\n");
}

// For holidays this means the plain listing: RunHolidays refuses --encoding together with --ics,
// and a comparison takes no option but --era.
QString Encoding()
{
    return CliText::tr("  --encoding ENC   utf-8, utf-8-bom or shift_jis: the encoding of holidays,\n"
                       "                   count --list and the --batch answers (UTF-8 by default;\n"
                       "                   --batch writes in its input's encoding by default)\n");
}

// With Saturdays and Sundays taken out, FROM 2027-01-01 (a Friday) and N = 1 give Monday
// 2027-01-04, and the count between the two is again 1. The promise is made for N > 0 only,
// because the count includes the later date and not the earlier. From Saturday 2027-01-02, N = -1
// gives 2027-01-01, yet the count between them looks at the 2nd alone and gives 0.
QString Date()
{
    return CliText::tr("date prints the N-th counted day after FROM (N > 0), the |N|-th before it\n"
                       "(N < 0) or FROM itself (N = 0), where a counted day is one the count with the\n"
                       "same options would not take out: for N > 0, count FROM RESULT gives N.\n");
}

// How the rules differ: 2027-02-28 + 1 month is 03-28 by the calendar, but as a period it starts
// on 1 March and ends the day before 1 April, on 03-31. A period from 2027-01-30 starts on the
// 31st, which February lacks, so one month ends on 02-28. For the roll, with weekends taken out,
// modified-following moves Saturday 2027-01-30 back to Friday the 29th, since the next counted
// day, 1 February, lies in another month.
QString DateRule()
{
    return CliText::tr("With --unit, date goes N days, weeks, months or years on by the calendar (a 期日\n"
                       "or 期限) and a roll may move the result off a day that the options take out.\n"
                       "  --unit UNIT      days, weeks, months or years; months and years land on the\n"
                       "                   same day of the month, or on its last day when it has none\n"
                       "                   (01-31 + 1 month = 02-28, 02-29 in a leap year)\n"
                       "  --month-end      the last day of the month reached (with --unit)\n"
                       "  --period         the last day of a period of N units from the day after\n"
                       "                   FROM, the day of the event (民法第140条, 第143条):\n"
                       "                   a period that starts on the n-th ends the day before the\n"
                       "                   n-th of its last month, or at that month's end when it has\n"
                       "                   no n-th (2027-01-29 + 3 months: 2027-04-29; 2027-02-28 + 1\n"
                       "                   month: 2027-03-31). N >= 0. With --roll following over\n"
                       "                   the closed days it is extended as 第142条 says\n"
                       "  --roll ROLL      following: the next counted day; preceding: the one before;\n"
                       "                   modified-following: the next one, or the one before when the\n"
                       "                   next lies in another month. Without --unit it moves FROM\n"
                       "                   itself when N is 0.\n");
}

// The twelve months may run into the next year: YEAR 2027 with M = 4 goes from 2027-04 to 2028-03.
// The TSV form then has 13 lines, one per month and the total.
QString Calendar()
{
    return CliText::tr("calendar gives the twelve months from M (1..12, default 1) of YEAR: with --tsv\n"
                       "(the default) a line\n"
                       "YYYY-MM<TAB>days<TAB>counted<TAB>weekday<TAB>holiday<TAB>listed per month, the\n"
                       "days taken out per reason in the count's order, and a last line total<TAB>...;\n"
                       "with --pdf FILE the year calendar as the window saves it (A4 landscape).\n");
}

// The size given follows from 16 MiB / 180 bytes = 16,777,216 / 180, a little over 93,000 days,
// rounded down. If the events grow longer, both numbers need working out again. The claim of
// little memory rests on Write in IcsCommand.cpp, which passes each day on as it comes.
QString Ics()
{
    return CliText::tr("ics writes the days the count of the period takes out as an iCalendar file:\n"
                       "all-day events named by the holiday or 個別除外日, the days taken out only for\n"
                       "their weekday with --with-weekdays; the calendar's name is --name or ゼンダリ\n"
                       "YEAR年; standard output unless -o FILE (or --output FILE). holidays --ics\n"
                       "writes the holidays of the years as an iCalendar file.\n"
                       "The file is written as it goes, in little memory. At some 180 bytes a day, a\n"
                       "file over 16 MiB (about 90,000 days) is refused by this program's own calendar\n"
                       "reader; --dates-file and the window's import take at most 1000 days anyway.\n");
}

QString Show() { return CliText::tr("show prints the settings summary of a file and its period date.\n"); }

QString Convert()
{
    return CliText::tr("convert rewrites a settings file: the text format when OUT ends in .khg,\n"
                       "records otherwise.\n");
}

// In the whole help only. The order of the variables matters: with LC_ALL unset, LC_MESSAGES=en_US
// and LANG=ja_JP give English, since the first one set decides and LANG is no longer looked at.
QString Language()
{
    return CliText::tr("Help and messages are in Japanese when the first of LC_ALL, LC_MESSAGES and LANG\n"
                       "that is set names a Japanese locale, in English otherwise; where none is set\n"
                       "(as on Windows), the user's display language decides. The messages shared\n"
                       "with the window (a file that is missing, cannot be read or saved, or is no\n"
                       "settings file) stay in Japanese under C and en_US too.\n");
}

// Closes each command's page, so the statuses are the same for all commands, though 3 is what
// RunHolidayCompare returns when it finds differences.
QString Ending()
{
    return CliText::tr("'--' ends the options: what follows is taken as operands.\n"
                       "Exit status: 0 done, 1 a file or the output could not be written, 2 bad input,\n"
                       "3 the holiday list differs from the program's holidays.\n");
}

// Ties a command's name to the function that builds its page. A plain function pointer is enough
// because the lambdas below capture nothing; one with a capture would not convert to it.
struct CommandPages {
    const char* name;
    QString (*page)();
};

// Each page has the same shape: usage, synopses, a blank line from the single '\n', the
// descriptions, and Ending() last. A new command needs an entry here and its blocks in GlobalHelp
// as well, which does not walk this table.
const CommandPages Pages[] = {
    {"holidays", [] { return Usage() + HolidaysSynopsis() + '\n' + Holidays() + HolidayList() + Compare() + Era() + Encoding() + Ending(); }},
    {"count", [] { return Usage() + CountSynopsis() + CountBatchSynopsis() + '\n' + Batch() + Dates() + SettingsOptions() + ClosedOption() + HolidayList() + CountOptions() + Era() + Encoding() + Ending(); }},
    {"date", [] { return Usage() + DateSynopsis() + DateBatchSynopsis() + '\n' + Date() + DateRule() + Batch() + Dates() + SettingsOptions() + ClosedOption() + HolidayList() + Era() + Encoding() + Ending(); }},
    {"calendar", [] { return Usage() + CalendarSynopsis() + '\n' + Calendar() + SettingsOptions() + ClosedOption() + HolidayList() + Ending(); }},
    {"ics", [] { return Usage() + IcsSynopsis() + '\n' + Ics() + Dates() + SettingsOptions() + ClosedOption() + HolidayList() + Ending(); }},
    {"show", [] { return Usage() + ShowSynopsis() + '\n' + Show() + Era() + Ending(); }},
    {"convert", [] { return Usage() + ConvertSynopsis() + '\n' + Convert() + Ending(); }},
};

}  // namespace

// Names the blocks by hand instead of joining the pages, because pages share blocks:
// SettingsOptions() alone would otherwise appear four times.
QString GlobalHelp()
{
    return Usage() + HolidaysSynopsis() + CountSynopsis() + DateSynopsis() + CountBatchSynopsis() + DateBatchSynopsis() + CalendarSynopsis() +
           IcsSynopsis() + ShowSynopsis() + ConvertSynopsis() + ProgramSynopsis() + '\n' + Dates() + SettingsOptions() + ClosedOption() + HolidayList() + CountOptions() + '\n' + Holidays() + Compare() +
           Era() + Encoding() + Date() + DateRule() + Batch() + Calendar() + Ics() + Show() + Convert() + Language() + Ending() +
           CliText::tr("'zendaly-cli COMMAND --help' prints the help of one command.\n");
}

std::optional<QString> CommandHelp(const QString& command)
{
    // The comparison is exact and minds case, so "Count" finds no page. The names in the table
    // differ, so their order has no effect.
    for (const CommandPages& pages : Pages)
        if (command == QLatin1String(pages.name)) return pages.page();
    return std::nullopt;
}

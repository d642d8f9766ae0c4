/*
 * Runs the holidays command: hands over to the comparison when asked, otherwise reads the options
 * and one or two years and writes the holidays as an iCalendar file or as lines of text. The
 * comparison has to be looked for before anything is taken from the reader, as it needs all the
 * arguments. --holidays-file changes the shared holiday data as soon as it is read, so the source
 * is asked for only after the loop.
 */
#include "Commands.h"

#include "Arguments.h"
#include "CommandError.h"
#include "HolidayCompare.h"
#include "IcsCommand.h"
#include "InputFiles.h"
#include "Listing.h"
#include "OutputEncoding.h"

#include "calendar/DateValue.h"
#include "calendar/HolidayTable.h"
#include "settings/HolidayData.h"

int RunHolidays(ArgumentReader& args, QTextStream& out, QTextStream& err)
{
    if (AsksForHolidayCompare(args.Rest())) return RunHolidayCompare(args.Rest(), out);
    QStringList years;
    std::optional<HolidayRuleSet> rules;
    bool names = false, ics = false;
    std::optional<OutputEncoding> encoding;
    DateStyle style = DateStyle::Iso;
    while (!args.AtEnd()) {
        const QString arg = args.Take();
        if (!args.IsOption(arg))
            years << arg;
        else if (TakeRuleSetOption(arg, rules))
            continue;
        else if (arg == QLatin1String("--names"))
            names = true;
        else if (arg == QLatin1String("--era"))
            style = DateStyle::Era;
        else if (arg == QLatin1String("--ics"))
            ics = true;
        else if (OptionArgument option = SplitOption(arg); option.name == QLatin1String("--holidays-file"))
            UseHolidayListOrFail(args.TakeValue(option.name, option.inlineValue));
        else if (TakeEncodingOption(args, option.name, option.inlineValue, encoding))
            continue;
        else
            Fail(CliText::tr("unknown option: '%1'").arg(arg));
    }
    if (years.isEmpty()) Fail(CliText::tr("holidays needs FIRST_YEAR"));
    if (years.size() > 2) Fail(CliText::tr("unexpected argument: '%1'").arg(years[2]));
    const int first = ParseYear(years[0]);
    // One year stands for both ends: 2026 alone lists 2026-01-01 to 2026-12-31.
    const int last = years.size() == 2 ? ParseYear(years[1]) : first;
    if (last < first) Fail(CliText::tr("LAST_YEAR comes before FIRST_YEAR: '%1'").arg(years[1]));

    const HolidayRuleSet chosen = rules.value_or(HolidayRuleSet::CurrentLaw);
    if (ics && encoding) Fail(CliText::tr("--ics and --encoding exclude each other"));
    if (ics) {
        // The empty options name neither title nor file, so the default title is used and the
        // calendar goes to `out`.
        IcsOrFail(RunHolidayIcs(chosen, first, last, {}, out), err);
        return 0;
    }
    EncodedOutput encoded(out, encoding);
    // Declared after `encoded` and so destroyed before it, while the stream it writes to still
    // exists.
    BufferedOutput lines(encoded.Stream());
    const HolidaySource law = ActiveHolidaySource();
    if (names)
        WriteNamedHolidayLines(lines, chosen, first, last, style);
    else
        WriteHolidayLines(lines, chosen == HolidayRuleSet::CurrentLaw ? law.Table() : HolidayTable::Fixed(),
                          EncodeDate(first, 1, 1), EncodeDate(last, 12, 31), style);
    return 0;
}

/*
 * Writes days as an iCalendar file, for the ics command and for holidays --ics. Each of the two
 * gives a producer that hands over its days one by one, and both share Write, which passes them
 * through an IcsWriter to a named file or to the given stream. What went wrong comes back in an
 * IcsCommandOutcome and is not thrown there; the commands pass it to IcsOrFail, which raises the
 * error or prints the warning.
 */
#include "IcsCommand.h"

#include "Arguments.h"
#include "CommandError.h"
#include "Commands.h"
#include "SettingsOptions.h"

#include "files/FileAccess.h"
#include "files/IcsCalendar.h"
#include "files/IcsDays.h"
#include "settings/Wording.h"

#include <QDateTime>

#include <functional>

namespace {

// SOURCE_DATE_EPOCH, when set, stands for the clock, so that a build or a
// script can write the same file twice.
QDateTime Stamp()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    // An unset, empty or non-numeric variable leaves ok false, so these cases and negative numbers
    // use the clock.
    if (ok && epoch >= 0) return QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC);
    return QDateTime::currentDateTimeUtc();
}

// Hands each day of the file to its argument.
using IcsDayProducer = std::function<void(const std::function<void(const IcsDay&)>&)>;

// Writes the file as its days come, to the file named or to `out`: the
// memory taken stays the same however long the period.
IcsCommandOutcome Write(const IcsDayProducer& days, const QString& title, const IcsCommandOptions& options,
                        QTextStream& out)
{
    const IcsCalendarHeader header{.title = options.title.value_or(title), .stamp = Stamp()};
    // Runs the whole export into one sink, for either destination. The days left out are read
    // after Finish, when all days have been added.
    const auto writeAll = [&](const IcsWriter::Sink& sink) {
        IcsWriter writer(header, sink);
        days([&writer](const IcsDay& day) { writer.Add(day); });
        const bool whole = writer.Finish();
        return std::pair(whole, writer.DaysLeftOut());
    };
    IcsCommandOutcome outcome;
    int daysLeftOut = 0;
    if (!options.output) {
        // Each piece ends after an event's line break: whole UTF-8 characters.
        daysLeftOut = writeAll([&out](QByteArrayView piece) {
            out << QString::fromUtf8(piece);
            return true;
        }).second;
    } else if (const auto failure = WriteFileInPieces(*options.output, [&](const PieceSink& sink) {
                   // The callback can return only whether the file is whole, so the number of days
                   // left out leaves through the captured variable.
                   const auto [whole, leftOut] = writeAll(sink);
                   daysLeftOut = leftOut;
                   return whole;
               })) {
        outcome.error = QStringLiteral("%1 '%2': %3").arg(Wording::CannotWriteHead, *options.output, *failure);
        outcome.status = 1;
        return outcome;
    }
    if (daysLeftOut == 1)
        outcome.warning = CliText::tr("1 day outside 0001-01-02..3000-12-31 was left out of the file");
    else if (daysLeftOut > 1)
        outcome.warning = CliText::tr("%1 days outside 0001-01-02..3000-12-31 were left out of the file")
                              .arg(daysLeftOut);
    return outcome;
}

}  // namespace

IcsCommandOutcome RunIcsExport(const DayCounter& counter, DaySerial first, DaySerial last,
                               const IcsCommandOptions& options, QTextStream& out)
{
    // The title takes its years from the days covered, not from the operands: FROM 2026-12-31 TO
    // 2027-12-31 starts on 2027-01-01, so both years are 2027.
    return Write([&](const auto& take) { ForEachIcsDay(counter, first, last, {.withWeekdays = options.withWeekdays}, take); },
                 DefaultIcsTitle(DecodeDate(first).year, DecodeDate(last).year), options, out);
}

IcsCommandOutcome RunHolidayIcs(HolidayRuleSet rules, int firstYear, int lastYear, const IcsCommandOptions& options,
                                QTextStream& out)
{
    return Write(
        [&](const auto& take) {
            for (const IcsDay& day : IcsHolidaysOf(rules, firstYear, lastYear)) take(day);
        },
        firstYear == lastYear ? QStringLiteral("祝日 %1年").arg(firstYear)
                              : QStringLiteral("祝日 %1年～%2年").arg(firstYear).arg(lastYear),
        options, out);
}

void IcsOrFail(const IcsCommandOutcome& outcome, QTextStream& err)
{
    // A failure ends the call here, so a warning is printed only for a file that was written.
    if (!outcome.error.isEmpty()) FailOnFile(outcome.error, outcome.status);
    if (!outcome.warning.isEmpty()) err << "zendaly-cli: " << outcome.warning << '\n';
}

int RunIcs(ArgumentReader& args, QTextStream& out, QTextStream& err)
{
    SettingsOptions settingsOptions;
    IcsCommandOptions options;
    // TakeIcsOption asks for the value only when the option is one of its own, so an option it
    // turns down does not use up the next argument.
    const QStringList operands = ReadCountArguments(args, settingsOptions, [&](const QString& option, auto& inlineValue) {
        return TakeIcsOption(option, bool(inlineValue), [&] { return args.TakeValue(option, inlineValue); }, options);
    });
    if (operands.size() < 2) Fail(CliText::tr("ics needs FROM and TO"));
    if (operands.size() > 2) Fail(CliText::tr("unexpected argument: '%1'").arg(operands[2]));
    const DaySerial from = ParseIsoDate(operands[0]), to = ParseIsoDate(operands[1]);
    // The earlier date itself is not covered: 2027-01-31 and 2027-01-01 give 2 to 31 January. With
    // two equal dates, first lies one day after last and the period is empty.
    const DaySerial first = std::min(from, to) + 1, last = std::max(from, to);
    IcsOrFail(RunIcsExport(settingsOptions.ForPeriod(first, last).Counter(), first, last, options, out), err);
    return 0;
}

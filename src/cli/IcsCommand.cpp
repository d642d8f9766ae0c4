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

namespace {

// SOURCE_DATE_EPOCH, when set, stands for the clock, so that a build or a
// script can write the same file twice.
QDateTime Stamp()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok && epoch >= 0) return QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC);
    return QDateTime::currentDateTimeUtc();
}

IcsCommandOutcome Write(const std::vector<IcsDay>& days, const QString& title, const IcsCommandOptions& options)
{
    const IcsWritten written = WriteIcs(days, {.title = options.title.value_or(title), .stamp = Stamp()});
    IcsCommandOutcome outcome;
    if (written.daysLeftOut == 1)
        outcome.warning = CliText::tr("1 day outside 0001-01-02..3000-12-31 was left out of the file");
    else if (written.daysLeftOut > 1)
        outcome.warning = CliText::tr("%1 days outside 0001-01-02..3000-12-31 were left out of the file")
                              .arg(written.daysLeftOut);
    if (!options.output) {
        outcome.text = QString::fromUtf8(written.bytes);
        return outcome;
    }
    if (const auto failure = WriteWholeFile(*options.output, written.bytes)) {
        outcome.error = QStringLiteral("%1 '%2': %3").arg(Wording::CannotWriteHead, *options.output, *failure);
        outcome.status = 1;
    }
    return outcome;
}

}  // namespace

IcsCommandOutcome RunIcsExport(const ExclusionSettings& settings, DaySerial first, DaySerial last,
                               const IcsCommandOptions& options)
{
    return Write(IcsDaysOf(settings, first, last, {.withWeekdays = options.withWeekdays}),
                 DefaultIcsTitle(DecodeDate(first).year, DecodeDate(last).year), options);
}

IcsCommandOutcome RunHolidayIcs(HolidayRuleSet rules, int firstYear, int lastYear, const IcsCommandOptions& options)
{
    return Write(IcsHolidaysOf(rules, firstYear, lastYear),
                 firstYear == lastYear ? QStringLiteral("祝日 %1年").arg(firstYear)
                                       : QStringLiteral("祝日 %1年～%2年").arg(firstYear).arg(lastYear),
                 options);
}

QString IcsOrFail(const IcsCommandOutcome& outcome, QTextStream& err)
{
    if (!outcome.error.isEmpty()) FailOnFile(outcome.error, outcome.status);
    if (!outcome.warning.isEmpty()) err << "zendaly-cli: " << outcome.warning << '\n';
    return outcome.text;
}

int RunIcs(ArgumentReader& args, QTextStream& out, QTextStream& err)
{
    SettingsOptions settingsOptions;
    IcsCommandOptions options;
    const QStringList operands = ReadCountArguments(args, settingsOptions, [&](const QString& option, auto& inlineValue) {
        return TakeIcsOption(option, bool(inlineValue), [&] { return args.TakeValue(option, inlineValue); }, options);
    });
    if (operands.size() < 2) Fail(CliText::tr("ics needs FROM and TO"));
    if (operands.size() > 2) Fail(CliText::tr("unexpected argument: '%1'").arg(operands[2]));
    const DaySerial from = ParseIsoDate(operands[0]), to = ParseIsoDate(operands[1]);
    const DaySerial first = std::min(from, to) + 1, last = std::max(from, to);
    out << IcsOrFail(RunIcsExport(settingsOptions.Finish(first, last), first, last, options), err);
    return 0;
}

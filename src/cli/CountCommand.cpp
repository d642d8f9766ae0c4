/*
 * Counts the days between two dates and writes the number, a labelled result or the list of
 * removed days. Clashing options are refused before the dates are parsed and the settings
 * gathered. With --batch the operands go to RunBatchCommand instead, before their number is
 * checked, since there the one operand is an optional file.
 */
#include "Commands.h"

#include "BatchCommand.h"
#include "Listing.h"
#include "OutputEncoding.h"
#include "SettingsOptions.h"

#include "count/BreakdownText.h"
#include "count/DayBreakdown.h"
#include "count/DayCounter.h"

#include <QElapsedTimer>

#include <algorithm>

int RunCount(ArgumentReader& args, QTextStream& out, QTextStream& err)
{
    SettingsOptions options;
    bool label = false, list = false, era = false, batch = false;
    std::optional<OutputEncoding> encoding;
    const QStringList ends = ReadCountArguments(args, options, [&](const QString& option, auto& inlineValue) {
        if (TakeEncodingOption(args, option, inlineValue, encoding)) return true;
        if (inlineValue) return false;
        if (option == QLatin1String("--batch")) return batch = true;
        if (option == QLatin1String("--label")) return label = true;
        if (option == QLatin1String("--list")) return list = true;
        if (option == QLatin1String("--era")) return era = true;
        return false;
    });
    if (batch && (label || list || era)) Fail(CliText::tr("--batch goes with none of --label, --list, --era"));
    if (encoding && !batch && !list) Fail(CliText::tr("--encoding goes with --batch or --list"));
    if (batch) return RunBatchCommand(BatchKind::Count, ends, options, DateStyle::Iso, out, err, {}, encoding);
    if (ends.size() < 2) Fail(CliText::tr("count needs FROM and TO"));
    if (ends.size() > 2) Fail(CliText::tr("unexpected argument: '%1'").arg(ends[2]));
    if (label && list) Fail(CliText::tr("--label and --list exclude each other"));
    if (era && !list) Fail(CliText::tr("--era goes with --list"));
    const DaySerial from = ParseIsoDate(ends[0]);
    const DaySerial to = ParseIsoDate(ends[1]);
    // The earlier date itself is not part of the period: 2024-05-01 and 2024-05-10, in either
    // order, ask for the days 05-02 to 05-10. Equal dates give an empty period whose first day
    // lies after its last.
    const SettingsOptions::PeriodSettings period = options.ForPeriod(std::min(from, to) + 1, std::max(from, to));

    if (list) {
        // `lines` writes into the stream of `encoded`, which is therefore declared first and
        // outlives it.
        EncodedOutput encoded(out, encoding);
        BufferedOutput lines(encoded.Stream());
        WriteRemovedDayLines(lines, DayBreakdown(from, to, period.settings, period.moreDays), era ? DateStyle::Era : DateStyle::Iso);
        return 0;
    }
    QElapsedTimer timer;
    timer.start();
    // The direct count knows the settings alone; days in moreDays need the counter that
    // period.Counter() builds.
    const int count = period.moreDays.empty() ? CountRemainingDays(from, to, period.settings)
                                              : period.Counter().Count(from, to);
    const qint64 elapsed = timer.elapsed();
    out << (label ? ResultText(count, elapsed) : QString::number(count)) << '\n';
    return 0;
}

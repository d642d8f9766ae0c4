#include "IcsCommand.h"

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
    if (written.daysLeftOut > 0)
        outcome.warning = QStringLiteral("%1 days outside 0001-01-02..3000-12-31 were left out of the file")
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

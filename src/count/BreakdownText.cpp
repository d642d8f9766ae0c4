#include "BreakdownText.h"

#include "settings/Wording.h"

namespace {

QString Field(QString text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"'))) return text;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString Line(std::initializer_list<QString> fields, QChar separator)
{
    QStringList quoted;
    for (const QString& field : fields) quoted << Field(field, separator);
    return quoted.join(separator);
}

}  // namespace

QString HolidayRuleText(const CountBreakdown& breakdown)
{
    if (!breakdown.holidaysExcluded) return QStringLiteral("除外しない");
    return breakdown.currentLaw ? QStringLiteral("現行の祝日法") : QStringLiteral("固定の規則");
}

QString BreakdownTotals(const CountBreakdown& breakdown)
{
    QStringList totals;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (const int days = breakdown.removedOnWeekday[std::size_t(weekday)])
            totals << QStringLiteral("%1 %2日").arg(WeekdayName(weekday)).arg(days);
    if (breakdown.removedHolidays) totals << QStringLiteral("祝日 %1日").arg(breakdown.removedHolidays);
    if (breakdown.removedListed) totals << QStringLiteral("%1 %2日").arg(ListedDateReason()).arg(breakdown.removedListed);
    totals << QStringLiteral("計 %1日").arg(breakdown.RemovedCount());
    return totals.join(QStringLiteral("　"));
}

QStringList BreakdownLines(const CountBreakdown& breakdown, const DateText& dateText, QChar separator)
{
    QStringList lines;
    lines.reserve(qsizetype(breakdown.RemovedCount()) + 6);
    lines << Line({QStringLiteral("期間"), dateText.Write(breakdown.earlier) + QStringLiteral(" の翌日から"),
                   dateText.Write(breakdown.later) + QStringLiteral(" まで"),
                   QStringLiteral("%1日").arg(breakdown.PeriodDays())},
                  separator);
    lines << Line({QStringLiteral("結果"), QStringLiteral("あと%1日").arg(breakdown.count)}, separator);
    lines << Line({QStringLiteral("除外した日"), BreakdownTotals(breakdown)}, separator);
    lines << Line({QStringLiteral("祝日の判定"), HolidayRuleText(breakdown)}, separator);
    lines << Line({QStringLiteral("日付"), QStringLiteral("曜日"), QStringLiteral("理由")}, separator);
    breakdown.days.ForEach([&](const RemovedDay& removed) {
        lines << Line({dateText.Write(removed.day), WeekdayLetter(DayOfWeek(removed.day)),
                       ReasonText(removed, breakdown.currentLaw)},
                      separator);
    });
    return lines;
}

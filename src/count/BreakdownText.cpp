/*
 * Turns a DayBreakdown into text: separate phrases for the result, the totals, the rule set and a
 * day's reason, and a whole table built from them. BreakdownLines puts the summary rows first,
 * then walks the removed days once, alongside the days on which the current law differs. Every row
 * of the table goes through Line, so quoting is decided in one place for either separator.
 */
#include "BreakdownText.h"

#include "settings/HolidayNameText.h"
#include "settings/Wording.h"

#include <algorithm>

namespace {

QString Field(QString text, QChar separator)
{
    // A quote alone also forces quoting, since a reader would take it for the start of a quoted
    // field. With a comma as separator, a,"b becomes "a,""b".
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

QString ResultText(int count, qint64 elapsedMilliseconds)
{
    return QStringLiteral("結果：あと%1日　(計算時間：%2ms)").arg(count).arg(elapsedMilliseconds);
}

QString ReasonText(const RemovedDay& removed, bool currentLaw)
{
    switch (removed.reason) {
    case RemovalReason::Weekday: return WeekdayName(DayOfWeek(removed.day));
    case RemovalReason::Holiday: return HolidayNameOf(removed.day, currentLaw);
    case RemovalReason::Listed: return ListedDateReason();
    }
    // Reached only by a reason outside the enumerators; the text is then empty.
    return {};
}

QString HolidayRuleText(const DayBreakdown& breakdown)
{
    if (!breakdown.HolidaysExcluded()) return QStringLiteral("除外しない");
    return breakdown.CurrentLaw() ? QStringLiteral("現行の祝日法") : QStringLiteral("固定の規則表");
}

QString CurrentLawMark(DaySerial day)
{
    // The name is looked up by the current law whatever the settings chose. The fixed table is not
    // consulted here, so the caller must pass a day on which the two differ.
    const QString name = HolidayNameOf(day, true);
    return name.isEmpty() ? QStringLiteral("現行法では祝日でない") : QStringLiteral("現行法では") + name;
}

QString BreakdownTotals(const DayBreakdown& breakdown)
{
    const DayTotals& t = breakdown.Totals();
    QStringList totals;
    // Weekdays run from 1 to 7, so slot 0 of the array is not read. A reason without days is left
    // out, but the sum is always written: four Sundays and one holiday end in 計 5日, and an empty
    // breakdown gives just 計 0日.
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (const int days = t.onWeekday[std::size_t(weekday)])
            totals << QStringLiteral("%1 %2日").arg(WeekdayName(weekday)).arg(days);
    if (t.holidays) totals << QStringLiteral("祝日 %1日").arg(t.holidays);
    if (t.listed) totals << QStringLiteral("%1 %2日").arg(ListedDateReason()).arg(t.listed);
    totals << QStringLiteral("計 %1日").arg(t.Removed());
    return totals.join(QStringLiteral("　"));
}

QStringList BreakdownLines(const DayBreakdown& breakdown, const DateText& dateText, QChar separator)
{
    QStringList lines;
    // Five rows come before the days, so the list does not grow again during the walk.
    lines.reserve(qsizetype(breakdown.RemovedTotal()) + 6);
    lines << Line({QStringLiteral("期間"), dateText.Write(breakdown.Earlier()) + QStringLiteral(" の翌日から"),
                   dateText.Write(breakdown.Later()) + QStringLiteral(" まで"),
                   QStringLiteral("%1日").arg(breakdown.Days())},
                  separator);
    lines << Line({QStringLiteral("結果"), QStringLiteral("あと%1日").arg(breakdown.Count())}, separator);
    lines << Line({QStringLiteral("除外した日"), BreakdownTotals(breakdown)}, separator);
    lines << Line({QStringLiteral("祝日の判定"), HolidayRuleText(breakdown)}, separator);
    // Empty when holidays are not excluded or the current law is already in force; the heading
    // then has no fourth column.
    const std::vector<DaySerial> differences = breakdown.CurrentLawDifferences();
    if (differences.empty())
        lines << Line({QStringLiteral("日付"), QStringLiteral("曜日"), QStringLiteral("理由")}, separator);
    else
        lines << Line({QStringLiteral("日付"), QStringLiteral("曜日"), QStringLiteral("理由"), QStringLiteral("現行法")}, separator);
    auto next = differences.begin();
    breakdown.ForEach([&](const RemovedDay& removed) {
        const QString date = dateText.Write(removed.day), weekday = WeekdayLetter(DayOfWeek(removed.day));
        const QString reason = ReasonText(removed, breakdown.CurrentLaw());
        // Both sequences ascend, so the search resumes where the last one stopped. A difference on
        // a day that was not removed is passed over and gets no row.
        next = std::lower_bound(next, differences.end(), removed.day);
        if (next != differences.end() && *next == removed.day)
            lines << Line({date, weekday, reason, CurrentLawMark(removed.day)}, separator);
        else
            lines << Line({date, weekday, reason}, separator);
    });
    return lines;
}

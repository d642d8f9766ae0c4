#include "Summary.h"

#include "Wording.h"

namespace {

// The rule set the file chooses, named whether or not holidays are excluded:
// the calendars mark holidays by it all the same.
QString HolidayRules(const TSettingFlags& flags)
{
    return flags.IsCurrentLawChosen() ? QStringLiteral("現行の祝日法") : QStringLiteral("固定の規則表");
}

}  // namespace

QStringList SummaryLines(const ExclusionSettings& settings, const DateText& dateText)
{
    QStringList excluded;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (settings.SettingFlags.IsWeekdayExcluded(weekday)) excluded << WeekdayLetter(weekday);

    QStringList lines{
        QStringLiteral("曜日除外日：") + (excluded.isEmpty() ? QStringLiteral("なし") : excluded.join(QStringLiteral("、"))),
        QString(),
        QStringLiteral("祝日除外：指定") + (settings.SettingFlags.AreHolidaysExcluded() ? QStringLiteral("あり") : QStringLiteral("なし")),
        QStringLiteral("祝日の判定：") + HolidayRules(settings.SettingFlags),
        QString(),
        QStringLiteral("個別除外日："),
    };
    for (TDateTime date : settings.Dates()) lines << dateText.Write(date);
    return lines;
}

#include "Summary.h"

#include "Wording.h"

namespace {

QString HolidayChoice(const TSettingFlags& flags)
{
    if (flags.UsesCurrentLaw()) return QStringLiteral("あり（現行法）");
    return flags.AreHolidaysExcluded() ? QStringLiteral("あり") : QStringLiteral("なし");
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
        QStringLiteral("祝日除外：指定") + HolidayChoice(settings.SettingFlags),
        QString(),
        QStringLiteral("個別除外日："),
    };
    for (TDateTime date : settings.Dates()) lines << dateText.Write(date);
    return lines;
}

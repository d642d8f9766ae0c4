#include "CalendarCommand.h"

#include "print/YearCalendarPage.h"

#include <QGuiApplication>

namespace {

QString TotalsColumns(const PeriodTotals& t)
{
    return QStringLiteral("%1\t%2\t%3\t%4\t%5").arg(t.days).arg(t.counted).arg(t.weekday).arg(t.holiday).arg(t.listed);
}

}  // namespace

QString CalendarTsv(const YearTotals& totals)
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("%1-%2\t").arg(totals.YearOf(i), 4, 10, QLatin1Char('0')).arg(totals.MonthOf(i), 2, 10, QLatin1Char('0')) +
                TotalsColumns(totals.months[std::size_t(i)]) + QLatin1Char('\n');
    return text + QStringLiteral("total\t") + TotalsColumns(totals.total) + QLatin1Char('\n');
}

bool NeedsPainting(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments[0] != QLatin1String("calendar")) return false;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) break;
        if (argument == QLatin1String("--pdf") || argument.startsWith(QLatin1String("--pdf="))) return true;
    }
    return false;
}

std::optional<QString> WriteCalendarPdf(const QString& fileName, const ExclusionSettings& settings, int year,
                                        int startMonth, bool mondayFirst, const QString& title)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QStringLiteral("drawing the PDF needs the program's graphics set-up");
    return WriteYearCalendarPdf(fileName, MakeYearSheet(settings, year, startMonth, mondayFirst,
                                                       title.isEmpty() ? DefaultCalendarTitle(year, startMonth) : title));
}

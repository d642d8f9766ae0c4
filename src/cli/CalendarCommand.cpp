/*
 * Answers the calendar command: the totals of twelve months as tab-separated lines, or a PDF made
 * from the same counter. RunCalendar checks its options, builds one DayCounter for exactly those
 * months and then takes one of the two ways out. The PDF writer is a pointer kept here for the
 * whole process and null until SetCalendarPdfWriter is called, which therefore has to come before
 * RunCalendar. NeedsPainting and CalendarPdfHelper do without it: they look at the raw arguments
 * and at the installed files.
 */
#include "CalendarCommand.h"

#include "Commands.h"
#include "count/DayCounter.h"
#include "SettingsOptions.h"

#include "platform/Platform.h"
#include "settings/Wording.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString TotalsColumns(const PeriodTotals& t)
{
    return QStringLiteral("%1\t%2\t%3\t%4\t%5").arg(t.days).arg(t.counted).arg(t.weekday).arg(t.holiday).arg(t.listed);
}

}  // namespace

QString CalendarTsv(const YearTotals& totals)
{
    QString text;
    // Year and month are padded with zeros to four and two digits, so March of the year 33 gives
    // 0033-03.
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("%1-%2\t").arg(totals.YearOf(i), 4, 10, QLatin1Char('0')).arg(totals.MonthOf(i), 2, 10, QLatin1Char('0')) +
                TotalsColumns(totals.months[std::size_t(i)]) + QLatin1Char('\n');
    return text + QStringLiteral("total\t") + TotalsColumns(totals.total) + QLatin1Char('\n');
}

bool NeedsPainting(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments[0] != QLatin1String("calendar")) return false;
    for (const QString& argument : arguments) {
        // What follows "--" is an operand, even when it is spelled --pdf.
        if (argument == QLatin1String("--")) break;
        // Both spellings count, "--pdf FILE" and "--pdf=FILE"; the value itself is not looked at
        // here.
        if (argument == QLatin1String("--pdf") || argument.startsWith(QLatin1String("--pdf="))) return true;
    }
    return false;
}

namespace {
CalendarPdfWriter pdfWriter = nullptr;
}

void SetCalendarPdfWriter(CalendarPdfWriter writer) { pdfWriter = writer; }

QString CalendarPdfHelper(const QString& programFolder)
{
    const QString name = ExecutableFileName(QLatin1String(CalendarPdfHelperName));
    // The program's own folder comes first, so a helper there wins over one in the libexec folder.
    for (const QString& folder : {programFolder, programFolder + QStringLiteral("/" ZENDALY_LIBEXEC_FROM_PROGRAMS)}) {
        const QFileInfo helper(QDir(folder).filePath(name));
        // A folder of that name, or a file that may not be run, is passed over and the search goes
        // on.
        if (helper.isFile() && helper.isExecutable()) return helper.filePath();
    }
    return QString();
}

int RunCalendar(ArgumentReader& args, QTextStream& out, QTextStream&)
{
    SettingsOptions options;
    std::optional<QString> startMonth, pdf, title;
    bool tsv = false, mondayFirst = false;
    // The callback returns whether it took the option. The value options yield true once TakeValue
    // has given a value; the flags yield the true they assign, and are refused when written with
    // "=value".
    const QStringList operands = ReadCountArguments(args, options, [&](const QString& option, auto& inlineValue) {
        if (option == QLatin1String("--start-month")) return bool(startMonth = args.TakeValue(option, inlineValue));
        if (option == QLatin1String("--pdf")) return bool(pdf = args.TakeValue(option, inlineValue));
        if (option == QLatin1String("--title")) return bool(title = args.TakeValue(option, inlineValue));
        if (inlineValue) return false;
        if (option == QLatin1String("--tsv")) return tsv = true;
        if (option == QLatin1String("--monday-first")) return mondayFirst = true;
        return false;
    });
    if (operands.isEmpty()) Fail(CliText::tr("calendar needs YEAR"));
    if (operands.size() > 1) Fail(CliText::tr("unexpected argument: '%1'").arg(operands[1]));
    if (tsv && pdf) Fail(CliText::tr("--tsv and --pdf exclude each other"));
    const int year = ParseYear(operands[0]);
    // One leading zero may stand before 1 to 9: 4, 04 and 12 pass, while 0, 13 and 004 do not. The
    // toInt below relies on this check.
    static const QRegularExpression month(QRegularExpression::anchoredPattern(QStringLiteral("0?[1-9]|1[0-2]")));
    if (startMonth && !month.match(*startMonth).hasMatch()) Fail(CliText::tr("not a month 1..12: '%1'").arg(*startMonth));
    const int first = startMonth ? startMonth->toInt() : 1;
    // From January the twelve months end with 9999-12; any later start would need months of the
    // year 10000.
    if (year == 9999 && first > 1) Fail(CliText::tr("the twelve months from %1-%2 run past 9999").arg(year).arg(first));
    const DaySerial from = EncodeDate(year, first, 1);
    // The last day is the one before the same month a year later: 2024 with start month 4 covers
    // 2024-04-01 to 2025-03-31.
    const DayCounter counter = options.ForPeriod(from, EncodeDate(year + 1, first, 1) - 1).Counter();
    if (!pdf) {
        out << CalendarTsv(TotalsOfYear(counter, year, first));
        return 0;
    }
    if (!pdfWriter)
        FailOnFile(CliText::tr("calendar --pdf needs %1, which is not installed (it comes with the package zendaly)")
                       .arg(QLatin1String(CalendarPdfHelperName)));
    // A failed write ends with status 1, whereas the missing writer above ends with 2.
    if (const auto error = pdfWriter(*pdf, counter, year, first, mondayFirst, title.value_or(QString())))
        FailOnFile(QStringLiteral("%1 '%2': %3").arg(Wording::CannotWriteHead, *pdf, *error), 1);
    return 0;
}

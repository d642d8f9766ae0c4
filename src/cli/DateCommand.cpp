#include "Commands.h"

#include "BatchCommand.h"
#include "Listing.h"
#include "SettingsOptions.h"

#include "count/DayCounter.h"

#include <QRegularExpression>

#include <algorithm>

int RunDate(ArgumentReader& args, QTextStream& out, QTextStream& err)
{
    SettingsOptions options;
    DateStyle style = DateStyle::Iso;
    bool batch = false;
    const QStringList operands = ReadCountArguments(args, options, [&](const QString& option, const auto& inlineValue) {
        if (!inlineValue && option == QLatin1String("--batch")) return batch = true;
        if (inlineValue || option != QLatin1String("--era")) return false;
        style = DateStyle::Era;
        return true;
    });
    if (batch) return RunBatchCommand(BatchKind::Date, operands, options, style, out, err);
    if (operands.size() < 2) Fail(CliText::tr("date needs FROM and N"));
    if (operands.size() > 2) Fail(CliText::tr("unexpected argument: '%1'").arg(operands[2]));
    const DaySerial from = ParseIsoDate(operands[0]);
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?\\d+")));
    if (!number.match(operands[1]).hasMatch()) Fail(CliText::tr("not a number of days: '%1'").arg(operands[1]));
    // A number beyond an int is beyond the calendar too.
    bool fits = false;
    const int n = operands[1].toInt(&fits);
    // The closures count between FROM and the result; each day they add
    // moves the result on, so the span grows until the result stays inside it.
    DaySerial low = from, high = from;
    DateStep result{DateStepStatus::OutOfRange};
    for (;;) {
        result = fits ? CountedDayFrom(from, n, options.Finish(low, high)) : DateStep{DateStepStatus::OutOfRange};
        if (result.status != DateStepStatus::Found || (result.day >= low && result.day <= high)) break;
        low = std::min(low, result.day);
        high = std::max(high, result.day);
    }
    switch (result.status) {
    case DateStepStatus::NoCountedDay: Refuse(CliText::tr("the settings leave no counted day: every weekday is excluded"));
    case DateStepStatus::OutOfRange:
        Refuse(CliText::tr("%1 counted days from %2 lie outside 0001-01-01..9999-12-31").arg(operands[1], operands[0]));
    case DateStepStatus::Found: break;
    }
    out << DateInStyle(result.day, style) << '\n';
    return 0;
}

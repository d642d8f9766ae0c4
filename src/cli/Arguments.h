#pragma once

#include "calendar/HolidayRule.h"
#include "settings/DateText.h"

#include <QString>
#include <QStringList>

#include <optional>

// Reads the arguments after the program's name. Splits "--name=value" and
// "--name value" alike. A "--" ends the options: the arguments after it are
// operands whatever they look like.
class ArgumentReader {
public:
    explicit ArgumentReader(QStringList arguments);
    bool AtEnd() const { return Position() >= arguments_.size(); }
    QString Take();
    // The command's name, the first operand; a usage error when there is none.
    QString TakeCommand();
    // Whether the argument just taken is an option.
    bool IsOption(const QString& taken) const { return taken_ < optionsEnd_ && taken.startsWith(QLatin1String("--")); }
    // The value of `option`: the inline one if given, else the next argument.
    QString TakeValue(const QString& option, std::optional<QString>& inlineValue);
    // The arguments not yet taken as given, with a leading "--" when the
    // options have already ended.
    QStringList Rest() const;

    // The arguments before the "--" that ends the options (all when none does).
    static QStringList OptionsPart(const QStringList& arguments);

private:
    qsizetype Position() const { return next_ == optionsEnd_ ? next_ + 1 : next_; }

    QStringList arguments_;
    qsizetype optionsEnd_;  // the index of the "--", or the size
    qsizetype next_ = 0;
    qsizetype taken_ = -1;
};

// An option as given: "--name=value" is the name and its value, "--name"
// the name alone.
struct OptionArgument {
    QString name;
    std::optional<QString> inlineValue;
};
OptionArgument SplitOption(const QString& arg);

// Operands.
// Any date DateText::ReadTyped takes (YYYY-MM-DD, YYYY/M/D, YYYY年M月D日, 令和9年4月1日, R9.4.1).
DaySerial ParseIsoDate(const QString& text);
// Why `text` is no date, in the user's language.
QString DateProblemText(DateText::TypedProblem problem, const QString& text);
int ParseYear(const QString& text);           // 1..9999
int ParseWeekday(const QString& text);        // 1..7, sun..sat, 日..土
// Spaces around a list item are forgiven; other white space is no part of a date.
QString WithoutSpaces(const QString& text);

// Takes --fixed-rules and --current-law; false for any other argument.
bool TakeRuleSetOption(const QString& arg, std::optional<HolidayRuleSet>& rules);

// Exactly `count` operands and no option but --era when `era` is given;
// `missing` is the message when there are fewer.
QStringList Operands(ArgumentReader& args, int count, const QString& missing, bool* era = nullptr);

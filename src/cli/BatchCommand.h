#pragma once

#include "calendar/DateValue.h"
#include "cli/Listing.h"
#include "cli/OutputEncoding.h"
#include "count/DayCounter.h"
#include "count/DueDate.h"
#include "cli/RuleDays.h"
#include "settings/ExclusionSettings.h"

#include <QString>
#include <QTextStream>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// count --batch and date --batch: one line FROM<sep>TO (or FROM<sep>N) in,
// the same line with the result appended after the same separator out.
enum class BatchKind { Count, Date };

// The settings of the rows: those for the days from `first` to `last`, or
// why there are none. Closures and calendar files bring days of the period
// only, so the settings may differ from row to row.
struct BatchSettings {
    std::function<std::variant<ExclusionSettings, QString>(DaySerial first, DaySerial last)> forPeriod;
    bool sameForEveryPeriod = true;
    // When given, the days of closures and calendar files for the years the
    // rows reach, merged once into a counter with forPeriod(0, -1)'s settings;
    // rows it does not hold for ask forPeriod as before.
    std::shared_ptr<RuleDays> ruleDays;
    // The answers' encoding; the input's own (a BOM kept) when not given.
    std::optional<OutputEncoding> encoding;
};

// Reads `path` ("-" for standard input) in large blocks and writes the
// answered lines to `out` in large blocks; the bad lines are named on `err`.
// 0 when every line was answered, 2 when a line was bad or the input
// unreadable, 1 when the output could not be written.
class SettingsOptions;

// count --batch and date --batch: the one operand, if any, is the file
// (standard input without one); the options' settings apply to every row,
// and `rule` to every date row.
int RunBatchCommand(BatchKind kind, const QStringList& operands, const SettingsOptions& options, DateStyle style,
                    QTextStream& out, QTextStream& err, const DueDateRule& rule = {},
                    std::optional<OutputEncoding> encoding = std::nullopt);

int RunBatch(BatchKind kind, const QString& path, const BatchSettings& settings, DateStyle style, QTextStream& out,
             QTextStream& err, const DueDateRule& rule = {});

// Why --period takes no negative N (`n` as given).
QString BackwardPeriodText(const QString& n);

namespace batch {

// Longer lines are bad lines: two dates and a separator fit many times over.
inline constexpr std::size_t MaxLineBytes = 4096;
inline constexpr std::size_t BlockBytes = std::size_t(1) << 20;

// A line cut into its two fields at the first comma, tab or semicolon.
struct Fields {
    std::string_view first, second;
    char separator = ',';
};
// The fields, spaces and one pair of double quotes around each taken off;
// the reason when the line is not two fields.
std::variant<Fields, std::string> SplitLine(std::string_view line);

// YYYY-MM-DD, YYYY-M-D, YYYY/M/D in 0001..9999 without allocating; nothing
// for any other text (which may still be a date in another shape).
std::optional<DaySerial> ReadPlainDate(std::string_view text);

// Whether text holds no byte above 0x7F.
bool IsAscii(std::string_view text);

// Whether a first line is a header: it holds no digit at all.
bool IsHeader(std::string_view line);

// A number of days: [+-]digits; `overflow` when it does not fit an int.
std::optional<int> ReadDayNumber(std::string_view text, bool& overflow);

// Appends YYYY-MM-DD.
void AppendIsoDate(std::string& out, DaySerial day);

}  // namespace batch

#include "BatchCommand.h"

#include "Arguments.h"
#include "CommandError.h"
#include "SettingsOptions.h"

#include "count/DayCounter.h"
#include "settings/DateText.h"
#include "settings/EscapedText.h"
#include "settings/Wording.h"
#include "files/FileAccess.h"
#include "files/TextLines.h"
#include "platform/Platform.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace batch {

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsAscii(std::string_view text)
{
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        if (word & 0x8080808080808080ULL) return false;
    }
    for (; at < text.size(); ++at)
        if (std::uint8_t(text[at]) & 0x80) return false;
    return true;
}

std::variant<Fields, std::string> SplitLine(std::string_view line)
{
    const std::size_t at = line.find_first_of(",\t;");
    if (at == std::string_view::npos) return std::string(QT_TRANSLATE_NOOP("CliText", "no separator (comma, tab or semicolon)"));
    const char separator = line[at];
    const std::string_view rest = line.substr(at + 1);
    if (rest.find(separator) != std::string_view::npos) return std::string(QT_TRANSLATE_NOOP("CliText", "more than two fields"));
    return Fields{Trimmed(line.substr(0, at)), Trimmed(rest), separator};
}

std::optional<DaySerial> ReadPlainDate(std::string_view text)
{
    if (text.size() < 8 || text.size() > 10) return std::nullopt;
    const char* p = text.data();
    const char* const end = p + text.size();
    if (!IsDigit(p[0]) || !IsDigit(p[1]) || !IsDigit(p[2]) || !IsDigit(p[3])) return std::nullopt;
    const int year = (p[0] - '0') * 1000 + (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
    p += 4;
    const char separator = *p++;
    if (separator != '-' && separator != '/') return std::nullopt;
    const auto number = [&p, end]() -> int {
        int value = 0, digits = 0;
        while (p < end && IsDigit(*p) && digits < 2) {
            value = value * 10 + (*p++ - '0');
            ++digits;
        }
        return digits == 0 ? -1 : value;
    };
    const int month = number();
    if (month < 0 || p >= end || *p++ != separator) return std::nullopt;
    const int day = number();
    if (day < 0 || p != end) return std::nullopt;
    if (!IsValidCivilDate(year, month, day)) return std::nullopt;
    return EncodeDate(year, month, day);
}

bool IsHeader(std::string_view line) { return std::none_of(line.begin(), line.end(), IsDigit); }

std::optional<int> ReadDayNumber(std::string_view text, bool& overflow)
{
    overflow = false;
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        overflow = true;
        return std::nullopt;
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void AppendIsoDate(std::string& out, DaySerial day)
{
    const CivilDate date = DecodeDate(day);
    char text[10] = {char('0' + date.year / 1000), char('0' + date.year / 100 % 10), char('0' + date.year / 10 % 10),
                     char('0' + date.year % 10), '-', char('0' + date.month / 10), char('0' + date.month % 10), '-',
                     char('0' + date.day / 10), char('0' + date.day % 10)};
    out.append(text, sizeof text);
}

}  // namespace batch

namespace {

using namespace batch;

// The unit as --unit names it, for messages.
QString UnitName(StepUnit unit)
{
    switch (unit) {
    case StepUnit::Weeks: return QStringLiteral("weeks");
    case StepUnit::Months: return QStringLiteral("months");
    case StepUnit::Years: return QStringLiteral("years");
    case StepUnit::CountedDays:
    case StepUnit::Days: break;
    }
    return QStringLiteral("days");
}

// How a line ended: its ending goes out again after the answer.
enum class LineEnd { None, Lf, CrLf, Cr };

const char* EndingText(LineEnd end)
{
    switch (end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::None: break;
    }
    return "";
}

struct LineBreak {
    std::size_t at;      // the first byte of the ending
    std::size_t length;  // 1 or 2
    LineEnd kind;
};

// The ending of the line that starts at `from`: LF, CR LF or CR alone (the
// Macintosh CSV of a spreadsheet). Nothing while the buffer holds no whole
// line; a CR as the buffer's last byte waits for the next block, which may
// start with its LF, unless the input has `ended`. Neither byte occurs
// inside a character of UTF-8 or Shift_JIS.
std::optional<LineBreak> NextBreak(const char* data, std::size_t from, std::size_t have, bool ended)
{
    // One pass over the line: a search for each byte in turn would read the
    // whole block again for every line of a file that has only the other.
    const char* const end = data + have;
    const char* const at = std::find_if(data + from, end, [](char c) { return c == '\n' || c == '\r'; });
    if (at == end) return std::nullopt;
    if (*at == '\n') return LineBreak{std::size_t(at - data), 1, LineEnd::Lf};
    if (at + 1 < end) return at[1] == '\n' ? LineBreak{std::size_t(at - data), 2, LineEnd::CrLf} : LineBreak{std::size_t(at - data), 1, LineEnd::Cr};
    if (ended) return LineBreak{std::size_t(at - data), 1, LineEnd::Cr};
    return std::nullopt;  // the CR may be the first half of a CR LF
}

// A row of separators and spaces only, as a spreadsheet writes an empty row
// under columns: blank, like an empty line.
bool IsBlankRow(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == ',' || c == '\t' || c == ';'; });
}

// Output gathered in a block and written whole; remembers a failed write.
class BlockWriter {
public:
    explicit BlockWriter(QTextStream& out) : out_(out), device_(out.device())
    {
        buffer_.reserve(BlockBytes + 2 * MaxLineBytes);
        out_.flush();
    }
    std::string& Buffer() { return buffer_; }
    bool Failed() const { return failed_; }
    void FlushIfFull()
    {
        if (buffer_.size() >= BlockBytes) Flush();
    }
    void Flush()
    {
        if (buffer_.empty() || failed_) return buffer_.clear();
        if (device_)
            failed_ = device_->write(buffer_.data(), qint64(buffer_.size())) != qint64(buffer_.size());
        else
            out_ << decoder_(QByteArrayView(buffer_.data(), qsizetype(buffer_.size())));
        buffer_.clear();
    }

private:
    QTextStream& out_;
    QIODevice* device_;
    std::string buffer_;
    // A stream without a device takes text: a BOM stays a character.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
    bool failed_ = false;
};

class BatchRun {
public:
    BatchRun(BatchKind kind, const BatchSettings& settings, DateStyle style, const DueDateRule& rule, QTextStream& out,
             QTextStream& err)
        : kind_(kind), settings_(settings), style_(style), rule_(rule), writer_(out), err_(err), dates_(DateText::System())
    {
    }

    // False when the settings themselves fail, as a message on `err`.
    bool Prepare()
    {
        if (!settings_.sameForEveryPeriod) {
            // The listed dates once; when they fail, every row says so as before.
            if (settings_.ruleDays)
                if (auto fixed = settings_.forPeriod(0, -1); ExclusionSettings* base = std::get_if<ExclusionSettings>(&fixed))
                    base_ = std::move(*base);
            return true;
        }
        auto fixed = settings_.forPeriod(0, -1);
        if (const QString* problem = std::get_if<QString>(&fixed)) {
            err_ << "zendaly-cli: " << *problem << '\n';
            return false;
        }
        counter_ = std::make_unique<DayCounter>(std::get<ExclusionSettings>(fixed));
        return true;
    }

    void Line(std::string_view line, LineEnd end);
    void OverlongLine()
    {
        ++number_;
        Bad(CliText::tr("longer than %1 bytes").arg(MaxLineBytes));
        writer_.Buffer() += '\n';
    }
    BlockWriter& Writer() { return writer_; }
    bool AnyBad() const { return anyBad_; }

private:
    void Bad(const QString& why)
    {
        anyBad_ = true;
        err_ << "zendaly-cli: " << CliText::tr("line %1: %2").arg(QString::number(number_), why) << '\n';
    }
    std::optional<DaySerial> Date(std::string_view text);
    // Appends the result of one row; false with the message written when there is none.
    bool Answer(std::string& out, const Fields& fields);
    bool AnswerCount(std::string& out, DaySerial from, DaySerial to);
    bool AnswerDate(std::string& out, DaySerial from, std::string_view n);

    BatchKind kind_;
    const BatchSettings& settings_;
    DateStyle style_;
    DueDateRule rule_;
    BlockWriter writer_;
    QTextStream& err_;
    DateText dates_;
    std::unique_ptr<DayCounter> counter_;  // null when the settings follow the period
    // Settings that follow the period: the listed dates, and a counter with
    // the closures' and calendars' days over the years spanFirst_..spanLast_.
    std::optional<ExclusionSettings> base_;
    std::unique_ptr<DayCounter> spanCounter_;
    int spanFirst_ = 0, spanLast_ = -1;
    // The counter for periods within the years first..last; null when the
    // single command's own settings must answer.
    const DayCounter* CounterForYears(int first, int last);
    // UTF-8 or Shift_JIS, told by the first line that is not ASCII (or a BOM);
    // Shift_JIS never uses the bytes of the separators, quotes or digits
    // inside a character, so lines split the same in both.
    enum class Encoding { Undecided, Utf8, ShiftJis } encoding_ = Encoding::Undecided;
    QStringEncoder shiftJisOut_{"windows-31j"};
    // Appends text in the input's encoding.
    void AppendText(std::string& out, const QString& text);
    QString Decoded(std::string_view text);
    long long number_ = 0;
    char separator_ = ',';  // the header's, for lines that have none
    bool anyBad_ = false;
};

QString BatchRun::Decoded(std::string_view text)
{
    return DecodeLine(QByteArrayView(text.data(), qsizetype(text.size())), encoding_ != Encoding::ShiftJis);
}

void BatchRun::AppendText(std::string& out, const QString& text)
{
    const bool shiftJis =
        settings_.encoding ? *settings_.encoding == OutputEncoding::ShiftJis : encoding_ == Encoding::ShiftJis;
    const QByteArray bytes = shiftJis ? QByteArray(shiftJisOut_.encode(text)) : text.toUtf8();
    out.append(bytes.constData(), std::size_t(bytes.size()));
}

std::optional<DaySerial> BatchRun::Date(std::string_view text)
{
    if (const auto plain = ReadPlainDate(text)) return plain;
    const QString typed = Decoded(text);
    const auto read = dates_.ReadTyped(typed);
    if (const TDateTime* date = std::get_if<TDateTime>(&read)) return DayOf(*date);
    Bad(DateProblemText(std::get<DateText::TypedProblem>(read), EscapedText(typed)));
    return std::nullopt;
}

const DayCounter* BatchRun::CounterForYears(int first, int last)
{
    if (!base_ || !settings_.ruleDays->Hold(first, last)) return nullptr;
    if (!spanCounter_ || first < spanFirst_ || last > spanLast_) {
        // The span at least doubles when it grows, so rows over many years
        // rebuild the counter a few times only.
        const int width = spanCounter_ ? spanLast_ - spanFirst_ + 1 : 0;
        if (!spanCounter_) {
            spanFirst_ = first;
            spanLast_ = last;
        }
        if (first < spanFirst_) spanFirst_ = std::max(1, std::min(first, spanFirst_ - width));
        if (last > spanLast_) spanLast_ = std::min(9999, std::max(last, spanLast_ + width));
        const std::vector<DaySerial> days = settings_.ruleDays->Days(spanFirst_, spanLast_);
        spanCounter_ = std::make_unique<DayCounter>(*base_, days);
    }
    return spanCounter_.get();
}

bool BatchRun::AnswerCount(std::string& out, DaySerial from, DaySerial to)
{
    int count = 0;
    const DaySerial after = std::min(from, to), upTo = std::max(from, to);
    const DayCounter* spanCounter = nullptr;
    if (counter_) {
        count = counter_->Count(from, to);
    } else if (upTo > after && (spanCounter = CounterForYears(DecodeDate(after + 1).year, DecodeDate(upTo).year))) {
        count = spanCounter->Count(from, to);
    } else {
        auto settings = settings_.forPeriod(std::min(from, to) + 1, std::max(from, to));
        if (const QString* problem = std::get_if<QString>(&settings)) {
            Bad(*problem);
            return false;
        }
        count = CountRemainingDays(from, to, std::get<ExclusionSettings>(settings));
    }
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
    return true;
}

bool BatchRun::AnswerDate(std::string& out, DaySerial from, std::string_view text)
{
    bool overflow = false;
    const std::optional<int> n = ReadDayNumber(text, overflow);
    // Only a message needs the number as text, escaped as the dates are.
    const auto nText = [this, text] { return EscapedText(Decoded(text)); };
    if (!n && !overflow) {
        Bad(CliText::tr("not a number of days: '%1'").arg(nText()));
        return false;
    }
    DueDate result{DueDateStatus::OutOfRange};
    QString problem;
    if (n && counter_) {
        result = FindDueDate(from, *n, rule_, *counter_);
    } else if (n) {
        std::optional<DayCounter> counter;
        result = FindDueDate(from, *n, rule_, [&](DaySerial first, DaySerial last) -> const DayCounter* {
            if (const DayCounter* spanCounter = CounterForYears(DecodeDate(first).year, DecodeDate(last).year))
                return spanCounter;
            auto settings = settings_.forPeriod(first, last);
            if (const QString* why = std::get_if<QString>(&settings)) {
                problem = *why;
                return nullptr;
            }
            return &counter.emplace(std::get<ExclusionSettings>(settings));
        });
    }
    switch (result.status) {
    case DueDateStatus::NoSettings: Bad(problem); return false;
    case DueDateStatus::BackwardPeriod: Bad(BackwardPeriodText(nText())); return false;
    case DueDateStatus::NoCountedDay: Bad(CliText::tr("the settings leave no counted day: every weekday is excluded")); return false;
    case DueDateStatus::OutOfRange: {
        QString fromText;
        AppendIsoDate(out, from);  // borrowed for the message, taken back below
        fromText = QString::fromLatin1(out.data() + out.size() - 10, 10);
        out.resize(out.size() - 10);
        if (rule_.unit == StepUnit::CountedDays)
            Bad(CliText::tr("%1 counted days from %2 lie outside 0001-01-01..9999-12-31").arg(nText(), fromText));
        else
            Bad(CliText::tr("the date %1 %2 from %3 lies outside 0001-01-01..9999-12-31").arg(nText(), UnitName(rule_.unit), fromText));
        return false;
    }
    case DueDateStatus::Found: break;
    }
    if (style_ == DateStyle::Iso)
        AppendIsoDate(out, result.day);
    else
        AppendText(out, DateInStyle(result.day, style_));
    return true;
}

bool BatchRun::Answer(std::string& out, const Fields& fields)
{
    const std::optional<DaySerial> from = Date(fields.first);
    if (!from) return false;
    if (kind_ == BatchKind::Date) return AnswerDate(out, *from, fields.second);
    const std::optional<DaySerial> to = Date(fields.second);
    return to && AnswerCount(out, *from, *to);
}

void BatchRun::Line(std::string_view line, LineEnd end)
{
    ++number_;
    std::string& out = writer_.Buffer();
    if (number_ == 1 && line.starts_with("\xEF\xBB\xBF")) {
        if (!settings_.encoding) out += "\xEF\xBB\xBF";
        line.remove_prefix(3);
        encoding_ = Encoding::Utf8;
    }
    if (number_ == 1 && settings_.encoding == OutputEncoding::Utf8Bom) out += "\xEF\xBB\xBF";
    if (encoding_ == Encoding::Undecided && !IsAscii(line)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(QByteArrayView(line.data(), qsizetype(line.size())));
        encoding_ = utf8.hasError() ? Encoding::ShiftJis : Encoding::Utf8;
    }
    const char* const ending = EndingText(end);
    if (line.size() > MaxLineBytes) {
        Bad(CliText::tr("longer than %1 bytes").arg(MaxLineBytes));
        out += ending;
        return;
    }
    // The line itself in the encoding asked for (ASCII is the same in all).
    if (settings_.encoding && !IsAscii(line))
        AppendText(out, Decoded(line));
    else
        out += line;
    if (IsBlankRow(line)) {
        out += ending;
        return;
    }
    if (number_ == 1 && IsHeader(line)) {
        const std::size_t at = line.find_first_of(",\t;");
        if (at != std::string_view::npos) separator_ = line[at];
        out += separator_;
        // A header in Japanese gets its column named in Japanese.
        if (!IsAscii(line))
            AppendText(out, kind_ == BatchKind::Count ? QStringLiteral("日数") : QStringLiteral("日付"));
        else
            out += kind_ == BatchKind::Count ? "count" : "date";
        out += ending;
        return;
    }
    const auto split = SplitLine(line);
    if (const std::string* problem = std::get_if<std::string>(&split)) {
        Bad(CliText::tr(problem->c_str()));
        out += separator_;
    } else {
        const Fields& fields = std::get<Fields>(split);
        out += fields.separator;
        Answer(out, fields);
    }
    out += ending;
}

// Whether the program began with its standard input closed, told before
// main: the first file opened after that (one of Qt's own) takes its
// number, and reading it would answer something else entirely.
const bool StandardInputClosedAtStart = StandardInputClosed();

int ReadError(QTextStream& err, const QString& path, int error)
{
    err << "zendaly-cli: " << Wording::CannotReadHead << " '" << EscapedText(path) << "': " << ReasonForError(error) << '\n';
    return 2;
}

}  // namespace

int RunBatch(BatchKind kind, const QString& path, const BatchSettings& settings, DateStyle style, QTextStream& out,
             QTextStream& err, const DueDateRule& rule)
{
    const bool standardInput = path == QLatin1String("-");
    FileFailure failure;
    if (standardInput && StandardInputClosedAtStart) return ReadError(err, path, EBADF);
    const int fd = standardInput ? 0 : OpenStream(path, failure);
    if (fd < 0) {
        err << "zendaly-cli: " << Wording::CannotReadHead << " '" << EscapedText(path) << "': " << failure.error << '\n';
        return 2;
    }
    struct Closer {
        int fd;
        ~Closer()
        {
            if (fd > 0) ::close(fd);
        }
    } closer{standardInput ? -1 : fd};

    BatchRun run(kind, settings, style, rule, out, err);
    if (!run.Prepare()) return 2;
    int status = 0;
    // A block and the unfinished line before it; a line that outgrows its
    // room is reported and skipped up to its end.
    std::vector<char> buffer(BlockBytes + MaxLineBytes + 1);
    std::size_t have = 0;
    bool skipping = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data() + have, BlockBytes);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            status = ReadError(err, standardInput ? QStringLiteral("-") : path, errno);
            break;
        }
        have += std::size_t(got);
        std::size_t at = 0;
        while (const auto next = NextBreak(buffer.data(), at, have, got == 0)) {
            if (skipping)
                skipping = false;
            else
                run.Line(std::string_view(buffer.data() + at, next->at - at), next->kind);
            at = next->at + next->length;
            run.Writer().FlushIfFull();
            if (run.Writer().Failed()) return 1;
        }
        if (got == 0) {
            if (at < have && !skipping) run.Line(std::string_view(buffer.data() + at, have - at), LineEnd::None);
            break;
        }
        if (have - at > MaxLineBytes) {
            if (!skipping) run.OverlongLine();
            skipping = true;
            at = have;
        }
        std::memmove(buffer.data(), buffer.data() + at, have - at);
        have -= at;
    }
    run.Writer().Flush();
    if (run.Writer().Failed()) return 1;
    if (run.AnyBad() && status == 0) status = 2;
    return status;
}

QString BackwardPeriodText(const QString& n)
{
    return CliText::tr("--period counts a period forward from FROM; a period counted back has rules of "
                       "its own: N must not be negative ('%1')").arg(n);
}

int RunBatchCommand(BatchKind kind, const QStringList& operands, const SettingsOptions& options, DateStyle style,
                    QTextStream& out, QTextStream& err, const DueDateRule& rule,
                    std::optional<OutputEncoding> encoding)
{
    if (operands.size() > 1) Fail(CliText::tr("unexpected argument: '%1'").arg(operands[1]));
    const BatchSettings settings{[&options](DaySerial first, DaySerial last) -> std::variant<ExclusionSettings, QString> {
                                     try {
                                         return options.Finish(first, last);
                                     } catch (const CommandError& error) {
                                         return error.Message();
                                     }
                                 },
                                 !options.DependsOnPeriod(),
                                 options.DependsOnPeriod() ? std::make_shared<RuleDays>(options.MakeRuleDays()) : nullptr,
                                 encoding};
    return RunBatch(kind, operands.value(0, QStringLiteral("-")), settings, style, out, err, rule);
}

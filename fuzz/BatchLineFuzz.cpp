// Any bytes as one line of a batch file: no crash; the fields come from the
// line; a date the quick reader takes is the day the full reader takes, in
// 0001..9999, in UTF-8 and in Shift_JIS alike. And the same bytes as a whole
// batch file, counted and dated: status 0 or 2, one output line per input
// line, each starting with its input line (an overlong one answered empty).
#include "FuzzChecks.h"
#include "cli/BatchCommand.h"
#include "settings/DateText.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTextStream>

#include <cstdint>
#include <string_view>
#include <vector>
#include <variant>

namespace {

void CheckField(std::string_view field, const DateText& dateText)
{
    const std::optional<DaySerial> plain = batch::ReadPlainDate(field);
    const QByteArrayView bytes(field.data(), qsizetype(field.size()));
    QStringDecoder shiftJis("windows-31j", QStringDecoder::Flag::Stateless);
    for (const QString& text : {QString::fromUtf8(bytes), shiftJis.isValid() ? QString(shiftJis.decode(bytes)) : QString()}) {
        const auto typed = dateText.ReadTyped(text);
        if (const TDateTime* date = std::get_if<TDateTime>(&typed)) {
            Require(IsValidDateValue(*date) && *date == DayOf(*date), "a whole day in 0001..9999");
            if (plain) Require(DayOf(*date) == *plain, "the quick and the full reader agree");
        }
    }
    if (plain) Require(*plain >= MinDaySerial && *plain <= MaxDaySerial, "a plain date in 0001..9999");
    bool overflow = false;
    (void)batch::ReadDayNumber(field, overflow);
}

// The lines of a batch file or of its output, without their line breaks.
std::vector<QByteArrayView> LinesOf(QByteArrayView bytes)
{
    std::vector<QByteArrayView> lines;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0) end = bytes.size();
        QByteArrayView line = bytes.sliced(at, end - at);
        if (line.endsWith('\r')) line.chop(1);
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

void CheckWholeRun(QByteArrayView bytes)
{
    static QTemporaryFile input;
    Require(input.isOpen() || input.open(), "a file for the batch input");
    input.resize(0);
    input.seek(0);
    Require(input.write(bytes.data(), bytes.size()) == bytes.size() && input.flush(), "the batch input written");
    const std::vector<QByteArrayView> in = LinesOf(bytes);
    BatchSettings settings;
    settings.forPeriod = [](DaySerial, DaySerial) {
        ExclusionSettings excluded;
        excluded.SettingFlags.SetWeekdayExcluded(1, true);
        excluded.SettingFlags.SetHolidaysExcluded(true);
        return std::variant<ExclusionSettings, QString>(excluded);
    };
    for (BatchKind kind : {BatchKind::Count, BatchKind::Date}) {
        QBuffer outBuffer, errBuffer;
        outBuffer.open(QIODevice::WriteOnly);
        errBuffer.open(QIODevice::WriteOnly);
        QTextStream out(&outBuffer), err(&errBuffer);
        const int status = RunBatch(kind, input.fileName(), settings, DateStyle::Iso, out, err);
        out.flush();
        Require(status == 0 || status == 2, "status 0 or 2");
        const std::vector<QByteArrayView> answers = LinesOf(outBuffer.data());
        Require(answers.size() == in.size(), "one output line per input line");
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (in[i].size() > qsizetype(batch::MaxLineBytes))
                Require(answers[i].isEmpty(), "an overlong line answered empty");
            else
                Require(answers[i].startsWith(in[i]), "each output line starts with its input line");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const DateText dateText(QStringLiteral("yyyy/MM/dd"));
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    CheckWholeRun(QByteArrayView(line.data(), qsizetype(line.size())));
    if (batch::IsHeader(line)) return 0;
    const auto split = batch::SplitLine(line);
    if (const auto* fields = std::get_if<batch::Fields>(&split)) {
        const auto inside = [&line](std::string_view field) {
            return field.empty() || (field.data() >= line.data() && field.data() + field.size() <= line.data() + line.size());
        };
        Require(inside(fields->first) && inside(fields->second), "the fields lie in the line");
        CheckField(fields->first, dateText);
        CheckField(fields->second, dateText);
    }
    return 0;
}

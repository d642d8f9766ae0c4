// Any bytes as one line of a batch file: no crash; the fields come from the
// line; a date the quick reader takes is the day the full reader takes, in
// 0001..9999, in UTF-8 and in Shift_JIS alike.
#include "FuzzChecks.h"
#include "cli/BatchCommand.h"
#include "settings/DateText.h"

#include <QStringDecoder>

#include <cstdint>
#include <string_view>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const DateText dateText(QStringLiteral("yyyy/MM/dd"));
    const std::string_view line(reinterpret_cast<const char*>(data), size);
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

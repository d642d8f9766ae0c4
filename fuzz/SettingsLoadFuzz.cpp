// Any bytes through the whole settings load as Open runs it: the format is
// told by content, the decoded file replaces the settings at once, the
// summary and a count run on them, and both formats write them back.
#include "FuzzChecks.h"
#include "files/KhgFormat.h"
#include "files/KhlFormat.h"
#include "files/SettingsFile.h"
#include "count/DayCounter.h"
#include "settings/Summary.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const DateText dateText(QStringLiteral("M/d/yyyy"));
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto content = DecodeSettings(bytes, dateText);
    if (!content) return 0;
    RequireSound(*content);
    Require(LooksLikeText(bytes) || bytes.size() >= KhlRecordSize, "records come whole");

    ExclusionSettings settings;
    settings.SettingFlags.SetWeekdayExcluded(3, true);
    for (int i = 0; i < MaxExcludedDates; ++i) settings.AppendDate(i);
    content->ApplyTo(settings);
    Require(settings.SettingFlags == content->flags, "every flag replaced");
    Require(std::equal(settings.Dates().begin(), settings.Dates().end(), content->dates.begin(), content->dates.end()),
            "every date replaced");
    Require(!SummaryLines(settings, dateText).isEmpty(), "a summary");
    const DaySerial period = DayOf(content->periodDate);
    const int count = CountRemainingDays(period, std::min<DaySerial>(period + 400, MaxDaySerial), settings);
    Require(count >= 0 && count <= 400, "a count within the period");

    const auto records = DecodeSettings(EncodeKhl(*content), dateText);
    Require(records && records->flags == content->flags && records->dates.size() == content->dates.size(),
            "records read back");
    const auto text = DecodeSettings(EncodeKhg(*content), dateText);
    Require(text && text->flags == content->flags && text->dates.size() == content->dates.size(), "text reads back");
    return 0;
}

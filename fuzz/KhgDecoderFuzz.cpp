// Any bytes through the text settings decoder: no crash, and whatever it
// accepts is sound and survives being written and read again.
#include "FuzzChecks.h"
#include "files/KhgFormat.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A locale format besides the file shapes, so that both ways of reading run.
    static const DateText dateText(QStringLiteral("dd.MM.yyyy"));
    const auto content = DecodeKhg(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), dateText);
    if (!content) return 0;
    RequireSound(*content);
    for (TDateTime date : content->dates) Require(date == DayOf(date), "dates from text are whole days");
    const auto again = DecodeKhg(EncodeKhg(*content), dateText);
    Require(again.has_value(), "a written file reads back");
    Require(again->flags == content->flags, "flags read back");
    Require(again->dates == content->dates, "dates read back");
    return 0;
}

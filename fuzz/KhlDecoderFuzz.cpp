// Any bytes through the binary settings decoder: no crash, and whatever it
// accepts is sound and survives being written and read again.
#include "FuzzChecks.h"
#include "files/KhlFormat.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto content = DecodeKhl(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!content) return 0;
    RequireSound(*content);
    const auto again = DecodeKhl(EncodeKhl(*content));
    Require(again.has_value(), "a written file reads back");
    Require(again->flags == content->flags, "flags read back");
    Require(again->dates.size() == content->dates.size(), "dates read back");
    for (std::size_t i = 0; i < content->dates.size(); ++i)
        Require(again->dates[i] == content->dates[i], "dates read back unchanged");
    return 0;
}

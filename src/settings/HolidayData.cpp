#include "HolidayData.h"

#include <mutex>

namespace {

std::mutex& Guard()
{
    static std::mutex guard;
    return guard;
}

HolidayData& Active()
{
    static HolidayData active;
    return active;
}

}  // namespace

HolidayData ActiveHolidayData()
{
    const std::lock_guard lock(Guard());
    return Active();
}

void SetActiveHolidayData(const HolidayData& data)
{
    const std::lock_guard lock(Guard());
    Active() = data;
}

QString HolidayDataText(const HolidayData& data)
{
    if (data.source.IsBuiltIn()) return QStringLiteral("祝日データ：内蔵");
    return QStringLiteral("祝日データ：内閣府の一覧（%1 読込、%2〜%3年）")
        .arg(data.readOn.toString(QStringLiteral("yyyy/MM/dd")))
        .arg(data.source.FirstListedYear())
        .arg(data.source.LastListedYear());
}

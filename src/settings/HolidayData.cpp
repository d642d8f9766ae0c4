/*
 * Keeps one copy of the holiday data for the process behind a mutex, with an atomic flag beside it
 * that lets readers of the source skip the lock while the built-in rules are in force.
 */
#include "HolidayData.h"

#include <atomic>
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

std::atomic<bool> builtInActive{true};

}  // namespace

HolidayData ActiveHolidayData()
{
    const std::lock_guard lock(Guard());
    return Active();
}

HolidaySource ActiveHolidaySource()
{
    if (builtInActive.load(std::memory_order_acquire)) return HolidaySource();
    const std::lock_guard lock(Guard());
    return Active().source;
}

void SetActiveHolidayData(const HolidayData& data)
{
    const std::lock_guard lock(Guard());
    Active() = data;
    // Set after the data and still under the lock, so a reader that sees false waits and then
    // copies the new source.
    builtInActive.store(data.source.IsBuiltIn(), std::memory_order_release);
}

QString HolidayDataText(const HolidayData& data)
{
    if (data.source.IsBuiltIn()) return QStringLiteral("祝日データ：内蔵");
    return QStringLiteral("祝日データ：内閣府の一覧（%1 読込、%2〜%3年）")
        .arg(data.readOn.toString(QStringLiteral("yyyy/MM/dd")))
        .arg(data.source.FirstListedYear())
        .arg(data.source.LastListedYear());
}

// The day count over 0001-01-01..9999-12-31 with Saturday, Sunday, holidays
// and 999 excluded dates: the program's count against the straightforward
// count that asks the holiday test about every day.
#include "calendar/CurrentLawHolidays.h"
#include "calendar/HolidayIndex.h"
#include "calendar/FixedHolidays.h"
#include "settings/DayCount.h"
#include "support/ReferenceCount.h"

#include <benchmark/benchmark.h>

namespace {

ExclusionSettings FullSettings()
{
    ExclusionSettings s;
    s.SettingFlags.SetWeekdayExcluded(1, true);
    s.SettingFlags.SetWeekdayExcluded(7, true);
    s.SettingFlags.SetHolidaysExcluded(true);
    for (int i = 0; i < 999; ++i) s.AppendDate(EncodeDate(2000, 1, 1) + 3 * i + 0.3536138194);
    return s;
}

const TDateTime First = MinDaySerial + 0.766777337965;
const TDateTime Last = MaxDaySerial + 0.76680790509;

void BM_Count(benchmark::State& state)
{
    const ExclusionSettings s = FullSettings();
    HolidayIndex::Fixed();
    for (auto _ : state) benchmark::DoNotOptimize(CountRemainingDays(First, Last, s));
}
BENCHMARK(BM_Count)->Unit(benchmark::kMicrosecond);

void BM_CountCurrentLaw(benchmark::State& state)
{
    ExclusionSettings s = FullSettings();
    s.SettingFlags.SetUsesCurrentLaw(true);
    HolidayIndex::CurrentLaw();
    for (auto _ : state) benchmark::DoNotOptimize(CountRemainingDays(First, Last, s));
}
BENCHMARK(BM_CountCurrentLaw)->Unit(benchmark::kMicrosecond);

void BM_BuildCurrentLawHolidayIndex(benchmark::State& state)
{
    for (auto _ : state) {
        HolidayIndex index(CurrentLawHolidaysOfYear, 1948, 9999);
        benchmark::DoNotOptimize(index.All().data());
    }
}
BENCHMARK(BM_BuildCurrentLawHolidayIndex)->Unit(benchmark::kMillisecond);

void BM_BuildFixedHolidayIndex(benchmark::State& state)
{
    for (auto _ : state) {
        HolidayIndex index(FixedHolidaysOfYear, 1948, 9999);
        benchmark::DoNotOptimize(index.All().data());
    }
}
BENCHMARK(BM_BuildFixedHolidayIndex)->Unit(benchmark::kMillisecond);

void BM_ReferenceCount(benchmark::State& state)
{
    const ExclusionSettings s = FullSettings();
    int count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(count = ReferenceCount(First, Last, s));
    if (count != CountRemainingDays(First, Last, s)) state.SkipWithError("the two counts differ");
}
BENCHMARK(BM_ReferenceCount)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReferenceCountCurrentLaw(benchmark::State& state)
{
    ExclusionSettings s = FullSettings();
    s.SettingFlags.SetUsesCurrentLaw(true);
    int count = 0;
    const auto isHoliday = [](DaySerial d) { return IsCurrentLawHoliday(d); };
    for (auto _ : state) benchmark::DoNotOptimize(count = ReferenceCount(First, Last, s, isHoliday));
    if (count != CountRemainingDays(First, Last, s)) state.SkipWithError("the two counts differ");
}
BENCHMARK(BM_ReferenceCountCurrentLaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

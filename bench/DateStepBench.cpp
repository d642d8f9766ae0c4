// The date N counted days on, warm, against a day-by-day walk in the same run.
#include "count/DayCounter.h"

#include <benchmark/benchmark.h>

namespace {

ExclusionSettings WorkingWeek()
{
    ExclusionSettings s;
    s.SettingFlags.SetWeekdayExcluded(1, true);
    s.SettingFlags.SetWeekdayExcluded(7, true);
    s.SettingFlags.SetHolidaysExcluded(true);
    s.SettingFlags.SetUsesCurrentLaw(true);
    // 999 dates spread over the whole calendar.
    for (int i = 0; i < 999; ++i) s.AppendDate(MinDaySerial + 1 + DaySerial(i) * ((MaxDaySerial - MinDaySerial) / 1000));
    return s;
}

void BM_CountedDayFrom(benchmark::State& state)
{
    const ExclusionSettings s = WorkingWeek();
    const int n = int(state.range(0));
    CountedDayFrom(EncodeDate(2026, 1, 1), 1, s);  // warm
    for (auto _ : state) benchmark::DoNotOptimize(CountedDayFrom(EncodeDate(2026, 1, 1), n, s));
}
BENCHMARK(BM_CountedDayFrom)->Arg(10)->Arg(1'000'000)->Arg(-500'000)->Unit(benchmark::kMicrosecond);

// The same answer by stepping one day at a time, for the ratio.
void BM_DayByDayWalk(benchmark::State& state)
{
    const ExclusionSettings s = WorkingWeek();
    const int n = int(state.range(0));
    for (auto _ : state) {
        DaySerial day = EncodeDate(2026, 1, 1);
        for (int left = n; left > 0;) {
            ++day;
            if (CountRemainingDays(day - 1, day, s) == 1) --left;
        }
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK(BM_DayByDayWalk)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The day count over 0001-01-01..9999-12-31 with Saturday, Sunday, holidays
// and 999 excluded dates, either clustered in three years or spread over the
// whole range, for both rule sets: the program's count against the
// straightforward count that asks the holiday rules about every day. The
// ratios of the two are printed after the run.
#include "calendar/CurrentLawHolidays.h"
#include "calendar/FixedHolidays.h"
#include "count/DayCounter.h"
#include "support/ReferenceCount.h"
#include "TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// For each rule set and each placement of the excluded dates, main registers a pair of benchmarks,
// count/ and reference/, both over First to Last with the same settings. TimeReporter keeps the
// time of each finished run under its benchmark name, and main then looks the pairs up by names
// built again with CaseName. Names at registration and at lookup must therefore stay in step.
const TDateTime First = MinDaySerial + 0.766777337965;
const TDateTime Last = MaxDaySerial + 0.76680790509;
constexpr double TimeOfDateEntry = 0.3536138194;

ExclusionSettings FullSettings(bool currentLaw, bool spread)
{
    ExclusionSettings s;
    s.SettingFlags.SetWeekdayExcluded(1, true);
    s.SettingFlags.SetWeekdayExcluded(7, true);
    s.SettingFlags.SetHolidaysExcluded(true);
    s.SettingFlags.SetUsesCurrentLaw(currentLaw);
    // Spread dates lie 3652058 / 999 = 3655 days apart, so the last, 17 + 998 * 3655 = 3647707
    // days after the first day, is still in range. Clustered ones run every third day from
    // 2000-01-01 to 2008-03-13.
    const DaySerial step = spread ? (MaxDaySerial - MinDaySerial) / 999 : 3;
    const DaySerial start = spread ? MinDaySerial + 17 : EncodeDate(2000, 1, 1);
    for (int i = 0; i < 999; ++i) s.AppendDate(start + step * i + TimeOfDateEntry);
    return s;
}

HolidayTest PerDayTest(bool currentLaw)
{
    if (currentLaw) return [](DaySerial d) { return IsCurrentLawHoliday(d); };
    return [](DaySerial d) { return IsHoliday(d); };
}

std::string CaseName(bool currentLaw, bool spread)
{
    return std::string(currentLaw ? "current_law" : "fixed_rules") + (spread ? "/spread" : "/clustered");
}

}  // namespace

int main(int argc, char** argv)
{
    for (bool currentLaw : {false, true})
        for (bool spread : {false, true}) {
            const std::string name = CaseName(currentLaw, spread);
            // The captures are copies because the body runs later, from RunSpecifiedBenchmarks,
            // when the loop variables and name are gone.
            benchmark::RegisterBenchmark(("count/" + name).c_str(), [=](benchmark::State& state) {
                const ExclusionSettings s = FullSettings(currentLaw, spread);
                for (auto _ : state) benchmark::DoNotOptimize(CountRemainingDays(First, Last, s));
            })->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("reference/" + name).c_str(), [=](benchmark::State& state) {
                const ExclusionSettings s = FullSettings(currentLaw, spread);
                int count = 0;
                for (auto _ : state) benchmark::DoNotOptimize(count = ReferenceCount(First, Last, s, PerDayTest(currentLaw)));
                // Compared outside the timed loop. A mismatch marks the run as failed,
                // TimeReporter then stores no time for it, and the case gets no ratio line.
                if (count != CountRemainingDays(First, Last, s)) state.SkipWithError("the two counts differ");
            })->Unit(benchmark::kMillisecond)->Iterations(2);
        }

    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (bool currentLaw : {false, true})
        for (bool spread : {false, true}) {
            const std::string name = CaseName(currentLaw, spread);
            const auto count = reporter.nanoseconds.find("count/" + name);
            // Google Benchmark adds "/iterations:2" to the name because of Iterations(2) above;
            // change both together.
            const auto reference = reporter.nanoseconds.find("reference/" + name + "/iterations:2");
            if (count == reporter.nanoseconds.end() || reference == reporter.nanoseconds.end()) continue;
            std::printf("%-24s count %9.3f us, reference %9.1f ms: %.0f times faster\n", name.c_str(), count->second / 1e3,
                        reference->second / 1e6, reference->second / count->second);
        }
    benchmark::Shutdown();
}

// The date N counted days on, with the counter built once, against numpy's
// busday_offset with its calendar built once (Debian's python3-numpy), in the
// same run; then the one-off form that builds the counter too, and a
// day-by-day walk. Saturday, Sunday, the holidays (current law) and 999
// dates spread over the calendar are excluded on both sides.
//
//     date_step_bench [--benchmark_filter=...]
//
// numpy is timed as one scalar call per step and, per element, in one call
// over an array of 100 steps; both as processor time, as the steps here.
#include "count/DayCounter.h"
#include "TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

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

struct Row {
    int n;
    DaySerial start;  // a million working days lie 4,000 years away: the far rows start in 5000
};
const std::vector<Row> Rows = [] {
    std::vector<Row> rows;
    for (int n : {1, 10, 100, 300, 10'000, 1'000'000})
        for (int sign : {1, -1})
            rows.push_back({sign * n, EncodeDate(n < 1'000'000 ? 2026 : 5000, 1, 1)});
    return rows;
}();

// Each iteration starts on the next of 1024 days, so that no branch learns one answer.
constexpr int Starts = 1024;

std::string RowName(const Row& row) { return "step/" + std::to_string(row.n); }

std::string Iso(DaySerial day)
{
    const CivilDate date = DecodeDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Prints "N scalar_ns element_ns result" per operand START:N. The step
// after FROM is busday_offset of the day after it, rolled forward, moved
// N - 1 on; before FROM likewise from the day before it, rolled backward.
const char* const NumpyScript = R"py(
import sys, time, timeit
import numpy as np
hol = np.loadtxt(sys.argv[1], dtype="datetime64[D]")
cal = np.busdaycalendar(weekmask="1111100", holidays=hol)
offset = np.busday_offset
def best(stmt, names):
    timer = timeit.Timer(stmt, timer=time.process_time, globals=names)
    number = timer.autorange()[0]
    return min(timer.repeat(3, number)) / number
for operand in sys.argv[2:]:
    start, n = operand.split(":")
    n = int(n)
    day = np.datetime64(start) + (1 if n > 0 else -1)
    k, roll = (n - 1, "forward") if n > 0 else (n + 1, "backward")
    names = {"offset": offset, "day": day, "k": k, "roll": roll, "cal": cal,
             "days": np.full(100, day), "ks": np.full(100, k)}
    scalar = best("offset(day, k, roll=roll, busdaycal=cal)", names)
    element = best("offset(days, ks, roll=roll, busdaycal=cal)", names) / 100
    print(n, scalar * 1e9, element * 1e9, offset(day, k, roll=roll, busdaycal=cal))
)py";

struct NumpyRow {
    double scalarNs = 0, elementNs = 0;
    std::string result;
};

// numpy's figures per N, or nothing when it cannot be run.
std::map<int, NumpyRow> RunNumpy(const ExclusionSettings& settings)
{
    std::map<int, NumpyRow> rows;
    char folder[] = "/tmp/date_step_bench.XXXXXX";
    if (!::mkdtemp(folder)) return rows;
    const std::filesystem::path dir(folder);
    {
        std::ofstream script(dir / "step.py");
        script << NumpyScript;
        std::ofstream holidays(dir / "holidays.txt");
        HolidayTable::CurrentLaw().ForEach(MinDaySerial, MaxDaySerial, [&](DaySerial day) { holidays << Iso(day) << '\n'; });
        for (TDateTime date : settings.Dates()) holidays << Iso(DayOf(date)) << '\n';
    }
    // Debian's OpenBLAS refuses some of the processor settings a shared machine may carry.
    std::string command = "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 " + (dir / "step.py").string() +
                          ' ' + (dir / "holidays.txt").string();
    for (const Row& row : Rows) command += ' ' + Iso(row.start) + ':' + std::to_string(row.n);
    if (FILE* out = ::popen(command.c_str(), "r")) {
        int n;
        double scalar, element;
        char result[32];
        while (std::fscanf(out, "%d %lf %lf %31s", &n, &scalar, &element, result) == 4) rows[n] = {scalar, element, result};
        ::pclose(out);
    }
    std::filesystem::remove_all(dir);
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    const ExclusionSettings settings = WorkingWeek();
    const DayCounter counter(settings);
    for (const Row& row : Rows)
        benchmark::RegisterBenchmark(RowName(row).c_str(), [&counter, row](benchmark::State& state) {
            int i = 0;
            for (auto _ : state) {
                benchmark::DoNotOptimize(counter.StepFrom(row.start + i, row.n));
                i = (i + 1) % Starts;
            }
        })->Unit(benchmark::kNanosecond);
    // The one-off form: the counter of the settings built for one step.
    for (int n : {10, 1'000'000, -500'000})
        benchmark::RegisterBenchmark(("built_for_one_step/" + std::to_string(n)).c_str(), [&settings, n](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(CountedDayFrom(EncodeDate(2026, 1, 1), n, settings));
        })->Unit(benchmark::kMicrosecond);
    // The same answer by stepping one day at a time.
    benchmark::RegisterBenchmark("day_by_day_walk/1000000", [&settings](benchmark::State& state) {
        for (auto _ : state) {
            DaySerial day = EncodeDate(2026, 1, 1);
            for (int left = 1'000'000; left > 0;) {
                ++day;
                if (CountRemainingDays(day - 1, day, settings) == 1) --left;
            }
            benchmark::DoNotOptimize(day);
        }
    })->Unit(benchmark::kMillisecond)->Iterations(1);

    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::map<int, NumpyRow> numpy = RunNumpy(settings);
    if (numpy.empty()) std::printf("\nnumpy could not be run (/usr/bin/python3 with python3-numpy): no comparison\n");
    else
        std::printf("\n%9s  %10s  %14s %7s  %16s %7s\n", "N", "zendaly ns", "numpy call ns", "ratio", "numpy element ns",
                    "ratio");
    int disagreements = 0;
    for (const Row& row : Rows) {
        const auto ours = reporter.nanoseconds.find(RowName(row));
        const auto theirs = numpy.find(row.n);
        if (ours == reporter.nanoseconds.end() || theirs == numpy.end()) continue;
        const NumpyRow& t = theirs->second;
        std::printf("%9d  %10.1f  %14.1f %7.3f  %16.1f %7.3f\n", row.n, ours->second, t.scalarNs, ours->second / t.scalarNs,
                    t.elementNs, ours->second / t.elementNs);
        const DateStep step = counter.StepFrom(row.start, row.n);
        const std::string result = step.status == DateStepStatus::Found ? Iso(step.day) : "none";
        if (result != t.result) {
            std::printf("%9d  differs: zendaly %s, numpy %s\n", row.n, result.c_str(), t.result.c_str());
            ++disagreements;
        }
    }
    if (!numpy.empty() && !disagreements) std::printf("zendaly and numpy agree on every step (ratio: zendaly's time / numpy's)\n");
    return disagreements ? 1 : 0;
}

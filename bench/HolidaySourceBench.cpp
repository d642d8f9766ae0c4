// Holidays of a period counted from the built-in table and from a source
// holding the published list (1955..2026 from the list, the rules outside);
// and a day's era against its plain date text.
#include "calendar/HolidaySource.h"
#include "calendar/HolidayTable.h"
#include "calendar/JapaneseEra.h"
#include "files/OfficialHolidayList.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

// Two comparisons are made here: the same holiday counts asked of the table and of the list
// source, and era text against plain date text over the same run of days. Both counting benchmarks
// take their periods from Periods() and pass the same mask, so their times differ by the source
// alone. When the list cannot be opened, PublishedSource returns a default source, which
// CountFromListSource turns into an error instead of timing it.
HolidaySource PublishedSource()
{
    QFile file(QStringLiteral(ZENDALY_TEST_DATA_DIR "/syukujitsu.csv"));
    if (!file.open(QIODevice::ReadOnly)) return HolidaySource();
    return ReadOfficialHolidayList(file.readAll()).Source();
}

// Random periods of up to 200 years around the list's years.
std::vector<std::pair<DaySerial, DaySerial>> Periods()
{
    // The fixed seed gives both counting benchmarks the same periods on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<DaySerial> day(EncodeDate(1900, 1, 1), EncodeDate(2100, 12, 31));
    // The size must stay a power of two, since the loops wrap their index with & 4095: 4096 & 4095
    // is 0 again.
    std::vector<std::pair<DaySerial, DaySerial>> periods(4096);
    for (auto& [a, b] : periods) {
        a = day(random);
        b = day(random);
        if (b < a) std::swap(a, b);
    }
    return periods;
}

void CountFromTable(benchmark::State& state)
{
    const auto periods = Periods();
    const HolidayTable& table = HolidayTable::CurrentLaw();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = periods[i++ & 4095];
        benchmark::DoNotOptimize(table.CountOnWeekdays(0x7C, a, b));
    }
}
BENCHMARK(CountFromTable);

void CountFromListSource(benchmark::State& state)
{
    const auto periods = Periods();
    const HolidaySource source = PublishedSource();
    if (source.IsBuiltIn()) state.SkipWithError("no list");
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = periods[i++ & 4095];
        benchmark::DoNotOptimize(source.CountOnWeekdays(0x7C, a, b));
    }
}
BENCHMARK(CountFromListSource);

void EraText(benchmark::State& state)
{
    DaySerial day = EncodeDate(1900, 1, 1);
    // The remainder stays below 80000, so the dates end at 2119-01-12 at the latest. PlainDateText
    // steps through the same days.
    for (auto _ : state) benchmark::DoNotOptimize(EraDateText(day++ % 80000 + EncodeDate(1900, 1, 1)));
}
BENCHMARK(EraText);

void PlainDateText(benchmark::State& state)
{
    DaySerial day = EncodeDate(1900, 1, 1);
    char text[16];
    for (auto _ : state) {
        const CivilDate d = DecodeDate(day++ % 80000 + EncodeDate(1900, 1, 1));
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day));
    }
}
BENCHMARK(PlainDateText);

void ReadTypedEraDate(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ReadEraDate("令和8年12月15日"));
}
BENCHMARK(ReadTypedEraDate);

}  // namespace

BENCHMARK_MAIN();

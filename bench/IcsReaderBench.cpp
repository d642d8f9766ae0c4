// The iCalendar reader on hostile files: rules that never match, a 15 MB
// property line, an EXDATE of a million values, 600 RDATE values on one
// line, 100,001 plain events. Each reports its time and, as counters, the
// days read and the recurrence steps taken; the reference is a plain split
// of the same bytes into lines (Split/...), so a reader that turns
// quadratic shows as a ratio far above the others'.
#include "files/IcsCalendar.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>

namespace {

// Each hostile calendar is made by a function in Makers, built once by File and then given to two
// benchmarks, Read and Split, so that both work on identical bytes. Calendar and Event wrap the
// bodies and expect complete lines ending in CRLF, because the END line is appended directly. The
// registration at the bottom walks the same map, so a new entry there gets both benchmarks without
// further changes.
QByteArray Calendar(const QByteArray& body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Bench//EN\r\n" + body + "END:VCALENDAR\r\n";
}

QByteArray Event(const QByteArray& lines, const QByteArray& uid)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

QByteArray DateOf(DaySerial day)
{
    const CivilDate d = DecodeDate(day);
    // The date as one number: 2027-01-01 gives 20270000 + 100 + 1 = 20270101. The padding keeps
    // eight digits for years below 1000.
    return QByteArray::number(d.year * 10000 + d.month * 100 + d.day).rightJustified(8, '0');
}

const std::map<std::string, std::function<QByteArray()>>& Makers()
{
    static const std::map<std::string, std::function<QByteArray()>> makers{
        {"NeverMatching1000",
         [] {
             QByteArray events;
             for (int i = 0; i < 1000; ++i)
                 events += Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30\r\n", QByteArray::number(i));
             return Calendar(events);
         }},
        {"Uid15MB", [] { return Calendar(Event("DTSTART;VALUE=DATE:20270503\r\n", QByteArray(15'000'000, 'u'))); }},
        {"Exdate1M",
         [] {
             QByteArray exdate = "EXDATE;VALUE=DATE:";
             // Every value excludes a day the daily rule would give. At nine bytes each, they make
             // one unfolded line of about 9 MB.
             for (int i = 0; i < 1'000'000; ++i) exdate += DateOf(EncodeDate(2027, 1, 1) + i) + ',';
             exdate.chop(1);
             return Calendar(Event("DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY\r\n" + exdate + "\r\n", "x"));
         }},
        {"Rdate600",
         [] {
             QByteArray rdate = "RDATE;VALUE=DATE:";
             // The 600 days run to 2028-08-22, inside the two years that Read asks for.
             for (int i = 0; i < 600; ++i) rdate += DateOf(EncodeDate(2027, 1, 1) + i) + (i < 599 ? "," : "");
             return Calendar(Event("DTSTART;VALUE=DATE:20270101\r\n" + rdate + "\r\n", "r"));
         }},
        {"Plain100001",
         [] {
             QByteArray events;
             for (int i = 0; i < 100'001; ++i)
                 events += Event("DTSTART;VALUE=DATE:" + DateOf(EncodeDate(2027, 1, 1) + i % 300) + "\r\n", QByteArray::number(i));
             return Calendar(events);
         }},
    };
    return makers;
}

// Built on first request and kept, because the library may call a benchmark several times while it
// settles the iteration count. The returned reference stays valid, as a std::map does not move its
// elements when others are added.
const QByteArray& File(const std::string& name)
{
    static std::map<std::string, QByteArray> files;
    auto it = files.find(name);
    if (it == files.end()) it = files.emplace(name, Makers().at(name)()).first;
    return it->second;
}

void Read(benchmark::State& state, const std::string& name)
{
    const QByteArray& bytes = File(name);
    IcsReadOptions options;
    options.firstYear = 2027;
    options.lastYear = 2028;
    // Outlives the loop so that the counters below describe the last read.
    IcsRead read;
    for (auto _ : state) {
        read = ReadIcs(bytes, options);
        benchmark::DoNotOptimize(read.days.data());
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["days"] = double(read.days.size());
    state.counters["steps"] = double(read.recurrenceSteps);
    state.counters["cut"] = read.expansionCut ? 1 : 0;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

void Split(benchmark::State& state, const std::string& name)
{
    const QByteArray& bytes = File(name);
    for (auto _ : state) {
        qsizetype lines = 0;
        for (qsizetype at = 0; at < bytes.size(); ++lines) {
            const qsizetype end = bytes.indexOf('\n', at);
            // A last line without a newline still counts, and moving to the end stops the loop.
            at = end < 0 ? bytes.size() : end + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

// The initializer runs before main, so the benchmarks are registered by the time BENCHMARK_MAIN
// runs them. No file is built here; only the names are used.
const int registered = [] {
    for (const auto& [name, maker] : Makers()) {
        benchmark::RegisterBenchmark(("Read/" + name).c_str(), Read, name)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Split/" + name).c_str(), Split, name)->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();

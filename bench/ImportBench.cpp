// Importing a 50 MB file of lines that are no dates, against a plain split
// of the same file into lines, read the same way. The import must stay
// within a small multiple of the split, and its memory within the dates
// and one line (peak_rss_MiB).
#include "files/DateListFile.h"
#include "files/FileAccess.h"
#include "files/TextLines.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <utility>

namespace {

constexpr qsizetype FileSize = 50 * 1000 * 1000;

// Lines of the kind a foreign file holds: words, numbers, a CSV row, a
// line of digits and separators that is no day.
QString MakeFile(const QTemporaryDir& dir, const char* name, const std::vector<QByteArray>& lines)
{
    // Written in small pieces, so that the peak memory is the import's.
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    QByteArray piece;
    for (std::size_t i = 0; file.size() + piece.size() < FileSize; ++i) {
        piece += lines[i % lines.size()] + "\r\n";
        if (piece.size() > 64 * 1024 && file.write(std::exchange(piece, {})) < 0) std::abort();
    }
    if (file.write(piece) != piece.size()) std::abort();
    return file.fileName();
}

const QTemporaryDir& Folder()
{
    static const QTemporaryDir dir;
    return dir;
}

const QString& ForeignFile()
{
    static const QString path = MakeFile(Folder(), "foreign.csv",
                                         {"Customer number, name, town", "10234, Yamada Taro, Sapporo",
                                          "a line of ordinary words that are not a date", "3.14159", "total: 12,345 yen"});
    return path;
}

// The hardest case for the quick test: every line looks like a date to it.
const QString& DigitsFile()
{
    static const QString path = MakeFile(Folder(), "digits.csv", {"12/34/5678", "2009/13/45", "31.02.2009", "0000-00-00"});
    return path;
}

double PeakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void PlainSplit(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        qint64 lines = 0;
        LineSplitter splitter(256);
        const auto take = [&lines](QByteArrayView) { return ++lines, true; };
        ReadFileInPieces(path, [&](QByteArrayView piece) { return splitter.Feed(piece, take); });
        splitter.Finish(take);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void Import(benchmark::State& state, const QString& path, const DateText& dateText)
{
    for (auto _ : state) {
        const DateListFileRead read = ReadDateListFile(path, dateText);
        if (!read.read || read.read->conversionErrors == 0) state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void BM_PlainSplit_Foreign(benchmark::State& state) { PlainSplit(state, ForeignFile()); }
void BM_Import_Foreign_ja(benchmark::State& state)
{
    Import(state, ForeignFile(), DateText::ForLocale(QLocale(QLocale::Japanese, QLocale::Japan)));
}
void BM_Import_Foreign_enUS(benchmark::State& state)
{
    Import(state, ForeignFile(), DateText::ForLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
}
void BM_PlainSplit_Digits(benchmark::State& state) { PlainSplit(state, DigitsFile()); }
void BM_Import_Digits_ja(benchmark::State& state)
{
    Import(state, DigitsFile(), DateText::ForLocale(QLocale(QLocale::Japanese, QLocale::Japan)));
}

}  // namespace

BENCHMARK(BM_PlainSplit_Foreign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_Foreign_ja)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_Foreign_enUS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSplit_Digits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_Digits_ja)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The year calendar: the twelve months' totals against twelve separate
// counts, the figures and the marks of a year (what a redraw computes), the
// whole window's update after a settings change (figures and painting), and
// the PDF of a year. Settings: Saturday, Sunday, holidays, and the new year,
// obon and 第2・第4水曜日 closed for three years (about 190 listed dates), or
// the full list of 1000 dates.
#include "count/DayCounter.h"
#include "count/PeriodTotals.h"
#include "dialogs/DayInF.h"
#include "dialogs/YearCalendarWindow.h"
#include "print/YearCalendarPage.h"
#include "settings/RecurringClosure.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

ExclusionSettings CompanySettings(bool fullList)
{
    ExclusionSettings s;
    s.SettingFlags.SetWeekdayExcluded(1, true);
    s.SettingFlags.SetWeekdayExcluded(7, true);
    s.SettingFlags.SetHolidaysExcluded(true);
    s.SettingFlags.SetUsesCurrentLaw(true);
    AddClosureDays(s, ClosureDays({12, 29, 1, 3}, 2026, 2028));
    AddClosureDays(s, ClosureDays({8, 13, 8, 16}, 2026, 2028));
    AddClosureDays(s, MonthlyClosureDays(*ParseMonthlyRule(QStringLiteral("2wed,4wed")), 2026, 2028));
    if (fullList)
        for (DaySerial day = EncodeDate(2000, 1, 1); !s.IsFull(); ++day) AddClosureDays(s, {day});
    return s;
}

void TwelveMonthTotals(benchmark::State& state)
{
    const ExclusionSettings s = CompanySettings(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(TotalsOfYear(s, 2027, 4));
}
BENCHMARK(TwelveMonthTotals)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void TwelveSeparateCounts(benchmark::State& state)
{
    const ExclusionSettings s = CompanySettings(state.range(0) != 0);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 12; ++i) {
            const int y = 2027 + (3 + i) / 12, m = (3 + i) % 12 + 1;
            const DaySerial first = EncodeDate(y, m, 1);
            const DaySerial next = m == 12 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, m + 1, 1);
            sum += CountRemainingDays(first - 1, next - 1, s);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(TwelveSeparateCounts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Totals and every day's marks: the data of one redraw.
void YearSheetOfSettings(benchmark::State& state)
{
    const ExclusionSettings s = CompanySettings(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(MakeYearSheet(s, 2027, 4, false, QString()));
}
BENCHMARK(YearSheetOfSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The open window after a settings change: figures, labels and, with
// painting, the twelve months drawn into an image.
void WindowUpdate(benchmark::State& state)
{
    const ExclusionSettings s = CompanySettings(state.range(0) != 0);
    SettingsDocument document;
    document.SetFlags(s.SettingFlags);
    document.SetDates(s.Dates());
    const DateText dateText(QStringLiteral("yyyy/MM/dd"));
    TDayInputForm entry(document, dateText, nullptr);
    YearCalendarWindow window(document, entry, nullptr);
    window.show();
    window.ShowYear(2027);
    const bool paint = state.range(1) != 0;
    for (auto _ : state) {
        TSettingFlags flags = document.Settings().SettingFlags;
        flags.SetWeekdayExcluded(4, !flags.IsWeekdayExcluded(4));
        document.SetFlags(flags);  // the window hears of it and draws anew
        if (paint) benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(WindowUpdate)->Args({0, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

void PdfOfAYear(benchmark::State& state)
{
    const ExclusionSettings s = CompanySettings(false);
    const YearSheet sheet = MakeYearSheet(s, 2027, 4, false, QStringLiteral("2027年度 年間休日カレンダー"));
    for (auto _ : state) benchmark::DoNotOptimize(YearCalendarPdf(sheet));
    state.counters["bytes"] = double(YearCalendarPdf(sheet).size());
}
BENCHMARK(PdfOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Opens 内訳 on the full range (0001-01-01..9999-12-31 with Saturday, Sunday
// and the holidays out: 1.16 million rows) and on one month, in turns,
// offscreen, each in a new window: the time from show() until the window
// has painted, and the resident memory of the full range above that of the
// month.
//
//     breakdown_open_bench [OPENS]
//
// Prints every open of the full range, then the median and the worst.
#include "dialogs/BreakdownWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>

namespace {

// Resident memory in KiB, after handing freed memory back.
long ResidentKiB()
{
    ::malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Counts the paints of the day table.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int opens = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    ExclusionSettings settings;
    settings.SettingFlags.SetWeekdayExcluded(1, true);
    settings.SettingFlags.SetWeekdayExcluded(7, true);
    settings.SettingFlags.SetHolidaysExcluded(true);
    settings.SettingFlags.SetUsesCurrentLaw(true);
    const CountRequest month{EncodeDate(2009, 2, 1), EncodeDate(2009, 2, 28), settings};
    const CountRequest full{MinDaySerial, MaxDaySerial, settings};

    const DateText dateText(QStringLiteral("yyyy/MM/dd"));
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    long worstKiB = 0;
    // Each open in a window of its own that has shown the month first.
    for (int i = 0; i < opens; ++i) {
        BreakdownWindow window(dateText, nullptr);
        QAbstractItemView* const table = window.findChild<QAbstractItemView*>(QStringLiteral("DayTable"));
        PaintCounter painted;
        table->viewport()->installEventFilter(&painted);
        // Milliseconds from show() to the table painted.
        const auto open = [&](const CountRequest& request) {
            window.hide();
            QCoreApplication::processEvents();
            window.SetCount(request);
            painted.paints = 0;
            const auto start = Clock::now();
            window.show();
            QCoreApplication::processEvents();
            if (painted.paints == 0) table->viewport()->repaint();
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        open(month);
        const long monthKiB = ResidentKiB();
        times.push_back(open(full));
        const long fullKiB = ResidentKiB();
        worstKiB = std::max(worstKiB, fullKiB - monthKiB);
        std::printf("open %d: %.1f ms, %d rows, %+ld KiB resident above the month\n", i + 1, times.back(),
                    table->model()->rowCount(), fullKiB - monthKiB);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("full range: median %.1f ms, worst %.1f ms over %d opens; at most %+.1f MiB resident above the month\n",
                sorted[sorted.size() / 2], sorted.back(), opens, worstKiB / 1024.0);
    return 0;
}

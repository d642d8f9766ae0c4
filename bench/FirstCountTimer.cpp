// Times the first count of fresh processes, holiday tables included: runs
// itself 20 times for each case and prints the median and the worst.
// With "one CASE" as its arguments it is one of those processes.
#include "count/DayCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The program plays two roles that talk through one line of text. Started plainly, it runs itself
// through the shell once per sample and reads "milliseconds count" from the child's output;
// started with "one" and a case name, it does a single count and prints that line. A new process
// per sample is needed because tables kept from an earlier count would make a later one faster.
// The name in each case is both the child's argument and the label in the report.
struct Case {
    const char* name;
    bool currentLaw;
    bool fullRange;
};

constexpr Case Cases[] = {
    {"fixed-month", false, false},
    {"fixed-full", false, true},
    {"current-law-month", true, false},
    {"current-law-full", true, true},
};

// Must stay even and at least 2: the median is the mean of the two middle samples, ms[9] and
// ms[10] for 20.
constexpr int Runs = 20;

int CountOnce(const Case& c)
{
    ExclusionSettings s;
    s.SettingFlags.SetWeekdayExcluded(1, true);
    s.SettingFlags.SetWeekdayExcluded(7, true);
    s.SettingFlags.SetHolidaysExcluded(true);
    s.SettingFlags.SetUsesCurrentLaw(c.currentLaw);
    const DaySerial step = (MaxDaySerial - MinDaySerial) / 999;
    for (int i = 0; i < 999; ++i) s.AppendDate(MinDaySerial + 17 + step * i);
    const TDateTime first = c.fullRange ? MinDaySerial : EncodeDate(2026, 1, 1);
    const TDateTime last = c.fullRange ? MaxDaySerial : EncodeDate(2026, 1, 31);

    // The settings are complete before the clock starts, so only the count, with whatever it
    // builds on first use, is measured.
    const auto start = std::chrono::steady_clock::now();
    const int count = CountRemainingDays(first, last, s);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.4f %d\n", std::chrono::duration<double, std::milli>(elapsed).count(), count);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "one") == 0) {
        for (const Case& c : Cases)
            if (std::strcmp(argv[2], c.name) == 0) return CountOnce(c);
        // An unknown name prints nothing.
        return 2;
    }
    for (const Case& c : Cases) {
        std::vector<double> ms;
        int count = 0;
        for (int run = 0; run < Runs; ++run) {
            // The quotes keep a program path with spaces in one piece for the shell.
            const std::string command = std::string("'") + argv[0] + "' one " + c.name;
            std::FILE* child = popen(command.c_str(), "r");
            double elapsed = 0;
            if (!child || std::fscanf(child, "%lf %d", &elapsed, &count) != 2) return 1;
            pclose(child);
            ms.push_back(elapsed);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-18s first count %d: median %.4f ms, worst %.4f ms of %d processes\n", c.name, count,
                    (ms[Runs / 2 - 1] + ms[Runs / 2]) / 2, ms.back(), Runs);
    }
}

// Times the first count of a fresh process, one-time holiday table included:
// run it several times (hyperfine or a shell loop) to see the spread.
#include "settings/DayCount.h"

#include <chrono>
#include <cstdio>

#include <cstring>

// With "current-law" as its argument, the holidays of the current law.
int main(int argc, char* argv[])
{
    ExclusionSettings s;
    s.SettingFlags.SetUsesCurrentLaw(argc > 1 && std::strcmp(argv[1], "current-law") == 0);
    s.SettingFlags.SetWeekdayExcluded(1, true);
    s.SettingFlags.SetWeekdayExcluded(7, true);
    s.SettingFlags.SetHolidaysExcluded(true);
    for (int i = 0; i < 999; ++i) s.AppendDate(EncodeDate(2000, 1, 1) + 3 * i);

    const auto start = std::chrono::steady_clock::now();
    const int count = CountRemainingDays(MinDaySerial, MaxDaySerial, s);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("first count %d in %.3f ms\n", count, std::chrono::duration<double, std::milli>(elapsed).count());
}

#pragma once

#include "HolidayRule.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// The holidays of one rule set as compact data generated at build time from
// the rule rows: one bit per day from the Sunday before 0001-01-01 (so that
// no valid day needs a range check), and per block of 448 days (7 words, a
// whole number of weeks) the holidays on each weekday before the block.
// Looking up a day and counting the holidays of any period on a set of
// weekdays take constant time.

struct HolidayTableData {
    DaySerial firstDay;  // the day of bit 0, a Sunday
    std::size_t wordCount;
    const std::uint64_t* bits;
    const std::uint32_t* countsBefore;  // [block * 7 + weekday - 1]
};

namespace holiday_table_detail {

inline constexpr int WordsPerBlock = 7;  // 7 * 64 days: every block starts on a Sunday

// For each set of weekdays (bits 1..7 shifted down by one) and each word of
// a block, the bits of the days of the word that fall on those weekdays.
inline constexpr auto WeekdayMasks = [] {
    std::array<std::array<std::uint64_t, WordsPerBlock>, 128> masks{};
    for (unsigned set = 0; set < 128; ++set)
        for (int word = 0; word < WordsPerBlock; ++word)
            for (int bit = 0; bit < 64; ++bit)
                if (set & (1u << ((word * 64 + bit) % 7))) masks[set][std::size_t(word)] |= std::uint64_t{1} << bit;
    return masks;
}();

}  // namespace holiday_table_detail

class HolidayTable {
public:
    constexpr explicit HolidayTable(const HolidayTableData& data) : data_(data) {}
    HolidayTable(const HolidayTable&) = delete;

    // The tables of the fixed rules and of the holiday law as amended to date.
    static const HolidayTable& Fixed();
    static const HolidayTable& CurrentLaw();
    static const HolidayTable& Of(HolidayRuleSet rules) { return rules == HolidayRuleSet::CurrentLaw ? CurrentLaw() : Fixed(); }

    bool Contains(DaySerial day) const
    {
        const auto offset = std::uint64_t(std::int64_t(day) - data_.firstDay);
        if (offset >= data_.wordCount * 64) return false;
        return (data_.bits[offset >> 6] >> (offset & 63)) & 1;
    }

    // Contains without a branch, for loops over many days, with the weekday
    // index (0 = Sunday) of the day beside. Precondition: a day of years 1..9999.
    unsigned ValidDayBit(DaySerial day) const
    {
        const auto offset = std::uint32_t(day - data_.firstDay);
        return unsigned(data_.bits[offset >> 6] >> (offset & 63)) & 1;
    }
    unsigned WeekdayIndex(DaySerial day) const { return RemainderBySeven(std::uint32_t(day - data_.firstDay)); }

    // Holidays on the weekdays of `weekdays` in the days after `after` up to
    // and including `upTo`; none when upTo <= after.
    int CountOnWeekdays(std::uint8_t weekdays, DaySerial after, DaySerial upTo) const
    {
        if (upTo <= after) return 0;
        return int(CountUpTo(weekdays, upTo) - CountUpTo(weekdays, after));
    }

    // Calls f(day) for every holiday from `first` to `last`, ascending.
    template <class F>
    void ForEach(DaySerial first, DaySerial last, F&& f) const
    {
        const std::int64_t begin = std::max<std::int64_t>(std::int64_t(first) - data_.firstDay, 0);
        const std::int64_t end = std::min<std::int64_t>(std::int64_t(last) - data_.firstDay, std::int64_t(data_.wordCount) * 64 - 1);
        for (std::int64_t word = begin >> 6; word <= end >> 6 && begin <= end; ++word) {
            std::uint64_t bits = data_.bits[word];
            if (word == begin >> 6) bits &= ~std::uint64_t{0} << (begin & 63);
            if (word == end >> 6) bits &= ~std::uint64_t{0} >> (63 - (end & 63));
            for (; bits; bits &= bits - 1) f(DaySerial(data_.firstDay + word * 64 + std::countr_zero(bits)));
        }
    }

    // The table a word at a time, for walks over many days: word i holds the
    // 64 days from FirstDay() + 64 * i on, bit b the day b after the first.
    // The words cover every day of years 1..9999.
    DaySerial FirstDay() const { return data_.firstDay; }
    std::uint64_t Word(std::size_t i) const { return data_.bits[i]; }
    // The days of word i that fall on `weekdays` (bit w for weekday w, 1 = Sunday).
    static std::uint64_t WeekdayWord(std::uint8_t weekdays, std::size_t i)
    {
        using namespace holiday_table_detail;
        return WeekdayMasks[weekdays >> 1][i % WordsPerBlock];
    }

    // Bits set in x, inline: without a processor option std::popcount calls
    // into the runtime library.
    static std::uint32_t BitCount(std::uint64_t x)
    {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return std::uint32_t((x * 0x0101010101010101u) >> 56);
    }

    // The running counts of a table's bits as countsBefore holds them:
    // per block, the holidays on each weekday in the blocks before it.
    // `bits` starts on a Sunday and is a whole number of blocks long.
    static std::vector<std::uint32_t> CountsBefore(const std::vector<std::uint64_t>& bits)
    {
        using namespace holiday_table_detail;
        const std::size_t blocks = bits.size() / WordsPerBlock;
        std::vector<std::uint32_t> counts(blocks * 7, 0);
        for (std::size_t block = 1; block < blocks; ++block)
            for (std::size_t weekday = 0; weekday < 7; ++weekday) {
                std::uint32_t inBlock = 0;
                for (std::size_t word = 0; word < WordsPerBlock; ++word)
                    inBlock += BitCount(bits[(block - 1) * WordsPerBlock + word] & WeekdayMasks[1u << weekday][word]);
                counts[block * 7 + weekday] = counts[(block - 1) * 7 + weekday] + inBlock;
            }
        return counts;
    }

private:
    // x % 7 by two multiplications, exact for x < 2^22, which holds every
    // offset of a valid day (3,652,060 at most).
    static unsigned RemainderBySeven(std::uint32_t x)
    {
        constexpr std::uint32_t M = 0xFFFFFFFFu / 7 + 1;
        return unsigned((std::uint64_t(std::uint32_t(M * x)) * 7) >> 32);
    }

    // Holidays on `weekdays` from the first day of the table up to and including `day`.
    std::uint32_t CountUpTo(std::uint8_t weekdays, DaySerial day) const
    {
        using namespace holiday_table_detail;
        if (day < data_.firstDay) return 0;
        const std::uint64_t offset = std::min<std::uint64_t>(std::uint64_t(day - data_.firstDay), data_.wordCount * 64 - 1);
        const std::size_t word = offset >> 6, block = word / WordsPerBlock, blockStart = block * WordsPerBlock;
        const auto& masks = WeekdayMasks[weekdays >> 1];
        const std::uint32_t* before = data_.countsBefore + block * 7;
        std::uint32_t count = 0;
        for (int w = 0; w < 7; ++w) count += before[w] & -std::uint32_t((weekdays >> (w + 1)) & 1);
        for (std::size_t i = blockStart; i < word; ++i) count += BitCount(data_.bits[i] & masks[i - blockStart]);
        const std::uint64_t upToBit = ~std::uint64_t{0} >> (63 - (offset & 63));
        return count + BitCount(data_.bits[word] & masks[word - blockStart] & upToBit);
    }

    const HolidayTableData& data_;
};

// The generated data of the two rule sets.
extern const HolidayTableData FixedHolidayTableData;
extern const HolidayTableData CurrentLawHolidayTableData;

/*
 * Tests the conversion between day numbers and Japanese era dates in both directions. Boundary
 * rows fix the era, year and text on each side of a change, a walk over every day to 2100 checks
 * that text reads back to its day, and ICU serves as a second opinion on era and year. The rest
 * covers fiscal year names, typed input with its reasons for refusal, and which equinox days count
 * as forecasts.
 */
#include "calendar/EquinoxDays.h"
#include "calendar/JapaneseEra.h"

#include <gtest/gtest.h>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace {

// One day with its expected era, year within the era and written text; a null era goes with a null
// text.
struct EraRow {
    int y, m, d;
    const char* era;  // null: no era date, the day stays in the Western calendar
    int year;
    const char* text;
};

// Every change of era since the Gregorian calendar, the day before and the
// first day, and the first day of all.
const EraRow EraRows[] = {
    {1872, 12, 31, nullptr, 0, nullptr},
    {1873, 1, 1, "明治", 6, "明治6年1月1日"},
    {1912, 7, 29, "明治", 45, "明治45年7月29日"},
    {1912, 7, 30, "大正", 1, "大正元年7月30日"},
    {1926, 12, 24, "大正", 15, "大正15年12月24日"},
    {1926, 12, 25, "昭和", 1, "昭和元年12月25日"},
    {1989, 1, 7, "昭和", 64, "昭和64年1月7日"},
    {1989, 1, 8, "平成", 1, "平成元年1月8日"},
    {2019, 4, 30, "平成", 31, "平成31年4月30日"},
    {2019, 5, 1, "令和", 1, "令和元年5月1日"},
    {2020, 1, 1, "令和", 2, "令和2年1月1日"},
    {2026, 12, 15, "令和", 8, "令和8年12月15日"},
};

TEST(JapaneseEra, EraAndTextOfEveryBoundaryDay)
{
    for (const EraRow& r : EraRows) {
        const DaySerial day = EncodeDate(r.y, r.m, r.d);
        const auto era = EraOf(day);
        const auto text = EraDateText(day);
        if (!r.era) {
            EXPECT_FALSE(era) << r.y << '-' << r.m << '-' << r.d;
            EXPECT_FALSE(text);
            // Neither result holds a value here, so the checks below, which dereference both, have
            // to be skipped.
            continue;
        }
        ASSERT_TRUE(era && text) << r.y << '-' << r.m << '-' << r.d;
        EXPECT_EQ(*era, (EraYear{r.era, r.year})) << r.text;
        // The first year of an era is written 元年 and not 1年, while EraYear still holds the number
        // 1.
        EXPECT_EQ(*text, r.text);
    }
}

// Each boundary read back from its own text lands on the same day.
TEST(JapaneseEra, TextOfEveryBoundaryReadsBack)
{
    for (const EraRow& r : EraRows) {
        if (!r.text) continue;
        const auto read = ReadEraDate(r.text);
        // Must stop the test on failure, because std::get throws when the variant holds a problem
        // instead of a day.
        ASSERT_TRUE(std::holds_alternative<DaySerial>(read)) << r.text;
        EXPECT_EQ(std::get<DaySerial>(read), EncodeDate(r.y, r.m, r.d)) << r.text;
    }
}

// A walk over every day 1873..2100: the era only ever moves forward, the
// year counts up by one on 1 January or restarts at 1 on a new era's first
// day, and every day's text reads back to it.
TEST(JapaneseEra, EveryDayFrom1873ReadsBackAndYearsCountOn)
{
    // Empty on the first day, so that day is not compared with anything.
    std::optional<EraYear> before;
    int eraChanges = 0;
    for (DaySerial day = FirstEraDay; day <= EncodeDate(2100, 12, 31); ++day) {
        const auto era = EraOf(day);
        ASSERT_TRUE(era);
        // The change of era is tested first, because the year falls back then: 昭和64 on 7 January
        // 1989 is followed by 平成1 on the 8th, which the branch below would reject.
        if (before && era->era != before->era) {
            ++eraChanges;
            ASSERT_EQ(era->year, 1) << *EraDateText(day);
        } else if (before && era->year != before->year) {
            ASSERT_EQ(era->year, before->year + 1);
            // 101 is 1 January. An era's first year can thus be very short: 昭和1 begins on 25
            // December 1926 and 昭和2 a week later.
            ASSERT_EQ(DecodeDate(day).month * 100 + DecodeDate(day).day, 101) << *EraDateText(day);
        }
        before = era;
        const auto read = ReadEraDate(*EraDateText(day));
        ASSERT_TRUE(std::holds_alternative<DaySerial>(read)) << *EraDateText(day);
        ASSERT_EQ(std::get<DaySerial>(read), day);
    }
    // The walk starts in 明治, so the changes are those to 大正, 昭和, 平成 and 令和.
    EXPECT_EQ(eraChanges, 4);
}

// The eras worked out once at start agree with ICU's Japanese calendar
// asked day by day: 1873..2100 every day, then every 97th day to 9999.
TEST(JapaneseEra, AgreesWithIcuAskedDayByDay)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("ja_JP@calendar=japanese");
    // GMT keeps midnight of each day on that day, whatever the zone of the machine. The calendar
    // takes ownership of the zone passed in, hence the clone.
    const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    // Formats nothing; it is here for its era names, and the array fetched below belongs to it, so
    // it has to outlive the loop.
    const icu::SimpleDateFormat format(icu::UnicodeString(u"G"), locale, status);
    ASSERT_TRUE(U_SUCCESS(status));
    int32_t count = 0;
    const icu::UnicodeString* names = format.getDateFormatSymbols()->getEras(count);
    for (DaySerial day = FirstEraDay; day <= MaxDaySerial; day += day < EncodeDate(2101, 1, 1) ? 1 : 97) {
        // ICU counts milliseconds from 1 January 1970, which is day 25569, and a day has 86400000
        // of them.
        calendar->setTime(double(day - 25569) * 86400000.0, status);
        const int era = calendar->get(UCAL_ERA, status), year = calendar->get(UCAL_YEAR, status);
        // The era number indexes the array of names, so its range is checked before that use.
        ASSERT_TRUE(U_SUCCESS(status) && era >= 0 && era < count);
        // Declared inside the loop because toUTF8String() appends to the string it is given.
        std::string name;
        names[era].toUTF8String(name);
        ASSERT_EQ(EraOf(day), (EraYear{name, year})) << day;
    }
}

// The era is the one in force on 31 December of the given year. Fiscal 2019 is therefore 令和元,
// although April 2019 was still 平成31, and 1872 has no name because its last day comes before the
// era dates.
TEST(JapaneseEra, FiscalYearsAreNamedByTheEraTheirFirstYearEndsIn)
{
    struct Row { int year; const char* text; };
    const Row rows[] = {
        {2027, "令和9年度"}, {2019, "令和元年度"}, {2018, "平成30年度"},
        {1989, "平成元年度"}, {1988, "昭和63年度"}, {1873, "明治6年度"},
    };
    for (const Row& r : rows) EXPECT_EQ(FiscalYearEraText(r.year), std::optional<std::string>(r.text)) << r.year;
    EXPECT_FALSE(FiscalYearEraText(1872));
}

// Typed text with what reading it must give, either the day or the reason it was refused.
struct ReadRow {
    const char* text;
    std::variant<DaySerial, EraTextProblem> expected;
};

// The reasons are kept apart. R8/2/30 is no date at all, H31/5/1 is a real date but falls after 平成
// ended, and M5/12/31 lies before era dates begin. Text with mixed separators, a missing part or
// something left over is not taken as an era date.
TEST(JapaneseEra, ReadsTypedEraDatesAndSaysWhyNot)
{
    using P = EraTextProblem;
    const ReadRow rows[] = {
        {"令和8年12月15日", EncodeDate(2026, 12, 15)},
        {"令和8年12月15", EncodeDate(2026, 12, 15)},
        {"R8/12/15", EncodeDate(2026, 12, 15)},
        {"R8.12.15", EncodeDate(2026, 12, 15)},
        {"r8-12-15", EncodeDate(2026, 12, 15)},
        {"H21/2/1", EncodeDate(2009, 2, 1)},
        {"h21/02/01", EncodeDate(2009, 2, 1)},
        {"S64.1.7", EncodeDate(1989, 1, 7)},
        {"T1/7/30", EncodeDate(1912, 7, 30)},
        {"M45/7/29", EncodeDate(1912, 7, 29)},
        {"M6/1/1", EncodeDate(1873, 1, 1)},
        {"令和元年5月1日", EncodeDate(2019, 5, 1)},
        {"平成31年4月30日", EncodeDate(2019, 4, 30)},
        {"  平成 31年4月30日 ", EncodeDate(2019, 4, 30)},
        {"Ｒ８／１２／１５", EncodeDate(2026, 12, 15)},     // full width
        {"令和８年１２月１５日", EncodeDate(2026, 12, 15)},
        {"㍻21年2月1日", EncodeDate(2009, 2, 1)},           // the one-character era name
        {"H31/5/1", P::OutsideEra},
        {"S64/1/8", P::OutsideEra},
        {"令和元年4月30日", P::OutsideEra},
        {"T15/12/25", P::OutsideEra},
        {"M5/12/31", P::BeforeEraDates},   // before the Gregorian calendar
        {"明治5年12月31日", P::BeforeEraDates},
        {"M1/1/1", P::BeforeEraDates},
        {"R0/1/1", P::OutsideEra},
        {"R8/2/30", P::ImpossibleDate},
        {"R8/13/1", P::ImpossibleDate},
        {"R8/0/1", P::ImpossibleDate},
        {"令和8年2月29日", P::ImpossibleDate},
        {"R2/2/29", EncodeDate(2020, 2, 29)},
        {"2026/12/15", P::NotEraText},
        {"X8/12/15", P::NotEraText},
        {"R8/12.15", P::NotEraText},
        {"R8/12/15x", P::NotEraText},
        {"R8/12", P::NotEraText},
        {"令和", P::NotEraText},
        {"慶応3年1月1日", P::NotEraText},   // an era before the Gregorian calendar
        {"", P::NotEraText},
    };
    // Comparing whole variants also checks which kind of result came back, without a std::get that
    // could throw.
    for (const ReadRow& r : rows) EXPECT_EQ(ReadEraDate(r.text), r.expected) << r.text;
}

TEST(EquinoxDays, DaysAfterTheLastAnnouncedYearAreForecasts)
{
    // Taken from the constant, so the relative checks below move along when another year is
    // announced.
    const int y = LastAnnouncedEquinoxYear;
    EXPECT_FALSE(IsForecastEquinoxDay(y, 3, VernalEquinoxDay(y)));
    EXPECT_FALSE(IsForecastEquinoxDay(y, 9, AutumnalEquinoxDay(y)));
    EXPECT_TRUE(IsForecastEquinoxDay(y + 1, 3, VernalEquinoxDay(y + 1)));
    EXPECT_TRUE(IsForecastEquinoxDay(y + 1, 9, AutumnalEquinoxDay(y + 1)));
    // Only the equinox itself is a forecast, not the day after it or another holiday such as 3
    // May.
    EXPECT_FALSE(IsForecastEquinoxDay(y + 1, 3, VernalEquinoxDay(y + 1) + 1));
    EXPECT_FALSE(IsForecastEquinoxDay(y + 1, 5, 3));
    EXPECT_TRUE(IsForecastEquinoxDay(EncodeDate(y + 50, 9, AutumnalEquinoxDay(y + 50))));
    EXPECT_FALSE(IsForecastEquinoxDay(EncodeDate(2026, 3, 20)));  // announced: 春分の日 2026
}

}  // namespace

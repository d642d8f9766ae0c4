/*
 * Checks the conversion between day numbers and date text, for formats given directly or taken
 * from a locale. Write and Read must undo each other, while ReadTyped accepts more shapes,
 * Japanese era dates among them, and returns either a date or the reason there is none. The last
 * test covers writing in eras, which gives way to the western format for days before 1873. Locales
 * are named explicitly, so the results do not depend on the machine's own settings.
 */
#include "settings/DateText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(DateText, LocaleFormatsAlwaysCarryAFourDigitYear)
{
    struct Row { QLocale locale; const char* written; };
    const Row rows[] = {
        {QLocale(QLocale::Japanese, QLocale::Japan), "2009/02/01"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "2/1/2009"},
        {QLocale(QLocale::German, QLocale::Germany), "01.02.2009"},
        {QLocale::c(), "2009/02/01"},
    };
    for (const Row& r : rows) {
        const DateText text = DateText::ForLocale(r.locale);
        // The fraction is a time of day and must not show in the text. Qt's short US format has a
        // two-digit year, so the four digits are what is being tested here.
        EXPECT_EQ(text.Write(EncodeDate(2009, 2, 1) + 0.766777337965), QString::fromUtf8(r.written)) << r.written;
    }
}

TEST(DateText, RoundTripsInEveryPinnedLocale)
{
    for (const QLocale& locale : {QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        const DateText text = DateText::ForLocale(locale);
        for (DaySerial day : {EncodeDate(2009, 2, 1), EncodeDate(1950, 6, 15), EncodeDate(2099, 12, 31),
                              EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31)}) {
            // Noon is put on the day and must be gone after reading. Plain addition would not do
            // for days before 1899/12/30, whose numbers are negative: -1 + 0.5 is -0.5, which
            // belongs to day 0.
            const auto back = text.Read(text.Write(WithDay(0.5, day)));
            ASSERT_TRUE(back.has_value()) << text.Format().toStdString() << ' ' << day;
            EXPECT_EQ(*back, TDateTime(day));
        }
    }
}

TEST(DateText, EndsOfTheRangeAreTheProlepticGregorianDays)
{
    const DateText text(QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(text.Write(MinDaySerial), QStringLiteral("0001/01/01"));
    EXPECT_EQ(text.Write(MaxDaySerial), QStringLiteral("9999/12/31"));
    // Day 0 is 1899/12/30. In a negative value the fraction is still the time of day, so -1.25 is
    // 6:00 on day -1, the 29th; rounding down would wrongly give the 28th.
    EXPECT_EQ(text.Write(-1.25), QStringLiteral("1899/12/29"));
}

TEST(DateText, ReadingIsLenientButNotCareless)
{
    const DateText text(QStringLiteral("yyyy/MM/dd"));
    const TDateTime feb1 = EncodeDate(2009, 2, 1);
    // Missing leading zeros, dashes for slashes and a trailing carriage return, as left on a line
    // with Windows line ends, are all accepted.
    for (const char* good : {"2009/02/01", "2009/2/1", "2009-02-01", "2009-2-1", "2009/02/01\r"})
        EXPECT_EQ(text.Read(QString::fromUtf8(good)), std::optional<TDateTime>(feb1)) << good;
    // Refused are days and months that do not exist, year 0, two-digit years, incomplete dates and
    // extra text on either side.
    for (const char* bad : {"", "2009/02/30", "2009/13/01", "2009/02/01,x", "x2009/02/01", "09/02/01", "0000/01/01",
                            "2009/02", "abc"})
        EXPECT_FALSE(text.Read(QString::fromUtf8(bad)).has_value()) << bad;
}

// Formats of numbers are read without Qt's parser; any other goes through it.
TEST(DateText, FormatsWithTextAndNames)
{
    struct Row { const char* format; const char* text; };
    const Row rows[] = {
        {"yyyy'年'M'月'd'日'", "2009年2月1日"},
        {"d 'of' M yyyy", "1 of 2 2009"},
        {"d. M. yyyy", "1. 2. 2009"},
        {"dd/MM/yyyy", "01/02/2009"},
        {"d MMM yyyy", "1 Feb 2009"},
        {"dddd, d MMMM yyyy", "Sunday, 1 February 2009"},
    };
    for (const Row& r : rows) {
        const DateText text{QString::fromUtf8(r.format)};
        EXPECT_EQ(text.Read(QString::fromUtf8(r.text)), std::optional<TDateTime>(EncodeDate(2009, 2, 1))) << r.format;
        EXPECT_EQ(text.Read(text.Write(EncodeDate(2009, 2, 1))), std::optional<TDateTime>(EncodeDate(2009, 2, 1))) << r.format;
        // MayBeDate works on the raw UTF-8 bytes. It must say yes to whatever Write produces,
        // including formats with month names or Japanese characters.
        EXPECT_TRUE(text.MayBeDate(text.Write(EncodeDate(2009, 2, 1)).toUtf8())) << r.format;
        // A trailing space is refused in these formats, although ReadTyped below accepts spaces
        // around a date.
        EXPECT_FALSE(text.Read(QString::fromUtf8(r.text) + " ").has_value()) << r.format;
    }
}

TEST(DateText, GermanLocaleStillReadsIsoAndSlashes)
{
    const DateText text = DateText::ForLocale(QLocale(QLocale::German, QLocale::Germany));
    const TDateTime feb1 = EncodeDate(2009, 2, 1);
    // The locale's own dotted form is read with or without leading zeros, and the year-first forms
    // are read beside it.
    for (const char* good : {"01.02.2009", "1.2.2009", "2009-02-01", "2009/2/1"})
        EXPECT_EQ(text.Read(QString::fromUtf8(good)), std::optional<TDateTime>(feb1)) << good;
}

}  // namespace

namespace {

// Typed dates take every shape of the locale and the file, and dates in the
// eras, whatever the locale; an era date that cannot be says why.
TEST(DateText, TypedDatesTakeEraDates)
{
    using P = DateText::TypedProblem;
    using Result = std::variant<TDateTime, P>;
    struct Row { const char* text; Result expected; };
    // An era year is added to the year before the era began: R8 is 2018 + 8 = 2026, and S64 is
    // 1925 + 64 = 1989. The date must also lie within its era, so S64.1.7 is good but S64/1/8,
    // already in Heisei, is OutsideEra. An impossible day is told apart from text that is no date
    // at all, such as mixed separators or a missing 日. Full-width digits, letters and separators
    // count as their ordinary forms.
    const Row rows[] = {
        {"2026/12/15", TDateTime(EncodeDate(2026, 12, 15))},
        {" 2026-12-15 ", TDateTime(EncodeDate(2026, 12, 15))},
        {"令和8年12月15日", TDateTime(EncodeDate(2026, 12, 15))},
        {"R8/12/15", TDateTime(EncodeDate(2026, 12, 15))},
        {"R8.12.15", TDateTime(EncodeDate(2026, 12, 15))},
        {"H21/2/1", TDateTime(EncodeDate(2009, 2, 1))},
        {"S64.1.7", TDateTime(EncodeDate(1989, 1, 7))},
        {"令和元年5月1日", TDateTime(EncodeDate(2019, 5, 1))},
        {"平成31年4月30日", TDateTime(EncodeDate(2019, 4, 30))},
        {"H31/5/1", P::OutsideEra},
        {"S64/1/8", P::OutsideEra},
        {"R8/2/30", P::ImpossibleDate},
        {"2026/02/30", P::ImpossibleDate},
        {"2027年2月29日", P::ImpossibleDate},
        {"R8", P::NotDate},
        {"2027年4月1日", TDateTime(EncodeDate(2027, 4, 1))},
        {"2027年04月01日", TDateTime(EncodeDate(2027, 4, 1))},
        {"２０２７年４月１日", TDateTime(EncodeDate(2027, 4, 1))},
        {"２０２７／４／１", TDateTime(EncodeDate(2027, 4, 1))},
        {"2027-4-1", TDateTime(EncodeDate(2027, 4, 1))},
        {"\u30002027/4/1\u3000", TDateTime(EncodeDate(2027, 4, 1))},  // ideographic spaces
        {"令和9年4月1日", TDateTime(EncodeDate(2027, 4, 1))},
        {"R9.4.1", TDateTime(EncodeDate(2027, 4, 1))},
        {"Ｒ９．４．１", TDateTime(EncodeDate(2027, 4, 1))},
        {"明治6年1月1日", TDateTime(EncodeDate(1873, 1, 1))},
        {"明治5年12月31日", P::BeforeEraDates},
        {"2027年4月1", P::NotDate},
        {"2027年4月1日x", P::NotDate},
        {"27年4月1日", P::NotDate},
        {"2027/4-1", P::NotDate},
    };
    // Every row must give the same result in each locale, so what can be typed does not hinge on
    // the locale's own format.
    for (const QLocale& locale : {QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        const DateText text = DateText::ForLocale(locale);
        for (const Row& r : rows)
            EXPECT_EQ(text.ReadTyped(QString::fromUtf8(r.text)), r.expected) << r.text << ' ' << text.Format().toStdString();
    }
}

TEST(DateText, EraTextFallsBackToTheWesternCalendarBefore1873)
{
    const DateText western(QStringLiteral("yyyy/MM/dd"));
    // The first year of an era is written 元 and not 1.
    EXPECT_EQ(EraDateText(EncodeDate(2019, 5, 1), western), QStringLiteral("令和元年5月1日"));
    EXPECT_EQ(EraDateText(EncodeDate(1873, 1, 1), western), QStringLiteral("明治6年1月1日"));
    EXPECT_EQ(EraDateText(EncodeDate(1872, 12, 31), western), QStringLiteral("1872/12/31"));
    // WithEraDates keeps the locale's format for days the eras do not cover, which is why
    // 1872/12/31 comes out in the US order below.
    const DateText eras = DateText::ForLocale(QLocale(QLocale::English, QLocale::UnitedStates)).WithEraDates();
    EXPECT_TRUE(eras.WritesEraDates());
    EXPECT_EQ(eras.Write(EncodeDate(1989, 1, 7) + 0.5), QStringLiteral("昭和64年1月7日"));
    EXPECT_EQ(eras.Write(EncodeDate(1872, 12, 31)), QStringLiteral("12/31/1872"));
    // The first day of Heisei goes through 元年 and back. The outer parentheses are needed because
    // the macro would otherwise split its arguments at the comma inside the angle brackets.
    EXPECT_EQ(eras.ReadTyped(eras.Write(EncodeDate(1989, 1, 8))), (std::variant<TDateTime, DateText::TypedProblem>(TDateTime(EncodeDate(1989, 1, 8)))));
}

}  // namespace

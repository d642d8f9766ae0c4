/*
 * Pins down how a date value splits into a day number and a time of day, on both sides of day 0,
 * and how day numbers map to calendar dates and weekdays. The validity limits at both ends follow
 * from the same split.
 */
#include "calendar/DateValue.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DateValue, DayAndTimeOfValuesOnBothSidesOfTheEpoch)
{
    struct Row { double value; DaySerial day; double time; };
    // The day is the whole part cut toward zero and the time is the size of the fraction, so -1.25
    // is day -1 at 0.25, and -0.5 and 0.5 share day 0.
    for (const Row& r : {Row{0.0, 0, 0.0}, Row{39845.766777337965, 39845, 0.766777337965}, Row{-1.25, -1, 0.25},
                         Row{-0.5, 0, 0.5}, Row{-693593.0, -693593, 0.0}}) {
        EXPECT_EQ(DayOf(r.value), r.day) << r.value;
        EXPECT_NEAR(TimeOfDay(r.value), r.time, 1e-9) << r.value;
    }
}

TEST(DateValue, WithDayKeepsTheTimeOfDayOnEitherSide)
{
    EXPECT_DOUBLE_EQ(WithDay(100.25, 39845), 39845.25);
    // On a negative day the time is subtracted: -3 with 0.25 is -3.25, not -2.75.
    EXPECT_DOUBLE_EQ(WithDay(100.25, -3), -3.25);
    EXPECT_DOUBLE_EQ(WithDay(-7.75, 10), 10.75);
    EXPECT_EQ(DayOf(WithDay(0.99, -5)), -5);
}

TEST(DateValue, EncodeDecodeAndWeekdayOfKnownDays)
{
    struct Row { int y, m, d; DaySerial serial; int weekday; };
    // Day 0 is a Saturday, and weekdays run from 1 for Sunday to 7 for Saturday.
    for (const Row& r : {Row{1899, 12, 30, 0, 7}, Row{1899, 12, 29, -1, 6}, Row{2009, 2, 1, 39845, 1},
                         Row{2009, 2, 7, 39851, 7}, Row{1, 1, 1, MinDaySerial, 2}, Row{9999, 12, 31, MaxDaySerial, 6},
                         Row{1970, 1, 1, 25569, 5}}) {
        EXPECT_EQ(EncodeDate(r.y, r.m, r.d), r.serial);
        EXPECT_EQ(DecodeDate(r.serial), (CivilDate{r.y, r.m, r.d}));
        EXPECT_EQ(DayOfWeek(r.serial), r.weekday) << r.y << '-' << r.m << '-' << r.d;
    }
}

TEST(DateValue, ValidityOfDatesAndValues)
{
    EXPECT_TRUE(IsValidCivilDate(2008, 2, 29));
    EXPECT_FALSE(IsValidCivilDate(2009, 2, 29));
    EXPECT_FALSE(IsValidCivilDate(1900, 2, 29));
    EXPECT_FALSE(IsValidCivilDate(0, 1, 1));
    EXPECT_FALSE(IsValidCivilDate(10000, 1, 1));
    EXPECT_FALSE(IsValidCivilDate(2009, 13, 1));

    // A fraction below the first day still belongs to it; only a whole step down leaves the range.
    EXPECT_TRUE(IsValidDateValue(MinDaySerial - 0.9));
    EXPECT_FALSE(IsValidDateValue(MinDaySerial - 1.0));
    EXPECT_TRUE(IsValidDateValue(MaxDaySerial + 0.999));
    EXPECT_FALSE(IsValidDateValue(MaxDaySerial + 1.0));
    EXPECT_FALSE(IsValidDateValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsValidDateValue(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(IsValidDateValue(1e300));
}

}  // namespace

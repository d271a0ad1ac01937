#include "astronomy/sidereal_time.hpp"

#include <gtest/gtest.h>

#include "tests/support/parameters_at.hpp"

namespace zenovar {
namespace {

ObservingParameters Date(float year, float month, float day, float hour = 0.0f, float westLongitude = 0.0f) {
    return testing::ParametersAt(year, month, day, hour, westLongitude);
}

SkyState SiderealFor(const ObservingParameters& p) {
    SkyState sky;
    ComputeSiderealTime(p, sky);
    return sky;
}

// A year with a fraction is never a leap year, even inside one: 1984.5 counts as common.
TEST(LeapYear, WholeMultiplesOfFourOnly) {
    struct Case { float year; bool leap; } cases[] = {
        {1976.0f, true}, {1980.0f, true}, {2000.0f, true}, {1975.0f, false},
        {1981.0f, false}, {1986.3f, false}, {1984.5f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

TEST(DayNumber, MonthOffsetsOfCommonAndLeapYears) {
    const float common[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(SiderealFor(Date(1981.0f, month, 1.0f)).dayNumber, common[month - 1] + 1.0f);
        // The leap day enters from March on: March 1 is day 59 + 1 = 60 in 1981 and 61 in 1980.
        const float leapDay = month >= 3 ? 1.0f : 0.0f;
        EXPECT_EQ(SiderealFor(Date(1980.0f, month, 1.0f)).dayNumber, common[month - 1] + 1.0f + leapDay);
    }
}

TEST(DayNumber, EdgeCases) {
    struct Case { float year, month, day, dayNumber; } cases[] = {
        {1980, 3, 1, 61},  {1981, 3, 1, 60},    {1980, 1, 1, 1},   {1980, 2, 1, 32},
        {2000, 12, 31, 366}, {1981, 2, 30, 61}, {1986.3f, 3, 1, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(SiderealFor(Date(c.year, c.month, c.day)).dayNumber, c.dayNumber);
    }
}

// The products 4 x 30.6 + 30.6 and 9 x 30.6 + 30.6 are whole numbers; the month factor must not
// fall short of them, or April and September lose a day.
TEST(DayNumber, MonthFactorKeepsAprilAndSeptember) {
    // 90 days precede April, so April 1 is day 91; a product just under 153, cut to 152, would
    // give 90.
    EXPECT_EQ(SiderealFor(Date(1981.0f, 4.0f, 1.0f)).dayNumber, 91.0f);
    EXPECT_EQ(SiderealFor(Date(1981.0f, 9.0f, 1.0f)).dayNumber, 244.0f);
}

TEST(SiderealTime, WorkedExamples) {
    struct Case { float year, month, day, hour, west, lst; } cases[] = {
        {1980, 1, 1, 0, 0, 6.6542f},
        {1985, 1, 15, 2, 80, 4.6315f},
        {1980, 1, 1, 0, 120, 22.6542f},   // two additions of 24
        {1990, 6, 21, 12, -0.5f, 6.9614f},  // half a degree east adds an hour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour);
        const SkyState sky = SiderealFor(Date(c.year, c.month, c.day, c.hour, c.west));
        EXPECT_NEAR(sky.localSiderealTime, c.lst, 1e-4f);
        EXPECT_EQ(sky.universalTime, c.hour);
    }
}

TEST(SiderealTime, LongitudeEntersInWholeHoursRoundedDown) {
    const float base = SiderealFor(Date(1980, 1, 1, 12, 0)).localSiderealTime;
    struct Case { float west, hoursSubtracted; } cases[] = {
        {80, 5}, {359, 23}, {14.99f, 0}, {15, 1}, {-0.5f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.west);
        // Whole hours are the longitude over 15, rounded down: 80 gives 5, 14.99 gives 0 and -0.5
        // gives -1, which adds an hour. The loops then bring the expected value back into 0 to 24.
        float expected = base - c.hoursSubtracted;
        while (expected > 24.0f) expected -= 24.0f;
        while (expected < 0.0f) expected += 24.0f;
        EXPECT_NEAR(SiderealFor(Date(1980, 1, 1, 12, c.west)).localSiderealTime, expected, 1e-5f);
    }
    // 360 degrees west subtracts a whole day: the same time as Greenwich.
    EXPECT_NEAR(SiderealFor(Date(1980, 1, 1, 12, 360)).localSiderealTime, base, 1e-5f);
}

TEST(SiderealTime, HourTwentyFourRunsAtSiderealRate) {
    const float at0 = SiderealFor(Date(2000, 12, 31, 0, 0)).localSiderealTime;
    const float at24 = SiderealFor(Date(2000, 12, 31, 24, 0)).localSiderealTime;
    float gained = at24 - at0;
    // The later time may have passed 24 and been reduced, which makes the difference negative; one
    // day restores the gain of about 0.0658 h.
    if (gained < 0.0f) gained += 24.0f;
    EXPECT_NEAR(gained, 24.065832f - 24.0f, 1e-4f);
}

TEST(SiderealTime, YearRowIsTheRoundedYearHalvesUp) {
    struct Case { float year; int row; } cases[] = {
        {1975.0f, 1}, {1986.3f, 12}, {1986.5f, 13}, {2000.0f, 26}, {1974.5f, 1}, {2000.49f, 26},
    };
    // The row is the rounded year less 1974: 1986.3 gives 12, while 1986.5 rounds up to 1987 and
    // gives 13.
    for (const auto& c : cases) EXPECT_EQ(SiderealYearRow(c.year), c.row) << c.year;
}

// Years the dialogue accepts but that round to 1974 or 2001 have no row of their own; they take
// the nearest one instead of reading outside the table.
TEST(SiderealTime, YearsRoundingOutsideTheTableTakeTheNearestRow) {
    struct Case { float year; int row; } cases[] = {
        {1974.01f, 1}, {1974.49f, 1}, {2000.5f, 26}, {2000.99f, 26},
    };
    for (const auto& c : cases) EXPECT_EQ(SiderealYearRow(c.year), c.row) << c.year;
    // January days count the same in these years as in the row's own year.
    EXPECT_EQ(SiderealFor(Date(1974.3f, 1, 5, 7, 30)).localSiderealTime,
              SiderealFor(Date(1975.0f, 1, 5, 7, 30)).localSiderealTime);
    // 2000.7 is a common year and 2000 a leap year, so the two can be compared in January, before
    // the leap day matters.
    EXPECT_EQ(SiderealFor(Date(2000.7f, 1, 5, 7, 30)).localSiderealTime,
              SiderealFor(Date(2000.0f, 1, 5, 7, 30)).localSiderealTime);
}

TEST(SiderealTime, StaysWithinADayAtTheEndsOfTheAcceptedRanges) {
    for (const float year : {1974.01f, 1987.0f, 2000.99f})
        for (const float month : {0.01f, 1.0f, 12.99f})
            for (const float day : {0.01f, 31.99f})
                for (const float hour : {-0.99f, 0.0f, 24.99f})
                    for (const float west : {-0.99f, 0.0f, 360.99f}) {
                        const float lst = SiderealFor(Date(year, month, day, hour, west)).localSiderealTime;
                        // Both ends are closed, since a value of exactly 24 is not reduced.
                        EXPECT_GE(lst, 0.0f);
                        EXPECT_LE(lst, 24.0f);
                    }
}

TEST(DaysSinceEpoch, JanuaryFirstAtMidnight) {
    struct Case { float year, days; } cases[] = {
        {1975, 1}, {1976, 366}, {1977, 732}, {1980, 1827}, {1981, 2193}, {2000, 9132},
    };
    for (const auto& c : cases) {
        const ObservingParameters p = Date(c.year, 1, 1);
        SkyState sky = SiderealFor(p);
        // Needs the state already filled for the same date. For 1980 January 1 the count is 5 x
        // 365 + 1 leap day + day number 1 = 1827; the leap day of 1980 itself comes in later,
        // through the day number.
        ComputeDaysSinceEpoch(p, sky);
        EXPECT_EQ(sky.daysSinceEpoch, c.days) << c.year;
    }
}

TEST(DaysSinceEpoch, FractionalYearAndHour) {
    // 1986.3 counts 11 whole years: 4015 days and the leap days of 1976, 1980 and 1984.
    ObservingParameters p = Date(1986.3f, 1, 1, 12);
    SkyState sky = SiderealFor(p);
    ComputeDaysSinceEpoch(p, sky);
    EXPECT_EQ(sky.daysSinceEpoch, 365.0f * 11 + 3 + 1 + 0.5f);
    // 1980 July 27, 0 h: the date of the planets' worked example.
    p = Date(1980, 7, 27);
    // The state is built anew after the date changes, or the day number would still be that of
    // January 1. Here 5 x 365 + 1 + 209 = 2035.
    sky = SiderealFor(p);
    ComputeDaysSinceEpoch(p, sky);
    EXPECT_EQ(sky.daysSinceEpoch, 2035.0f);
}

}  // namespace
}  // namespace zenovar

#include "real_sky/real_instant.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace zenovar {
namespace {

struct InstantCase {
    int year, month, day;
    double hour;
    bool accepted;
    double julianDay;  // of the instant, UT, where accepted
};

// Julian dates from the calendar by hand: J2000's noon is JD 2451545.0; 1800 January 1 is
// 73048 days before 2000 January 1 (200 years of 365 days and 48 leap days, 1800 and 1900 not
// leap), so 0 h is 2451544.5 - 73048 = 2378496.5; 2201 January 1 0 h is 73414 days after 2000
// January 1 (201 years of 365 days, 73365, and 49 leap days: 2000 leap, 2100 and 2200 not),
// 2524958.5.
TEST(RealInstant, TheRangeAndTheCalendar) {
    const InstantCase cases[] = {
        {1800, 1, 1, 0.0, true, 2378496.5},
        {2200, 12, 31, 24.0, true, 2524958.5},
        {2000, 1, 1, 12.0, true, 2451545.0},
        {1799, 12, 31, 23.9, false, 0.0},
        {2201, 1, 1, 0.0, false, 0.0},
        {2200, 12, 31, 24.01, false, 0.0},
        {1985, 3, 1, -0.01, false, 0.0},
        {1900, 2, 29, 12.0, false, 0.0},   // 1900 is no leap year in the Gregorian calendar
        {2000, 2, 29, 12.0, true, 2451604.0},
        {2100, 2, 29, 0.0, false, 0.0},
        {1985, 4, 31, 0.0, false, 0.0},
        {1985, 13, 1, 0.0, false, 0.0},
        {1985, 0, 1, 0.0, false, 0.0},
        {1985, 1, 0, 0.0, false, 0.0},
    };
    for (const InstantCase& c : cases) {
        const auto instant = RealInstantAt(c.year, c.month, c.day, c.hour);
        ASSERT_EQ(instant.has_value(), c.accepted) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
        if (instant) {
            EXPECT_DOUBLE_EQ(instant->julianDayUt + instant->dayFractionUt, c.julianDay) << c.year;
        }
    }
}

TEST(RealInstant, TerrestrialTimeAddsDeltaT) {
    const auto instant = RealInstantAt(2000, 1, 1, 12.0, 64.184);
    ASSERT_TRUE(instant);
    double day = 0.0, fraction = 0.0;
    TerrestrialTime(*instant, day, fraction);
    EXPECT_NEAR((day - 2451545.0 + fraction) * 86400.0, 64.184, 1e-6);
}

// Frames of a night: 2200 December 31 at 23:30 and 30 minutes later is the range's last
// instant, shown as that day at 24 h; a minute later is outside. 1999 December 31 at 23:00
// and 90 minutes on is 2000 January 1 at 0:30.
TEST(RealInstant, StepsAndTheirCalendar) {
    const auto late = RealInstantAt(2200, 12, 31, 23.5);
    ASSERT_TRUE(late);
    const auto last = RealInstantAfter(*late, 30.0 / 1440.0);
    ASSERT_TRUE(last);
    int year = 0, month = 0, day = 0;
    double hour = 0.0;
    CalendarOf(*last, year, month, day, hour);
    EXPECT_EQ(year * 10000 + month * 100 + day, 22001231);
    EXPECT_NEAR(hour, 24.0, 1e-9);
    EXPECT_FALSE(RealInstantAfter(*late, 31.0 / 1440.0));
    EXPECT_FALSE(RealInstantAfter(*RealInstantAt(1800, 1, 1, 0.5), -1.0 / 24.0));
    // A step that is not a number leads to no instant at all.
    EXPECT_FALSE(RealInstantAfter(*late, std::numeric_limits<double>::quiet_NaN()));

    const auto evening = RealInstantAt(1999, 12, 31, 23.0);
    ASSERT_TRUE(evening);
    const auto after = RealInstantAfter(*evening, 90.0 / 1440.0);
    ASSERT_TRUE(after);
    CalendarOf(*after, year, month, day, hour);
    EXPECT_EQ(year * 10000 + month * 100 + day, 20000101);
    EXPECT_NEAR(hour, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(after->deltaTSeconds, 64.184);  // 32.184 s + 32 leap seconds from 1999
}

}  // namespace
}  // namespace zenovar

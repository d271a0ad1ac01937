#include "astronomy/calendar.hpp"

#include "astronomy/sidereal_time.hpp"

#include <gtest/gtest.h>

namespace zenovar {
namespace {

TEST(GregorianLeapYear, EveryFourthYearButThreeCenturyYearsInFour) {
    struct Case { int year; bool leap; } cases[] = {
        {1975, false}, {1976, true}, {1996, true}, {1999, false}, {2000, true},
        {1800, false}, {1900, false}, {2100, false}, {2200, false}, {1600, true}, {2400, true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsGregorianLeapYear(c.year), c.leap) << c.year;
}

// The method's own rule (every fourth year, 2000 among them) and the calendar's agree on every
// year the method covers, so a count of days on the calendar (a night's frames) and the
// method's day numbers never part.
TEST(GregorianLeapYear, AgreesWithTheMethodsRuleOnEveryYearOfTheMethod) {
    for (int year = MethodFirstYear; year <= MethodLastYear; ++year)
        EXPECT_EQ(IsGregorianLeapYear(year), IsLeapYear(static_cast<float>(year))) << year;
    EXPECT_EQ(MethodFirstYear, 1975);
    EXPECT_EQ(MethodLastYear, 2000);
}

TEST(MonthLength, ThirtyDaysHathSeptemberAndFebruaryByTheLeapYear) {
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(MonthLength(1985, month), common[month - 1]) << month;
        EXPECT_EQ(MonthLength(1984, month), common[month - 1] + (month == 2 ? 1 : 0)) << month;
    }
    EXPECT_EQ(MonthLength(1900, 2), 28);
    EXPECT_EQ(MonthLength(2000, 2), 29);
    EXPECT_EQ(YearLength(1900), 365);
    EXPECT_EQ(YearLength(2000), 366);
    EXPECT_EQ(YearLength(1985), 365);
}

TEST(IsCalendarDate, OnlyDaysWithinTheirMonths) {
    EXPECT_TRUE(IsCalendarDate({2000, 2, 29}));
    EXPECT_FALSE(IsCalendarDate({1900, 2, 29}));
    EXPECT_FALSE(IsCalendarDate({1985, 4, 31}));
    EXPECT_TRUE(IsCalendarDate({1985, 12, 31}));
    EXPECT_FALSE(IsCalendarDate({1985, 13, 1}));
    EXPECT_FALSE(IsCalendarDate({1985, 0, 1}));
    EXPECT_FALSE(IsCalendarDate({1985, 1, 0}));
}

// The published Julian Day numbers at 0 h UT of each date, less 2442413.5 (1975 January 1):
// a count of days made by other means than the one tested.
TEST(DayIndex, CountsTheDaysOfTheJulianDayNumbers) {
    struct Case { CalendarDate date; double julianDay; } cases[] = {
        {{1975, 1, 1}, 2442413.5},  {{1974, 12, 31}, 2442412.5}, {{1980, 2, 29}, 2444298.5},
        {{1980, 3, 1}, 2444299.5},  {{2000, 1, 1}, 2451544.5},   {{2000, 2, 29}, 2451603.5},
        {{2000, 12, 31}, 2451909.5}, {{2001, 1, 1}, 2451910.5},  {{1800, 1, 1}, 2378496.5},
        {{1900, 1, 1}, 2415020.5},  {{1900, 3, 1}, 2415079.5},   {{2100, 3, 1}, 2488128.5},
        {{2200, 12, 31}, 2524957.5}, {{1, 1, 1}, 1721425.5},
    };
    for (const auto& c : cases) {
        const CalendarDate& d = c.date;
        SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day);
        const long expected = static_cast<long>(c.julianDay - 2442413.5);
        EXPECT_EQ(DayIndex(d), expected);
        const CalendarDate back = DateOfIndex(expected);
        EXPECT_EQ(back.year, d.year);
        EXPECT_EQ(back.month, d.month);
        EXPECT_EQ(back.day, d.day);
    }
}

// Day after day from 1800 to 2200 the index counts on by one and its date is the next day:
// the last day of a month is followed by the first of the next, and each month has the length
// of the table (February's from the leap rule tested above).
TEST(DateOfIndex, StepsThroughEveryDayFrom1800To2200) {
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    CalendarDate expected{1800, 1, 1};
    const long first = DayIndex(expected);
    for (long index = first; expected.year <= 2200; ++index) {
        const CalendarDate date = DateOfIndex(index);
        ASSERT_EQ(date.year, expected.year) << index;
        ASSERT_EQ(date.month, expected.month) << index;
        ASSERT_EQ(date.day, expected.day) << index;
        ASSERT_EQ(DayIndex(date), index);
        const bool leap = expected.year % 4 == 0 && (expected.year % 100 != 0 || expected.year % 400 == 0);
        const int length = expected.month == 2 && leap ? 29 : common[expected.month - 1];
        if (++expected.day > length) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

}  // namespace
}  // namespace zenovar

#include "real_sky/delta_t.hpp"

#include <gtest/gtest.h>

#include <erfa.h>

namespace zenovar {
namespace {

double JulianDay(int year, int month, int day) {
    double base = 0.0, day0 = 0.0;
    eraCal2jd(year, month, day, &base, &day0);
    return base + day0;
}

// TT - UT measured in the past, as Espenak and Meeus (2006) tabulate it beside their
// polynomials (their table 2.2, from Morrison and Stephenson and the IERS), to their 0.1 s; the
// polynomials fit them within a few tenths of a second.
TEST(DeltaTPolynomial, FollowsTheMeasuredValues) {
    struct Case { double year; double seconds; };
    const Case cases[] = {{1800.0, 13.7}, {1850.0, 7.1}, {1900.0, -2.7}, {1950.0, 29.1}, {1960.0, 33.2}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaTPolynomialSeconds(c.year), c.seconds, 0.5) << c.year;
    }
}

// The long-term parabola beyond 2150, -20 + 32 u^2 with u = (y - 1820) / 100, worked by hand:
// 2200: u = 3.8, 32 * 14.44 - 20 = 442.08 s; 2175.5: u = 3.555, 32 * 12.638025 - 20 = 384.4168 s.
// At 2150 the 2050-2150 branch's last term vanishes: both give 32 * 3.3^2 - 20 = 328.48 s.
TEST(DeltaTPolynomial, LongTermParabolaAndItsJoin) {
    EXPECT_NEAR(DeltaTPolynomialSeconds(2200.0), 442.08, 1e-9);
    EXPECT_NEAR(DeltaTPolynomialSeconds(2175.5), 384.4168, 1e-9);
    EXPECT_NEAR(DeltaTPolynomialSeconds(2149.999999), 328.48, 1e-4);
    EXPECT_NEAR(DeltaTPolynomialSeconds(2150.0), 328.48, 1e-9);
}

// Each branch meets the next within a fraction of a second (the authors' own joins), so the
// sky never jumps at a branch's year.
TEST(DeltaTPolynomial, BranchesJoin) {
    for (double year : {1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0}) {
        EXPECT_NEAR(DeltaTPolynomialSeconds(year - 1e-6), DeltaTPolynomialSeconds(year), 0.6) << year;
    }
}

// From 1972, 32.184 s + TAI - UTC, the leap seconds as IERS Bulletin C announced them: 10 s
// from 1972 January 1, 32 s from 1999 January 1, 37 s from 2017 January 1.
TEST(DeltaT, LeapSecondsFrom1972) {
    struct Case { int year, month, day; double seconds; };
    const Case cases[] = {{1972, 1, 1, 42.184}, {1999, 1, 1, 64.184}, {2005, 12, 31, 64.184},
                          {2006, 1, 1, 65.184}, {2017, 1, 1, 69.184}, {2024, 4, 8, 69.184}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(DeltaTSeconds(JulianDay(c.year, c.month, c.day), 0.5), c.seconds) << c.year;
    }
}

// Before 1972 and in years the leap-second table does not vouch for, the polynomials; the
// decimal year runs on through the year: 1900 July 2 12h is 1900.5 (day 182.5 of 365),
// where the 1900-1920 polynomial gives -2.79 + 0.7470595 - 0.014973475 + 0.000774575 -
// 0.0000123125 = -2.0571517125 s.
TEST(DeltaT, PolynomialsOutsideTheLeapSeconds) {
    EXPECT_NEAR(DeltaTSeconds(JulianDay(1900, 7, 2), 0.5), -2.0571517125, 1e-9);
    EXPECT_NEAR(DeltaTSeconds(JulianDay(2200, 1, 1), 0.0), DeltaTPolynomialSeconds(2200.0), 1e-9);
    EXPECT_NEAR(DeltaTSeconds(JulianDay(1971, 12, 31), 0.0), DeltaTPolynomialSeconds(1971.0 + 364.0 / 365.0),
                1e-9);
}

}  // namespace
}  // namespace zenovar

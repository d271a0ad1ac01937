// Published worked values: J. Meeus, Astronomical Algorithms (2nd ed., 1998). His are
// geocentric places; seen from the point straight under the body (where the observer's
// direction to it is the Earth centre's) the topocentric place is the same, to the
// difference between the geodetic and the geocentric latitude (a few thousandths of a degree
// for the Moon, nothing for the Sun).
#include <gtest/gtest.h>

#include <cmath>

#include "real_sky/real_instant.hpp"
#include "real_sky/real_sky.hpp"

namespace zenovar {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Greenwich mean sidereal time in degrees at a UT Julian date (Meeus eq. 12.4), to find the
// longitude the body stands over without the code under test.
double GreenwichMeanSiderealDegrees(double julianDate) {
    const double t = (julianDate - 2451545.0) / 36525.0;
    const double degrees =
        280.46061837 + 360.98564736629 * (julianDate - 2451545.0) + 0.000387933 * t * t - t * t * t / 38710000.0;
    return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

struct AlmanacCase {
    const char* body;
    int entry;
    int year, month, day;  // 0 h TT
    double deltaT;         // TT - UT taken for the date, seconds
    double rightAscension; // degrees, apparent, geocentric
    double declination;
    double tolerance;      // degrees
};

TEST(RealSkyAgainstTheAlmanac, MeeusWorkedExamples) {
    const AlmanacCase cases[] = {
        // Example 25.a: the Sun, 1992 October 13.0 TD: 13h 13m 31.4s, -7 deg 47' 06".
        {"Sun", 9, 1992, 10, 13, 59.0, (13.0 + 13.0 / 60.0 + 31.4 / 3600.0) * 15.0, -(7.0 + 47.0 / 60.0 + 6.0 / 3600.0),
         0.003},
        // Example 47.a: the Moon, 1992 April 12.0 TD: 134.688470 deg, 13.768368 deg.
        {"Moon", 10, 1992, 4, 12, 59.0, 134.688470, 13.768368, 0.01},
    };
    for (const AlmanacCase& c : cases) {
        const double utHours = 24.0 - c.deltaT / 3600.0;
        const auto instant = RealInstantAt(c.year, c.month, c.day - 1, utHours, c.deltaT);
        ASSERT_TRUE(instant);
        const double julianDate = instant->julianDayUt + instant->dayFractionUt;
        // The body on the local meridian: west longitude = Greenwich sidereal time - its RA.
        double west = GreenwichMeanSiderealDegrees(julianDate) - c.rightAscension;
        west = std::fmod(west + 360.0, 360.0);
        const RealSky sky = ComputeRealSky(*instant, RealPlace{west, c.declination});
        const RealPosition& seen = sky.bodies[c.entry].position;
        EXPECT_NEAR(seen.rightAscension * 15.0 * std::cos(c.declination * Pi / 180.0),
                    c.rightAscension * std::cos(c.declination * Pi / 180.0), c.tolerance)
            << c.body;
        EXPECT_NEAR(seen.declination, c.declination, c.tolerance) << c.body;
        // Overhead: within the angle between the vertical and the line to the Earth's centre.
        EXPECT_GT(seen.airlessAltitude, 89.7) << c.body;
    }
}

// The Moon's lit fraction at the phases the almanacs give (USNO's phases of the Moon, 2024):
// new Moon 2024 April 8, 18:21 UT (the total eclipse), full Moon April 23, 23:49 UT, first
// quarter April 15, 19:13 UT. Seen from Greenwich; the topocentric fraction differs from the
// geocentric by well under a hundredth.
TEST(RealSkyAgainstTheAlmanac, TheMoonsPhases) {
    struct Phase { int day; double hour; double lit; double tolerance; };
    const Phase phases[] = {{8, 18.35, 0.0, 0.002}, {23, 23.8167, 1.0, 0.002}, {15, 19.2167, 0.5, 0.02}};
    for (const Phase& phase : phases) {
        const auto instant = RealInstantAt(2024, 4, phase.day, phase.hour);
        ASSERT_TRUE(instant);
        const RealSky sky = ComputeRealSky(*instant, RealPlace{0.0, 51.48});
        EXPECT_NEAR(sky.moonIlluminated, phase.lit, phase.tolerance) << "April " << phase.day;
    }
}

}  // namespace
}  // namespace zenovar

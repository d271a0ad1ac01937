#include "astronomy/coordinates.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zenovar {
namespace {

CurrentObject Equatorial(float longitude, float latitude) {
    CurrentObject object;
    EclipticToEquatorial(longitude, latitude, object);
    return object;
}

TEST(EclipticToEquatorial, WorkedExamples) {
    struct Case { float longitude, latitude, rightAscension, declination; } cases[] = {
        {0, 0, 0, 0},
        {45, 0, 2.8359f, 16.3298f},
        {135, 0, 9.1641f, 16.3298f},
        {180, 0, 12, 0},
        {225, 0, 14.8359f, -16.3298f},
        {315, 0, 21.1641f, -16.3298f},
        {1, 5, -0.0717f, 4.9843f},  // not wrapped
        {359, -5, 24.0717f, -4.9843f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.longitude << " " << c.latitude);
        const CurrentObject o = Equatorial(c.longitude, c.latitude);
        EXPECT_NEAR(o.rightAscension, c.rightAscension, 1e-4f);
        EXPECT_NEAR(o.declination, c.declination, 1e-4f);
    }
}

TEST(EclipticToEquatorial, SetsOnlyTheEquatorialFields) {
    CurrentObject o;
    o.markClass = 7;
    o.hourAngle = 1;
    o.altitude = 2;
    o.azimuth = 3;
    EclipticToEquatorial(45, 0, o);
    EXPECT_EQ(o.markClass, 7);
    EXPECT_EQ(o.hourAngle, 1);
    EXPECT_EQ(o.altitude, 2);
    EXPECT_EQ(o.azimuth, 3);
}

// 90 / 57.29578 rounds below the quarter turn while the quadrant floor already says quadrant 2:
// taken literally the tangent and the quadrant disagree and the Sun at the solstice lands at
// 18 h. Every float near 90 and 270 must give 6 h and 18 h.
TEST(EclipticToEquatorial, SolsticesGiveSixAndEighteenHours) {
    EXPECT_NEAR(Equatorial(90.0f, 0.0f).rightAscension, 6.0f, 1e-5f);
    EXPECT_NEAR(Equatorial(270.0f, 0.0f).rightAscension, 18.0f, 1e-5f);
    EXPECT_NEAR(Equatorial(90.0f, 0.0f).declination, 23.43f, 1e-4f);
    EXPECT_NEAR(Equatorial(270.0f, 0.0f).declination, -23.43f, 1e-4f);
    for (const float centre : {90.0f, 270.0f}) {
        float below = centre, above = centre;
        for (int step = 0; step < 2000; ++step) {
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, 400.0f);
            for (const float longitude : {below, above}) {
                SCOPED_TRACE(longitude);
                // Near the solstices the right ascension moves 1/cos(obliquity) = 1.09 times as
                // fast as the longitude.
                const float allowed = std::fabs(longitude - centre) * 1.1f / 15.0f + 1e-5f;
                ASSERT_NEAR(Equatorial(longitude, 0.0f).rightAscension, centre / 15.0f, allowed);
                // The bodies' latitudes stay within 20 degrees of the ecliptic.
                if (step < 50) {
                    ASSERT_NEAR(Equatorial(longitude, 17.0f).rightAscension, centre / 15.0f, 1e-3f);
                    ASSERT_NEAR(Equatorial(longitude, -5.0f).rightAscension, centre / 15.0f, 1e-3f);
                }
            }
        }
    }
}

// Latitude 90 - obliquity at longitude 90 is the celestial pole, where the declination's arcsine
// form divides by zero once its sine rounds to 1.
TEST(EclipticToEquatorial, CelestialPoleIsNinetyDegrees) {
    for (const float latitude : {66.57f, 66.5699997f}) {
        const CurrentObject o = Equatorial(90.0f, latitude);
        EXPECT_EQ(o.declination, 90.0f);
        EXPECT_TRUE(std::isfinite(o.rightAscension));
    }
    const CurrentObject south = Equatorial(270.0f, -66.57f);
    EXPECT_EQ(south.declination, -90.0f);
    EXPECT_TRUE(std::isfinite(south.rightAscension));
}

// Along the ecliptic the right ascension grows with the longitude and never strays more than
// the obliquity's 2.5 degrees (0.17 h) from it: the quarter-turn rule changes nothing else.
TEST(EclipticToEquatorial, RightAscensionFollowsTheLongitudeAllRound) {
    float previous = -1.0f;
    for (int i = 0; i < 360000; ++i) {
        const float longitude = static_cast<float>(i) * 0.001f;
        const float ra = Equatorial(longitude, 0.0f).rightAscension;
        ASSERT_GE(ra, previous - 1e-5f) << longitude;
        ASSERT_NEAR(ra, longitude / 15.0f, 0.17f) << longitude;
        previous = ra;
    }
}

TEST(HourAngle, SubtractsAndRaisesOnce) {
    struct Case { float lst, ra, hourAngle; } cases[] = {
        {5, 6.5f, 22.5f}, {23, 1, 22}, {10, 4, 6}, {12, 12, 0},
        {0, 30, -6},  // a right ascension beyond a day is raised once only
        {3, 24.0717f, 2.9283f},
    };
    for (const auto& c : cases) {
        CurrentObject o;
        o.rightAscension = c.ra;
        ComputeHourAngle(o, c.lst);
        EXPECT_NEAR(o.hourAngle, c.hourAngle, 1e-4f) << c.lst << " " << c.ra;
    }
}

struct Horizontal { float declination, latitude, hourAngle, altitude, azimuth; };

CurrentObject Place(float declination, float latitude, float hourAngle) {
    CurrentObject o;
    o.declination = declination;
    o.hourAngle = hourAngle;
    ComputeAltitude(o, TermsOfLatitude(latitude));
    ComputeAzimuth(o, TermsOfLatitude(latitude));
    return o;
}

TEST(HorizontalCoordinates, WorkedExamples) {
    const Horizontal cases[] = {
        {0, 40, 6, 0, 270.0002f},
        {20, 40, 21, 46.79f, 103.95f},
        {20, 40, 3, 46.79f, 256.05f},
        {60, 40, 12, 10, 0.18f},  // lower culmination: 12 h is not west, and F = 1 is guarded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.declination << " " << c.latitude << " " << c.hourAngle);
        const CurrentObject o = Place(c.declination, c.latitude, c.hourAngle);
        EXPECT_NEAR(o.altitude, c.altitude, 1e-2f);
        EXPECT_NEAR(o.azimuth, c.azimuth, c.azimuth == 270.0002f ? 1e-4f : 1e-2f);
    }
}

TEST(HorizontalCoordinates, GuardOfTheSquareRootOnTheMeridian) {
    EXPECT_NEAR(AzimuthFromDirectionCosine(1.0f, 0.0f), 0.18f, 1e-2f);
    EXPECT_NEAR(AzimuthFromDirectionCosine(-1.0f, 0.0f), 179.82f, 1e-2f);
    // Slightly beyond +-1 by rounding: |1 - F^2| is used instead.
    const float beyond = std::nextafter(1.0f, 2.0f);
    EXPECT_TRUE(std::isfinite(AzimuthFromDirectionCosine(beyond, 0.0f)));
    EXPECT_NEAR(AzimuthFromDirectionCosine(beyond, 0.0f), 0.0f, 0.1f);
    EXPECT_NEAR(AzimuthFromDirectionCosine(-beyond, 0.0f), 180.0f, 0.1f);
}

TEST(HorizontalCoordinates, HourAnglesZeroAndTwelveAreEast) {
    for (const float hourAngle : {0.0f, 12.0f}) {
        for (const float f : {-0.5f, 0.0f, 0.5f}) {
            const float azimuth = AzimuthFromDirectionCosine(f, hourAngle);
            EXPECT_GE(azimuth, 0.0f);
            EXPECT_LE(azimuth, 180.0f);
        }
    }
    EXPECT_GT(AzimuthFromDirectionCosine(0.5f, 0.001f), 180.0f);
    EXPECT_GT(AzimuthFromDirectionCosine(0.5f, 11.999f), 180.0f);
}

// The altitude's last multiply is in double precision with 57.29577951. An object at upper
// culmination 30 degrees from the zenith stands at exactly 60 degrees; the multiply in single
// precision with 57.29578 would give 60.0000038.
TEST(HorizontalCoordinates, AltitudeConversionIsDoubleWithItsOwnConstant) {
    EXPECT_EQ(Place(-80, -50, 0).altitude, 60.0f);
    EXPECT_EQ(Place(-50, -80, 0).altitude, 60.0f);
}

// Declination equal to latitude on the meridian is the zenith; the arcsine form would divide
// by zero where the sine of the altitude rounds to 1.
TEST(HorizontalCoordinates, ZenithAndNadirAreNinetyDegrees) {
    struct Case { float declination, latitude, hourAngle, altitude; } cases[] = {
        {90, 90, 0, 90}, {-90, 90, 0, -90}, {-90, -90, 5, 90}, {30, 30, 0, 90}, {45, 45, 0, 90},
        {-30, 30, 12, -90}, {-60, 60, 12, -90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.declination << " " << c.latitude << " " << c.hourAngle);
        const CurrentObject o = Place(c.declination, c.latitude, c.hourAngle);
        EXPECT_EQ(o.altitude, c.altitude);
        EXPECT_TRUE(std::isfinite(o.azimuth));
        EXPECT_GE(o.azimuth, 0.0f);
        EXPECT_LT(o.azimuth, 360.0f);
    }
}

// At a pole every direction is one way: south at the north pole, north at the south pole. The
// azimuth there is the limit of the cosine form as the pole is approached, 180 degrees plus the
// hour angle at the north pole and 360 less it at the south pole.
TEST(HorizontalCoordinates, AzimuthAtThePoles) {
    struct Case { float latitude, declination, hourAngle, azimuth; } cases[] = {
        {90, 30, 3, 225},  {90, 30, 21, 135}, {90, -10, 6, 270}, {90, 45, 18, 90},
        {-90, 30, 3, 315}, {-90, 30, 21, 45}, {-90, -60, 6, 270}, {-90, 10, 18, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.declination << " " << c.hourAngle);
        EXPECT_NEAR(Place(c.declination, c.latitude, c.hourAngle).azimuth, c.azimuth, 1e-3f);
        // Just off the pole the ordinary formula agrees.
        const float near = c.latitude > 0 ? 89.9f : -89.9f;
        EXPECT_NEAR(Place(c.declination, near, c.hourAngle).azimuth, c.azimuth, 0.2f);
    }
}

// Object files may carry any float below 1.7e38 as right ascension or declination.
TEST(HorizontalCoordinates, FiniteForEveryObjectFileValue) {
    const float values[] = {0.0f, -0.0f, 1e-40f, 1.0f, -1.0f, 23.99f, 90.0f, -90.0f, 91.0f, 360.0f,
                            1e6f, -1e6f, 1e20f, -1e20f, 2.3e37f, 1e38f, -1e38f, 1.7e38f, -1.7e38f};
    const float latitudes[] = {-90.99f, -90.0f, -45.0f, 0.0f, 40.0f, 89.99f, 90.0f, 90.99f};
    for (const float ra : values)
        for (const float dec : values)
            for (const float latitude : latitudes)
                for (const float lst : {0.0f, 12.5f, 24.0f}) {
                    CurrentObject o;
                    o.rightAscension = ra;
                    o.declination = dec;
                    ComputeHourAngle(o, lst);
                    ComputeAltitude(o, TermsOfLatitude(latitude));
                    ComputeAzimuth(o, TermsOfLatitude(latitude));
                    ASSERT_TRUE(std::isfinite(o.hourAngle)) << ra << " " << dec << " " << latitude;
                    ASSERT_TRUE(std::isfinite(o.altitude)) << ra << " " << dec << " " << latitude;
                    ASSERT_TRUE(std::isfinite(o.azimuth)) << ra << " " << dec << " " << latitude;
                    ASSERT_LE(std::fabs(o.altitude), 90.0f);
                }
}

}  // namespace
}  // namespace zenovar

/*
 * Checks the planets' places from the orbit to the sky: heliocentric position, projection onto the
 * ecliptic, geocentric position and right ascension with declination. A SkyState carries the day
 * count and the Earth's place, which has to be computed before any geocentric result. The inner
 * and outer planet routines fill their slots of a BodyTable and reuse one object for each placing.
 * Other tests cover the choice between two candidates half a turn apart and the alignments where
 * the latitude formula has no value of its own.
 */
#include "astronomy/planets.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astronomy/coordinates.hpp"

namespace zenovar {
namespace {

// The day count must be set before ComputeEarth, which derives the Earth's longitude and radius
// from it.
SkyState SkyAtDay(float days) {
    SkyState sky;
    sky.daysSinceEpoch = days;
    ComputeEarth(sky);
    return sky;
}

TEST(Planets, EarthOn1980July27) {
    const SkyState sky = SkyAtDay(2035.0f);
    EXPECT_NEAR(sky.earthLongitude, 304.4642f, 1e-4f);
    EXPECT_NEAR(sky.earthRadius, 1.01547f, 1e-5f);
}

struct PlanetRow {
    // Index into both ElementTable and the body slots. Row 3, the Earth's, has no entry in the
    // table below, as it has no geocentric place.
    int row;
    float longitude, latitude, rightAscension, declination;
};

// 1980 July 27, 0 h UT.
const PlanetRow Table1980July27[] = {
    {1, 105.9665f, -2.9130f, 7.1302f, 19.5826f},  {2, 82.8578f, -4.8636f, 5.4999f, 18.3807f},
    {4, 189.3602f, 0.1162f, 12.5764f, -3.6011f},  {5, 160.6881f, 1.0477f, 10.8384f, 8.5258f},
    {6, 173.8424f, 2.1170f, 11.6791f, 4.3884f},   {7, 231.3491f, 0.2633f, 15.2664f, -17.8373f},
    {8, 260.1544f, 1.3918f, 17.2933f, -21.6767f}, {9, 201.9496f, 16.9932f, 13.7734f, 7.2397f},
};

TEST(Planets, GeocentricPlacesOn1980July27) {
    const SkyState sky = SkyAtDay(2035.0f);
    for (const auto& c : Table1980July27) {
        SCOPED_TRACE(c.row);
        const GeocentricPosition g = ComputeGeocentric(c.row, sky);
        EXPECT_NEAR(g.longitude, c.longitude, 1e-4f);
        EXPECT_NEAR(g.latitude, c.latitude, 1e-4f);
    }
}

TEST(Planets, BodyTableSlotsAndPlacingsOn1980July27) {
    const SkyState sky = SkyAtDay(2035.0f);
    BodyTable bodies;
    bodies.slots[EarthSlot].rightAscension = 99.0f;  // must survive untouched
    bodies.slots[EarthSlot].declination = -99.0f;
    CurrentObject object;
    std::vector<CurrentObject> placed;
    // Both routines work on the same object, so each placing is copied at once; a stored reference
    // would show the last planet eight times.
    const PlaceOperation record = [&placed](CurrentObject& o) { placed.push_back(o); };
    ComputeInnerPlanets(sky, bodies, object, record);
    ComputeOuterPlanets(sky, bodies, object, record);

    ASSERT_EQ(placed.size(), 8u);
    for (size_t i = 0; i < placed.size(); ++i) {
        // Pairing by position also checks the order of placing: rows 1 and 2 from the inner
        // planets, then 4 to 9 from the outer ones.
        const PlanetRow& c = Table1980July27[i];
        SCOPED_TRACE(c.row);
        EXPECT_NEAR(bodies.slots[c.row].rightAscension, c.rightAscension, 1e-4f);
        EXPECT_NEAR(bodies.slots[c.row].declination, c.declination, 1e-4f);
        EXPECT_EQ(placed[i].rightAscension, bodies.slots[c.row].rightAscension);
        EXPECT_EQ(placed[i].declination, bodies.slots[c.row].declination);
        EXPECT_EQ(placed[i].markClass, ElementTable[c.row].markClass);
    }
    EXPECT_EQ(bodies.slots[EarthSlot].rightAscension, 99.0f);
    EXPECT_EQ(bodies.slots[EarthSlot].declination, -99.0f);
}

TEST(Planets, MarkClassesOfTheRows) {
    // Entry 0 only fills the unused index, while the 0 at index 3 is checked: the Earth's row has
    // no mark class of its own.
    const float classes[] = {0, 11, 12, 0, 14, 15, 16, 17, 18, 19};
    for (int row = 1; row <= 9; ++row) EXPECT_EQ(ElementTable[row].markClass, classes[row]) << row;
}

// Jupiter on 1990 January 1 lies just before its node: b is negative, the second candidate is
// the nearer one, and the projected longitude ends above 360.
TEST(Planets, JupiterBeforeItsNodeIn1990) {
    // Day 5480 is 1990 January 1: 15 x 365 + 4 leap days + 1.
    const SkyState sky = SkyAtDay(5480.0f);
    const HeliocentricPosition h = ComputeHeliocentric(5, sky);
    EXPECT_NEAR(h.heliocentricLongitude, 95.9465f, 1e-4f);
    EXPECT_NEAR(h.heliocentricLongitude - ElementTable[5].ascendingNode, -4.25f, 5e-3f);
    const EclipticProjection p = ProjectToEcliptic(5, h.heliocentricLongitude, h.radiusVector);
    // Measured from the node the reference is -4.25, so the candidate 355.75 is the nearer one
    // around the circle. Adding the node, about 100.20, gives 455.95, which is not reduced at this
    // stage.
    EXPECT_NEAR(p.projectedLongitude - ElementTable[5].ascendingNode, 355.75f, 5e-3f);
    EXPECT_NEAR(p.projectedLongitude, 455.9475f, 1e-4f);
    EXPECT_NEAR(ComputeGeocentric(5, sky).longitude, 94.8804f, 1e-4f);
}

TEST(Planets, PlutoIsTiltedFarOutOfTheEcliptic) {
    const SkyState sky = SkyAtDay(2035.0f);
    const HeliocentricPosition h = ComputeHeliocentric(9, sky);
    const EclipticProjection p = ProjectToEcliptic(9, h.heliocentricLongitude, h.radiusVector);
    EXPECT_NEAR(h.heliocentricLongitude, 203.7565f, 1e-4f);
    EXPECT_NEAR(p.projectedLongitude, 203.9308f, 1e-4f);
    EXPECT_NEAR(p.heliocentricLatitude, 17.1065f, 1e-4f);
    // The radius is shortened by the cosine of the latitude: at 17.1065 degrees the factor is
    // about 0.956, large enough for a missing projection to show.
    EXPECT_NEAR(p.projectedRadius, std::cos(p.heliocentricLatitude / 57.29578f) * h.radiusVector, 1e-6f);
}

TEST(Planets, HeliocentricLongitudeAndTrueAnomaly) {
    for (const float days : {-397.0f, 0.0f, 2035.0f, 9500.0f}) {
        const SkyState sky = SkyAtDay(days);
        for (int row = 1; row <= 9; ++row) {
            SCOPED_TRACE(testing::Message() << "day " << days << " row " << row);
            const HeliocentricPosition h = ComputeHeliocentric(row, sky);
            EXPECT_GE(h.heliocentricLongitude, 0.0f);
            EXPECT_LT(h.heliocentricLongitude, 360.0f);
            // The anomaly is the plain difference, not brought into 0 to 360, so it is negative
            // where the perihelion longitude is the larger.
            EXPECT_EQ(h.trueAnomaly, h.heliocentricLongitude - ElementTable[row].perihelionLongitude);
            const ElementRow& e = ElementTable[row];
            // Between perihelion and aphelion distance.
            EXPECT_GE(h.radiusVector, e.semiMajorAxis * (1 - e.eccentricity) * 0.99999f);
            // The factors 0.99999 and 1.00001 leave room for single-precision rounding at the two
            // ends of the orbit.
            EXPECT_LE(h.radiusVector, e.semiMajorAxis * (1 + e.eccentricity) * 1.00001f);
        }
    }
}

TEST(NearerCandidateRule, TakesTheNearerAroundTheCircleAndTheFirstOnATie) {
    struct Case { float first, second, reference, chosen; } cases[] = {
        {10, 190, 20, 10},      // first nearer
        {10, 190, 170, 190},    // second nearer
        {10, 190, 100, 10},     // tie keeps the first
        {10, 190, 280, 10},     // tie on the other side
        {5, 185, 355, 5},       // nearer across 360
        {175, 355, -4.25f, 355},  // a negative reference (Jupiter 1990)
        {83.94f, 263.94f, 263.96f, 263.94f},
        {29.73f, 209.73f, 29.83f, 29.73f},
        {80, 260, 362, 80},     // a reference a little above 360
    };
    // Distances count around the circle. For reference 362, 80 is 78 away and 260 is 102 away, so
    // 80 wins; a plain difference would give 282 and 102 and take 260.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " " << c.reference);
        EXPECT_EQ(NearerCandidateRule(c.first, c.second, c.reference), c.chosen);
    }
}

// Where the planet's projected longitude and the Earth's coincide or are half a turn apart,
// R sin(l' - L) is zero and the latitude formula divides 0 by 0. The latitude there is the
// planet's height over its distance in the ecliptic plane, and it joins the values a degree
// beside. (Much closer, the formula's own rounding dominates: the small angle C is then the
// difference of two longitudes near 200 degrees.)
TEST(Planets, LatitudeAtConjunctionAndOppositionIsTheLimit) {
    struct Case { int row; float offset; } cases[] = {
        {4, 0.0f}, {4, 180.0f}, {9, 0.0f}, {9, 180.0f}, {9, -180.0f}, {5, 360.0f}, {1, 0.0f},
        {2, 0.0f}, {2, 180.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " offset " << c.offset);
        SkyState sky = SkyAtDay(2035.0f);
        const HeliocentricPosition h = ComputeHeliocentric(c.row, sky);
        const EclipticProjection p = ProjectToEcliptic(c.row, h.heliocentricLongitude, h.radiusVector);
        // Moves the Earth to make the alignment, while its radius and the planet's own position
        // stay those of day 2035.
        sky.earthLongitude = p.projectedLongitude - c.offset;
        // Row 9 with offset -180 would need the Earth at about 383.93 and is skipped; offset +180
        // puts it at 23.93 and is tested.
        if (sky.earthLongitude < 0.0f || sky.earthLongitude >= 360.0f) continue;  // not a real Earth
        // The subtraction must give the offset back without rounding, or the case would miss the
        // exact alignment it is meant to test.
        ASSERT_EQ(p.projectedLongitude - sky.earthLongitude, c.offset);

        const float t = std::tan(p.heliocentricLatitude / 57.29578f);
        // The remainder treats 0 and 360 alike. In line on the same side the distance is the
        // difference of the two radii; on opposite sides it is their sum.
        const bool aligned = std::fmod(c.offset, 360.0f) == 0.0f;
        const float distance = aligned ? std::fabs(p.projectedRadius - sky.earthRadius)
                                       : p.projectedRadius + sky.earthRadius;
        // The tangent times the projected radius is the planet's height above the ecliptic;
        // divided by the distance from the Earth it gives the tangent of the geocentric latitude.
        const float limit = std::atan(t * p.projectedRadius / distance) * 57.29578f;
        const float at = ComputeGeocentric(c.row, sky).latitude;
        EXPECT_TRUE(std::isfinite(at));
        EXPECT_NEAR(at, limit, 1e-4f);

        SkyState beside = sky;
        beside.earthLongitude = sky.earthLongitude + 1.0f;
        // One degree away the ordinary formula applies again, so a jump between it and the limit
        // value would show here.
        EXPECT_NEAR(ComputeGeocentric(c.row, beside).latitude, at, 0.02f);
        beside.earthLongitude = sky.earthLongitude - 1.0f;
        EXPECT_NEAR(ComputeGeocentric(c.row, beside).latitude, at, 0.02f);
    }
}

}  // namespace
}  // namespace zenovar

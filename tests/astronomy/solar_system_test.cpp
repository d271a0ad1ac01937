#include "astronomy/solar_system.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astronomy/coordinates.hpp"
#include "astronomy/sidereal_time.hpp"
#include "tests/support/parameters_at.hpp"

namespace zenovar {
namespace {

ObservingParameters Chart(float year, float month, float day, float hour, float west, float latitude) {
    return testing::ParametersAt(year, month, day, hour, west, latitude, "S", 1.0f);
}

// Holds what the callback saw at the moment of one placement. Both members are copies, because the
// callback receives the current object and the sky by reference and later steps may change them.
struct Placing {
    CurrentObject object;
    float localSiderealTime;
};

TEST(SolarSystem, PlacesTheBodiesInChartOrderWithTheirMarks) {
    const ObservingParameters p = Chart(1980, 7, 27, 0, 0, 40);
    SkyState sky;
    BodyTable bodies;
    // A marker value: the check for 42 after the run shows that the computation leaves the Earth's
    // slot alone.
    bodies.slots[EarthSlot].rightAscension = 42.0f;
    CurrentObject object;
    std::vector<Placing> placed;
    ComputeSolarSystem(p, sky, bodies, object, [&](CurrentObject& o) {
        placed.push_back({o, sky.localSiderealTime});
    });

    // Expected placing order. Slot 10 carries mark 10 and slot 11 mark 20; the others carry their
    // slot number plus 10, so slot 4 gives 14.
    const int slots[] = {10, 11, 1, 2, 4, 5, 6, 7, 8, 9};
    const float marks[] = {10, 20, 11, 12, 14, 15, 16, 17, 18, 19};
    // Must stop the test on a mismatch, since the loop below indexes the two ten-element arrays by
    // the number of placements.
    ASSERT_EQ(placed.size(), 10u);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(slots[i]);
        EXPECT_EQ(placed[i].object.markClass, marks[i]);
        EXPECT_EQ(placed[i].object.rightAscension, bodies.slots[slots[i]].rightAscension);
        EXPECT_EQ(placed[i].object.declination, bodies.slots[slots[i]].declination);
        // Every body is placed against the sidereal time of the chart, already computed.
        EXPECT_EQ(placed[i].localSiderealTime, sky.localSiderealTime);
    }
    EXPECT_EQ(bodies.slots[EarthSlot].rightAscension, 42.0f);
    // Right ascension is in hours and declination in degrees: 8.4258 h is about 126.4 degrees.
    EXPECT_NEAR(bodies.slots[SunSlot].rightAscension, 8.4258f, 1e-4f);
    EXPECT_NEAR(bodies.slots[SunSlot].declination, 19.2322f, 1e-4f);
    EXPECT_NEAR(sky.earthLongitude, 304.4642f, 1e-4f);
}

TEST(SolarSystem, StepwiseRunMatchesTheWholeSequence) {
    const ObservingParameters p = Chart(1985, 3, 1, 22, 80, 40);
    SkyState whole, stepwise;
    BodyTable a, b;
    CurrentObject oa, ob;
    // With a null callback nothing is placed, yet the table and sky are still filled in.
    ComputeSolarSystem(p, whole, a, oa, nullptr);
    // Sidereal time comes first because the bodies are computed from the same sky state it fills.
    // Results are compared exactly, so both routes must do identical arithmetic.
    ComputeSiderealTime(p, stepwise);
    ComputeSolarSystemBodies(p, stepwise, b, ob, nullptr);
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        EXPECT_EQ(a.slots[slot].rightAscension, b.slots[slot].rightAscension) << slot;
        EXPECT_EQ(a.slots[slot].declination, b.slots[slot].declination) << slot;
    }
    // 1 March 1985 is day 31 + 28 + 1 = 60, as 1985 is not a leap year.
    EXPECT_EQ(whole.dayNumber, 60.0f);
    EXPECT_EQ(whole.universalTime, 22.0f);
    EXPECT_EQ(whole.daysSinceEpoch, stepwise.daysSinceEpoch);
    EXPECT_EQ(whole.localSiderealTime, stepwise.localSiderealTime);
}

TEST(SolarSystem, TwoRunsWithTheSameParametersAgree) {
    const ObservingParameters p = Chart(1990, 1, 20, 6.5f, 10, -33);
    SkyState s1, s2;
    BodyTable b1, b2;
    CurrentObject o1, o2;
    ComputeSolarSystem(p, s1, b1, o1, nullptr);
    ComputeSolarSystem(p, s2, b2, o2, nullptr);
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        EXPECT_EQ(b1.slots[slot].rightAscension, b2.slots[slot].rightAscension);
        EXPECT_EQ(b1.slots[slot].declination, b2.slots[slot].declination);
    }
}

bool Finite(float v) { return std::isfinite(v); }

// Every corner and a grid through the whole accepted range, fractions included: every value
// finite, every chart computed (the reductions end), and each body placed with an altitude and
// azimuth in range for observers from pole to pole and beyond.
TEST(SolarSystem, WholeAcceptedRangeGivesFiniteResults) {
    const float latitudes[] = {-90.9f, -90.0f, -66.5f, -0.01f, 0.0f, 40.0f, 89.99f, 90.0f, 90.9f};
    const float months[] = {0.01f, 1.0f, 2.0f, 2.5f, 3.0f, 7.3f, 12.0f, 12.99f};
    const float days[] = {0.01f, 15.5f, 31.99f};
    const float hours[] = {-0.99f, 0.0f, 11.3f, 24.99f};
    const float longitudes[] = {-0.99f, 0.0f, 179.5f, 360.99f};
    int charts = 0;
    for (float year = 1974.01f; year < 2001.0f; year += 0.47f) {
        for (const float year2 : {year, year > 2000.5f ? 2000.99f : year}) {
            for (const float month : months)
                for (const float day : days)
                    for (const float hour : hours)
                        for (const float west : longitudes) {
                            // Latitude is left at 0 here; the callback tries its own list of
                            // latitudes on each placed body, which saves recomputing the chart for
                            // each one.
                            const ObservingParameters p = Chart(year2, month, day, hour, west, 0);
                            SkyState sky;
                            BodyTable bodies;
                            CurrentObject object;
                            bool ok = true;
                            ComputeSolarSystem(p, sky, bodies, object, [&](CurrentObject& o) {
                                for (const float latitude : latitudes) {
                                    // The hour angle has to be set first: the altitude and azimuth
                                    // calls receive no sidereal time of their own.
                                    ComputeHourAngle(o, sky.localSiderealTime);
                                    ComputeAltitude(o, TermsOfLatitude(latitude));
                                    ComputeAzimuth(o, TermsOfLatitude(latitude));
                                    // Once false, ok stays false for the rest of the chart. It is
                                    // collected rather than asserted here because a fatal
                                    // assertion inside the lambda would leave just the lambda, not
                                    // the test.
                                    ok = ok && Finite(o.hourAngle) && Finite(o.altitude) &&
                                         Finite(o.azimuth) && std::fabs(o.altitude) <= 90.0f &&
                                         o.azimuth >= 0.0f && o.azimuth <= 360.0f;
                                }
                            });
                            ok = ok && Finite(sky.localSiderealTime) && Finite(sky.daysSinceEpoch) &&
                                 sky.sunLongitude >= 0.0f && sky.sunLongitude < 360.0f &&
                                 sky.sunMeanAnomaly >= 0.0f && sky.sunMeanAnomaly < 360.0f &&
                                 sky.earthLongitude >= 0.0f && sky.earthLongitude < 360.0f &&
                                 Finite(sky.earthRadius);
                            for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
                                ok = ok && Finite(bodies.slots[slot].rightAscension) &&
                                     Finite(bodies.slots[slot].declination) &&
                                     std::fabs(bodies.slots[slot].declination) <= 90.0f;
                            }
                            // One assertion per chart, naming its date, hour and longitude, ends
                            // the sweep at the first failure.
                            ASSERT_TRUE(ok) << year2 << "-" << month << "-" << day << " " << hour
                                            << " h, " << west << " W";
                            ++charts;
                        }
            if (year2 == year) break;
        }
    }
    // Guards against a loop that silently shrinks: 8 months, 3 days, 4 hours and 4 longitudes make
    // 384 charts, and 58 year steps bring that to 22,272.
    EXPECT_GT(charts, 20000);
}

}  // namespace
}  // namespace zenovar

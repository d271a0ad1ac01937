/*
 * Checks the Moon's place against two worked examples, first the Sun values it starts from, then
 * each intermediate step, then the equatorial result. The day count, the Sun's longitude and its
 * mean anomaly are the three inputs that lead through the corrections to an ecliptic longitude and
 * latitude. ComputeMoon takes them from a SkyState, writes the equatorial place to the shared
 * object and hands that object to a callback. A last sweep over the accepted dates checks the
 * range of the results.
 */
#include "astronomy/moon.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astronomy/sidereal_time.hpp"
#include "astronomy/sun.hpp"

namespace zenovar {
namespace {

// Both worked examples, every step, to the two decimals they are given with.
struct MoonColumn {
    const char* date;
    float year, month, day;
    float d, sunLongitude, sunAnomaly;
    float meanLongitude, meanAnomaly, node, evection, annualEquation, thirdCorrection;
    float correctedAnomaly, centre, correctedLongitude, variation, trueLongitude, correctedNode;
    float argument, reference, chosen, longitude, latitude, rightAscension, declination;
    // Tells which of the two candidates, half a turn apart, must be chosen as the nearer to the
    // reference.
    bool secondTaken;
};

// The columns follow one another: in the second example the true longitude 221.32 less the
// corrected node 317.36 gives the argument -96.04, and the chosen 263.94 plus the node, less 360,
// gives the longitude 221.30.
const MoonColumn Columns[] = {
    {"1985 March 1", 1985, 3, 1, 3713, 340.2635f, 56.1617f,
     88.63f, 249.15f, 52.00f, -0.68f, 0.15f, 0.31f, 248.00f, -5.83f, 81.96f, -0.26f, 81.70f, 51.86f,
     29.83f, 29.83f, 29.73f, 81.60f, 2.56f, 5.378f, 25.72f, false},
    {"1990 January 20", 1990, 1, 20, 5499, 299.5448f, 16.4905f,
     221.57f, 183.19f, 317.41f, 0.45f, 0.05f, 0.11f, 183.48f, -0.38f, 221.59f, -0.27f, 221.32f, 317.36f,
     -96.04f, 263.96f, 263.94f, 221.30f, -5.12f, 14.479f, -20.07f, true},
};

// Given to two decimals: half a unit of rounding plus the single-precision steps.
constexpr float Step = 0.01f;

TEST(Moon, SunInputsOfTheWorkedExamples) {
    for (const auto& c : Columns) {
        SCOPED_TRACE(c.date);
        ObservingParameters p;
        p.year = c.year;
        p.month = c.month;
        p.day = c.day;
        SkyState sky;
        CurrentObject object;
        ComputeSiderealTime(p, sky);
        ComputeSun(p, sky, object, nullptr);
        // Exact, because both dates are at 0 h and give whole days: for 1985 March 1, 10 x 365 + 3
        // leap days + day 60 = 3713.
        EXPECT_EQ(sky.daysSinceEpoch, c.d);
        EXPECT_NEAR(sky.sunLongitude, c.sunLongitude, 1e-4f);
        EXPECT_NEAR(sky.sunMeanAnomaly, c.sunAnomaly, 1e-4f);
    }
}

TEST(Moon, WorkedExamplesStepByStep) {
    for (const auto& c : Columns) {
        SCOPED_TRACE(c.date);
        // The Sun values come from the table and not from ComputeSun, so a failure here points to
        // the Moon's own steps.
        const MoonPosition m = ComputeMoonPosition(c.d, c.sunLongitude, c.sunAnomaly);
        EXPECT_NEAR(m.meanLongitude, c.meanLongitude, Step);
        EXPECT_NEAR(m.meanAnomaly, c.meanAnomaly, Step);
        EXPECT_NEAR(m.node, c.node, Step);
        EXPECT_NEAR(m.evection, c.evection, Step);
        EXPECT_NEAR(m.annualEquation, c.annualEquation, Step);
        EXPECT_NEAR(m.thirdCorrection, c.thirdCorrection, Step);
        EXPECT_NEAR(m.correctedAnomaly, c.correctedAnomaly, Step);
        EXPECT_NEAR(m.centre, c.centre, Step);
        EXPECT_NEAR(m.correctedLongitude, c.correctedLongitude, Step);
        EXPECT_NEAR(m.variation, c.variation, Step);
        EXPECT_NEAR(m.trueLongitude, c.trueLongitude, Step);
        EXPECT_NEAR(m.correctedNode, c.correctedNode, Step);
        EXPECT_NEAR(m.argument, c.argument, Step);
        EXPECT_NEAR(m.reference, c.reference, Step);
        EXPECT_NEAR(m.chosenCandidate, c.chosen, Step);
        // Compared exactly, since the choice must return one of the candidates unaltered; the
        // tolerance above could not show that.
        EXPECT_EQ(m.chosenCandidate, c.secondTaken ? m.secondCandidate : m.firstCandidate);
        EXPECT_NEAR(m.longitude, c.longitude, Step);
        EXPECT_NEAR(m.latitude, c.latitude, Step);
    }
}

TEST(Moon, SecondExampleRaisesTheArgumentOnlyForTheQuadrant) {
    const MoonColumn& c = Columns[1];
    const MoonPosition m = ComputeMoonPosition(c.d, c.sunLongitude, c.sunAnomaly);
    EXPECT_LT(m.argument, 0.0f);
    // -96.04 becomes 263.96, which lies 0.02 from the second candidate 263.94 and about 180 from
    // the first, 83.94.
    EXPECT_EQ(m.reference, m.argument + 360.0f);
    EXPECT_NEAR(m.firstCandidate, 83.94f, Step);
    // The latitude follows the negative argument itself: south of the ecliptic.
    EXPECT_LT(m.latitude, 0.0f);
}

TEST(Moon, EquatorialPlaceAndPlacing) {
    for (const auto& c : Columns) {
        SCOPED_TRACE(c.date);
        SkyState sky;
        sky.daysSinceEpoch = c.d;
        sky.sunLongitude = c.sunLongitude;
        sky.sunMeanAnomaly = c.sunAnomaly;
        CurrentObject object;
        std::vector<CurrentObject> placed;
        // The callback stores a copy, which keeps the object as it was when placed; a later change
        // would show in the comparison below.
        ComputeMoon(sky, object, [&placed](CurrentObject& o) { placed.push_back(o); });
        EXPECT_NEAR(object.rightAscension, c.rightAscension, 1e-3f);
        EXPECT_NEAR(object.declination, c.declination, Step);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].markClass, 20.0f);
        EXPECT_EQ(placed[0].rightAscension, object.rightAscension);
    }
}

TEST(Moon, StaysFiniteAndInRangeOverTheWholeDayRange) {
    // From the earliest accepted moment (a year just above 1974, month and day near 0) to the
    // last (2000 December, day 31.99, hour 24.99).
    for (float d = -398.0f; d <= 9530.0f; d += 0.37f) {
        const SunPosition sun = ComputeSunPosition(d);
        const MoonPosition m = ComputeMoonPosition(d, sun.longitude, sun.meanAnomaly);
        ASSERT_TRUE(std::isfinite(m.longitude)) << d;
        ASSERT_GE(m.longitude, 0.0f) << d;
        // 360 itself is allowed: the upper end is closed here, unlike the planets' heliocentric
        // longitude.
        ASSERT_LE(m.longitude, 360.0f) << d;
        ASSERT_LE(std::fabs(m.latitude), 5.1453f + 1e-4f) << d;
    }
}

}  // namespace
}  // namespace zenovar

#include "astronomy/sun.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astronomy/sidereal_time.hpp"

namespace zenovar {
namespace {

struct SunRun {
    SkyState sky;
    CurrentObject object;
    std::vector<CurrentObject> placed;
};

SunRun RunSun(float year, float month, float day, float hour) {
    ObservingParameters p;
    p.year = year;
    p.month = month;
    p.day = day;
    p.hour = hour;
    SunRun run;
    ComputeSiderealTime(p, run.sky);
    ComputeSun(p, run.sky, run.object, [&run](CurrentObject& o) { run.placed.push_back(o); });
    return run;
}

constexpr float NotGiven = -1.0f;

TEST(Sun, WorkedExamples) {
    struct Case {
        float year, month, day, hour;
        float days, meanAnomaly, longitude, rightAscension, declination;
    } cases[] = {
        {1975, 1, 1, 0, 1, 357.5167f, 279.9441f, 18.7212f, -23.0575f},
        {1980, 7, 27, 0, 2035, 202.2807f, 124.0647f, 8.4258f, 19.2322f},
        {1985, 3, 21, 12, 3733.5f, NotGiven, 0.7394f, 0.0452f, 0.2940f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const SunRun run = RunSun(c.year, c.month, c.day, c.hour);
        EXPECT_EQ(run.sky.daysSinceEpoch, c.days);
        if (c.meanAnomaly != NotGiven) {
            EXPECT_NEAR(run.sky.sunMeanAnomaly, c.meanAnomaly, 1e-4f);
        }
        EXPECT_NEAR(run.sky.sunLongitude, c.longitude, 1e-4f);
        EXPECT_NEAR(run.object.rightAscension, c.rightAscension, 1e-4f);
        EXPECT_NEAR(run.object.declination, c.declination, 1e-4f);
        EXPECT_EQ(run.object.markClass, 10.0f);
    }
}

TEST(Sun, MeanLongitudeOfTheFirstDayAndOf1980July27) {
    EXPECT_NEAR(ComputeSunPosition(1.0f).meanLongitude, 0.98563f, 1e-5f);
    // 2005.7496 less five full turns.
    EXPECT_NEAR(ComputeSunPosition(2035.0f).meanLongitude, 205.7496f, 1e-4f);
}

TEST(Sun, MeanLongitudeOfExactly360Stays) {
    // This day count's mean longitude rounds to exactly 360 in single precision.
    const float days = 365.249969f;
    ASSERT_EQ(days * 0.98562634f, 360.0f);
    const SunPosition sun = ComputeSunPosition(days);
    EXPECT_EQ(sun.meanLongitude, 360.0f);
    EXPECT_NEAR(sun.meanAnomaly, 356.5311f, 1e-4f);
    // As for N = 0, the longitude is the epoch longitude plus the equation of centre, here
    // reduced by one turn.
    EXPECT_NEAR(sun.longitude, SunEpochLongitude + sun.equationOfCentre, 1e-4f);
    EXPECT_NEAR(sun.equationOfCentre, ComputeSunPosition(0.0f).equationOfCentre, 1e-6f);
}

TEST(Sun, IsPlacedOnceWithItsCoordinates) {
    const SunRun run = RunSun(1980, 7, 27, 0);
    ASSERT_EQ(run.placed.size(), 1u);
    EXPECT_EQ(run.placed[0].rightAscension, run.object.rightAscension);
    EXPECT_EQ(run.placed[0].declination, run.object.declination);
    EXPECT_EQ(run.placed[0].markClass, 10.0f);
}

// A year between 1974 and 1975 gives a negative day count; the mean longitude is raised into
// range instead of being lowered for ever. The Sun then stands where it stands four years
// (1461 days, 1440 degrees of mean motion) later, up to the rounding of the larger count.
TEST(Sun, NegativeDayCountsReduceFromBelow) {
    const float counts[] = {-0.5f, -100.0f, -200.25f, -365.0f, -397.0f};
    for (const float days : counts) {
        SCOPED_TRACE(days);
        const SunPosition sun = ComputeSunPosition(days);
        EXPECT_GE(sun.meanLongitude, 0.0f);
        EXPECT_LE(sun.meanLongitude, 360.0f);
        EXPECT_GE(sun.meanAnomaly, 0.0f);
        EXPECT_LT(sun.meanAnomaly, 360.0f);
        EXPECT_GE(sun.longitude, 0.0f);
        EXPECT_LT(sun.longitude, 360.0f);
        const SunPosition later = ComputeSunPosition(days + 1461.0f);
        EXPECT_NEAR(sun.longitude, later.longitude, 2e-3f);
    }
    const SunRun run = RunSun(1974.5f, 6.0f, 15.0f, 12.0f);
    EXPECT_LT(run.sky.daysSinceEpoch, 0.0f);
    EXPECT_TRUE(std::isfinite(run.object.rightAscension));
    EXPECT_TRUE(std::isfinite(run.object.declination));
}

// The same steps carried in double precision land on a different float; the result must be the
// single-precision one, which is what every later step and the report build on.
TEST(Sun, ArithmeticIsSinglePrecision) {
    const double n = std::fmod(2035.0 * 0.98562634, 360.0);
    const double m = n - 282.5104 + 279.04147;
    double longitude = 279.04147 + n + std::sin(m / 57.29578) * 0.01672 * 114.59156;
    if (longitude >= 360.0) longitude -= 360.0;
    const float single = ComputeSunPosition(2035.0f).longitude;
    EXPECT_NE(single, static_cast<float>(longitude));
    EXPECT_NEAR(single, 124.0647f, 1e-4f);
    EXPECT_NEAR(longitude, 124.0647, 1e-4);
}

}  // namespace
}  // namespace zenovar

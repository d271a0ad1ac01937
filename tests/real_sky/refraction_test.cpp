#include "real_sky/refraction.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zenovar {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Bennett's formula (J. Meeus, Astronomical Algorithms, eq. 16.3), the refraction in arc
// minutes from the apparent altitude h0, for the same 1010 hPa and 10 C: an independent way
// back from the seen altitude to the true one. Meeus gives the two formulas as consistent to
// about 0.1'; 0.2' allowed.
double BennettMinutes(double apparent) { return 1.0 / std::tan((apparent + 7.31 / (apparent + 4.4)) * Pi / 180.0); }

TEST(Refraction, AgreesWithBennettAboveTheHorizon) {
    for (double apparent = 0.0; apparent <= 89.0; apparent += 0.5) {
        const double airless = apparent - BennettMinutes(apparent) / 60.0;
        EXPECT_NEAR(RefractedAltitude(airless), apparent, 0.2 / 60.0) << apparent;
    }
}

// Straight overhead the air bends nothing.
TEST(Refraction, NoneAtTheZenith) { EXPECT_NEAR(RefractedAltitude(90.0), 90.0, 1e-6); }

// Under the horizon the altitudes keep their order and deep below there is no refraction.
TEST(Refraction, BelowTheHorizon) {
    double previous = RefractedAltitude(-10.0);
    EXPECT_DOUBLE_EQ(previous, -10.0);
    EXPECT_DOUBLE_EQ(RefractedAltitude(-2.0), -2.0);
    for (double airless = -9.99; airless < 2.0; airless += 0.01) {
        const double seen = RefractedAltitude(airless);
        EXPECT_GT(seen, previous) << airless;
        EXPECT_GE(seen, airless) << airless;
        previous = seen;
    }
}

}  // namespace
}  // namespace zenovar

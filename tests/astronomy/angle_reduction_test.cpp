/*
 * Holds the turn-reducing functions to three plain loops that add or subtract one turn at a time.
 * Where such a loop ends soon, the results must be equal to the last bit, rounding of the single
 * steps included. For huge values, where no loop result exists, the tests check the range instead,
 * and values already in range must come back unchanged.
 */
#include "astronomy/angle_reduction.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zenovar {
namespace {

// The loops as written in the computations, one rounded step at a time, for comparison.
float LiteralSubtractWhileAbove(float v, float limit, float turn) {
    while (v > limit) v -= turn;
    return v;
}
float LiteralSubtractWhileAtLeast(float v, float limit, float turn) {
    while (v >= limit) v -= turn;
    return v;
}
float LiteralAddWhileBelow(float v, float limit, float turn) {
    while (v < limit) v += turn;
    return v;
}

TEST(AngleReduction, MatchesTheLiteralLoopWhereverItEndsQuickly) {
    const float values[] = {-1.0e6f, -400000.3f, -9999.99f, -720.0f, -360.0f, -359.99f, -0.001f,
                            -0.0f,   0.0f,       0.001f,    24.0f,   359.999f, 360.0f,   360.001f,
                            720.0f,  2005.7496f, 9800.25f,  1.0e5f,  1474559.9f, 1474560.5f,
                            -2.0e6f, 5.0e6f,     4423680.0f, -4423680.0f};
    for (const float v : values) {
        for (const float turn : {24.0f, 360.0f}) {
            SCOPED_TRACE(testing::Message() << "value " << v << " turn " << turn);
            // The quotient is the number of steps: 5.0e6 takes about 208333 steps of 24 and is
            // skipped, but about 13889 steps of 360 and is compared.
            if (std::fabs(v) / turn > 70000.0f) continue;  // the literal loop would take too long
            EXPECT_EQ(SubtractTurnsWhileAbove(v, turn, turn), LiteralSubtractWhileAbove(v, turn, turn));
            EXPECT_EQ(SubtractTurnsWhileAtLeast(v, turn, turn), LiteralSubtractWhileAtLeast(v, turn, turn));
            EXPECT_EQ(AddTurnsWhileBelow(v, 0.0f, turn), LiteralAddWhileBelow(v, 0.0f, turn));
        }
    }
}

// From 2^33 up, subtracting 360 does not change a float: the literal loop would never end.
TEST(AngleReduction, EndsInRangeForValuesTheLiteralLoopCannotReduce) {
    const float huge[] = {1.0e10f, 1.0e30f, 1.7e38f, std::numeric_limits<float>::max()};
    for (const float v : huge) {
        SCOPED_TRACE(v);
        const float down = SubtractTurnsWhileAtLeast(v, 360.0f, 360.0f);
        EXPECT_GE(down, 0.0f);
        EXPECT_LT(down, 360.0f);
        // The limit itself may stay here, so the range is above 0 up to and including 360, the
        // mirror of the one for down.
        const float above = SubtractTurnsWhileAbove(v, 360.0f, 360.0f);
        EXPECT_LE(above, 360.0f);
        EXPECT_GT(above, 0.0f);
        const float up = AddTurnsWhileBelow(-v, 0.0f, 360.0f);
        EXPECT_GE(up, 0.0f);
        EXPECT_LT(up, 360.0f);
    }
}

TEST(AngleReduction, ValuesAlreadyInRangeAreUntouched) {
    EXPECT_EQ(SubtractTurnsWhileAbove(360.0f, 360.0f, 360.0f), 360.0f);
    // 359.99997f is the largest float below 360, so even the smallest gap to the limit must
    // prevent a subtraction.
    EXPECT_EQ(SubtractTurnsWhileAtLeast(359.99997f, 360.0f, 360.0f), 359.99997f);
    EXPECT_EQ(AddTurnsWhileBelow(0.0f, 0.0f, 24.0f), 0.0f);
}

}  // namespace
}  // namespace zenovar

#pragma once
// Angles are reduced by repeated addition or subtraction of a full turn, one rounded float
// step at a time. For every value that occurs in practice such a loop ends after a handful of
// steps and each step is exact. A value so large that the loop would run for ages (or forever,
// once a turn is below half the value's spacing, so that subtracting changes nothing) is first
// brought near the range by an exact remainder, which is what the exact steps would have
// reached; the final steps are then the literal loop again.
#include <cmath>

namespace zenovar {

namespace detail {
// More turns than any reachable input needs, few enough to be instant.
inline constexpr float LiteralReductionTurns = 4096.0f;

inline float NearRange(float value, float turn) {
    if (std::fabs(value) > LiteralReductionTurns * turn) return std::fmod(value, turn);
    return value;
}
}  // namespace detail

// while value > limit: value -= turn
inline float SubtractTurnsWhileAbove(float value, float limit, float turn) {
    if (!(value > limit)) return value;
    value = detail::NearRange(value, turn);
    while (value > limit) value -= turn;
    return value;
}

// while value >= limit: value -= turn
inline float SubtractTurnsWhileAtLeast(float value, float limit, float turn) {
    if (!(value >= limit)) return value;
    value = detail::NearRange(value, turn);
    while (value >= limit) value -= turn;
    return value;
}

// while value < limit: value += turn
inline float AddTurnsWhileBelow(float value, float limit, float turn) {
    if (!(value < limit)) return value;
    value = detail::NearRange(value, turn);
    while (value < limit) value += turn;
    return value;
}

}  // namespace zenovar

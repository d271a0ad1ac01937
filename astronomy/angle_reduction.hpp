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

inline bool FarOutside(float value, float turn) {
    return std::fabs(value) > LiteralReductionTurns * turn;
}
}  // namespace detail

// The remainder lies within one turn of 0; each function then moves it, a turn at a time, to
// the interval its literal loop ends in, so that the result is the same.

// while value > limit: value -= turn. Ends in (limit - turn, limit].
inline float SubtractTurnsWhileAbove(float value, float limit, float turn) {
    if (!(value > limit)) return value;
    if (detail::FarOutside(value, turn)) {
        value = std::fmod(value, turn);
        while (value <= limit - turn) value += turn;
    }
    while (value > limit) value -= turn;
    return value;
}

// while value >= limit: value -= turn. Ends in [limit - turn, limit).
inline float SubtractTurnsWhileAtLeast(float value, float limit, float turn) {
    if (!(value >= limit)) return value;
    if (detail::FarOutside(value, turn)) {
        value = std::fmod(value, turn);
        while (value < limit - turn) value += turn;
    }
    while (value >= limit) value -= turn;
    return value;
}

// while value < limit: value += turn. Ends in [limit, limit + turn).
inline float AddTurnsWhileBelow(float value, float limit, float turn) {
    if (!(value < limit)) return value;
    if (detail::FarOutside(value, turn)) {
        value = std::fmod(value, turn);
        while (value >= limit + turn) value -= turn;
    }
    while (value < limit) value += turn;
    return value;
}

}  // namespace zenovar

#pragma once
// The Moon's place from its mean motion with six periodic terms.
#include "astronomy/placing.hpp"
#include "astronomy/sky_state.hpp"

namespace zenovar {

struct MoonElementValues {
    float epochLongitude;    // mean longitude at the epoch, degrees
    float perigeeLongitude;  // mean longitude of the perigee at the epoch
    float nodeLongitude;     // mean longitude of the ascending node at the epoch
    float inclination;       // to the ecliptic
};

inline constexpr MoonElementValues MoonElements = {124.8756f, 145.9601f, 248.6441f, 5.1453f};
inline constexpr float MoonMarkClass = 20.0f;

// Reads daysSinceEpoch, sunLongitude and sunMeanAnomaly of the same run; leaves the Moon's
// right ascension and declination with mark class 20 in the object and hands it to place.
void ComputeMoon(const SkyState& sky, CurrentObject& object, const PlaceOperation& place);

}  // namespace zenovar

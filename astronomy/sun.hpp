#pragma once
// The Sun's place from its mean motion since the epoch with a one-term equation of centre.
#include "astronomy/placing.hpp"
#include "common/records.hpp"

namespace zenovar {

inline constexpr float SunEpochLongitude = 279.04147f;
inline constexpr float SunPerigeeLongitude = 282.5104f;
inline constexpr float SunEccentricity = 0.01672f;
inline constexpr float SunMarkClass = 10.0f;

// The steps of the Sun's place for a day count, kept for the report of each step.
struct SunPosition {
    float meanLongitude;     // N, reduced into 0..360, both ends included
    float meanAnomaly;       // 0 up to 360
    float equationOfCentre;  // degrees, at most about +-1.92
    float longitude;         // ecliptic longitude, 0 up to 360
};
SunPosition ComputeSunPosition(float daysSinceEpoch);

// Runs ComputeDaysSinceEpoch, sets sunMeanAnomaly and sunLongitude, leaves the Sun's right
// ascension and declination with mark class 10 in the object and hands it to place.
// ComputeSiderealTime must have run for the same parameters.
void ComputeSun(const ObservingParameters& parameters, SkyState& sky, CurrentObject& object,
                const PlaceOperation& place);

}  // namespace zenovar

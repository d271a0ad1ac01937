#pragma once
// The Moon's place from its mean motion with six periodic terms.
#include "astronomy/placing.hpp"
#include "common/records.hpp"

namespace zenovar {

struct MoonElementValues {
    float epochLongitude;    // mean longitude at the epoch, degrees
    float perigeeLongitude;  // mean longitude of the perigee at the epoch
    float nodeLongitude;     // mean longitude of the ascending node at the epoch
    float inclination;       // to the ecliptic
};

inline constexpr MoonElementValues MoonElements = {124.8756f, 145.9601f, 248.6441f, 5.1453f};
inline constexpr float MoonMarkClass = 20.0f;

// Every step of the Moon's place, in the order computed; angles in degrees.
struct MoonPosition {
    float meanLongitude;       // L
    float meanAnomaly;         // Mm
    float node;                // N
    float evection;            // Ev
    float annualEquation;      // Ae
    float thirdCorrection;     // A3
    float correctedAnomaly;    // Mm'
    float centre;              // Ec
    float correctedLongitude;  // l'
    float variation;           // V
    float trueLongitude;       // l''
    float correctedNode;       // N'
    float argument;            // u, not reduced
    float reference;           // u raised to 0 or more, for the choice of quadrant only
    float firstCandidate;      // c1, 0 up to 180
    float secondCandidate;     // c2 = c1 + 180
    float chosenCandidate;
    float longitude;           // lambda
    float latitude;            // beta
};
MoonPosition ComputeMoonPosition(float daysSinceEpoch, float sunLongitude, float sunMeanAnomaly);

// Reads daysSinceEpoch, sunLongitude and sunMeanAnomaly of the same run; leaves the Moon's
// right ascension and declination with mark class 20 in the object and hands it to place.
void ComputeMoon(const SkyState& sky, CurrentObject& object, const PlaceOperation& place);

}  // namespace zenovar

/*
 * Works out the Moon's ecliptic place for one moment and leaves it as right ascension and
 * declination in the caller's object. Mean angles come from the day count, sine terms driven by
 * the Sun's longitude and anomaly correct them one after another, and the result is then carried
 * from the tilted lunar orbit onto the ecliptic. The sky state is read and not changed, so its day
 * count and solar values must be filled in beforehand.
 */
#include "astronomy/moon.hpp"

#include <cmath>

#include "astronomy/angle_reduction.hpp"
#include "astronomy/coordinates.hpp"
#include "astronomy/planets.hpp"
#include "common/float_functions.hpp"
#include "common/records.hpp"

namespace zenovar {

namespace {
float SinDegrees(float degrees) { return Sin(degrees / DegreesPerRadian); }
}  // namespace

MoonPosition ComputeMoonPosition(float d, float sunLongitude, float sunAnomaly) {
    MoonPosition m{};
    m.meanLongitude = SubtractTurnsWhileAtLeast(13.17634f * d + MoonElements.epochLongitude,
                                                360.0f, 360.0f);
    m.meanAnomaly = AddTurnsWhileBelow(
        (m.meanLongitude - MoonElements.perigeeLongitude) - 0.11137018f * d, 0.0f, 360.0f);
    m.node = AddTurnsWhileBelow(MoonElements.nodeLongitude - 0.052962184f * d, 0.0f, 360.0f);

    m.evection = 1.274f * SinDegrees(2.0f * (m.meanLongitude - sunLongitude) - m.meanAnomaly);
    m.annualEquation = 0.186f * SinDegrees(sunAnomaly);
    m.thirdCorrection = 0.37f * SinDegrees(sunAnomaly);
    m.correctedAnomaly = m.meanAnomaly - m.thirdCorrection - m.annualEquation + m.evection;
    m.centre = 6.289f * SinDegrees(m.correctedAnomaly);
    m.correctedLongitude = m.meanLongitude - m.annualEquation + m.evection + m.centre;
    // Uses the longitude already corrected by the centre term, so it cannot be moved above that
    // step.
    m.variation = 0.658f * SinDegrees(2.0f * (m.correctedLongitude - sunLongitude));
    m.trueLongitude = m.variation + m.correctedLongitude;
    m.correctedNode = m.node - 0.16f * SinDegrees(sunAnomaly);

    // The sines and tangents take the argument as it is; only the quadrant choice needs it
    // raised to 0 or more.
    m.argument = m.trueLongitude - m.correctedNode;
    const float inclination = MoonElements.inclination / DegreesPerRadian;
    float candidate = Atan(Tan(m.argument / DegreesPerRadian) * Cos(inclination)) *
                      DegreesPerRadian;
    m.reference = AddTurnsWhileBelow(m.argument, 0.0f, 360.0f);
    // The arctangent cannot tell an angle from the one half a turn away, so both are kept as
    // candidates. An argument of 200 degrees gives about 19.9 and 199.9, and the reference of 200
    // selects the second.
    if (candidate < 0.0f) candidate = candidate + 180.0f;
    m.firstCandidate = candidate;
    m.secondCandidate = candidate + 180.0f;
    m.chosenCandidate = NearerCandidateRule(m.firstCandidate, m.secondCandidate, m.reference);

    // A longitude of exactly 360 stays.
    m.longitude = SubtractTurnsWhileAbove(m.chosenCandidate + m.correctedNode, 360.0f, 360.0f);

    // |s| is at most sin 5.1453 degrees, so the root is never near 0.
    const float s = Sin(m.argument / DegreesPerRadian) * Sin(inclination);
    m.latitude = Atan(s / std::sqrt(1.0f - s * s)) * DegreesPerRadian;
    return m;
}

void ComputeMoon(const SkyState& sky, CurrentObject& object, const PlaceOperation& place) {
    const MoonPosition moon =
        ComputeMoonPosition(sky.daysSinceEpoch, sky.sunLongitude, sky.sunMeanAnomaly);
    EclipticToEquatorial(moon.longitude, moon.latitude, object);
    object.markClass = MoonMarkClass;
    // An empty operation is skipped, because calling an empty std::function throws.
    if (place) place(object);
}

}  // namespace zenovar

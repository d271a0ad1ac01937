#include "astronomy/moon.hpp"

#include <cmath>

#include "astronomy/angle_reduction.hpp"
#include "astronomy/coordinates.hpp"
#include "astronomy/planets.hpp"
#include "dialogue/program_state.hpp"

namespace zenovar {

namespace {
float SinDegrees(float degrees) { return std::sin(degrees / DegreesPerRadian); }
}  // namespace

void ComputeMoon(const SkyState& sky, CurrentObject& object, const PlaceOperation& place) {
    const float d = sky.daysSinceEpoch;
    const float sunLongitude = sky.sunLongitude;
    const float sunAnomaly = sky.sunMeanAnomaly;

    float meanLongitude = 13.17634f * d + MoonElements.epochLongitude;
    meanLongitude = SubtractTurnsWhileAtLeast(meanLongitude, 360.0f, 360.0f);

    float meanAnomaly = (meanLongitude - MoonElements.perigeeLongitude) - 0.11137018f * d;
    meanAnomaly = AddTurnsWhileBelow(meanAnomaly, 0.0f, 360.0f);

    float node = MoonElements.nodeLongitude - 0.052962184f * d;
    node = AddTurnsWhileBelow(node, 0.0f, 360.0f);

    const float evection = 1.274f * SinDegrees(2.0f * (meanLongitude - sunLongitude) - meanAnomaly);
    const float annualEquation = 0.186f * SinDegrees(sunAnomaly);
    const float thirdCorrection = 0.37f * SinDegrees(sunAnomaly);
    const float correctedAnomaly = meanAnomaly - thirdCorrection - annualEquation + evection;
    const float centre = 6.289f * SinDegrees(correctedAnomaly);
    const float correctedLongitude = meanLongitude - annualEquation + evection + centre;
    const float variation = 0.658f * SinDegrees(2.0f * (correctedLongitude - sunLongitude));
    const float trueLongitude = variation + correctedLongitude;
    const float correctedNode = node - 0.16f * SinDegrees(sunAnomaly);

    // Not reduced: only the quadrant choice below needs it in range.
    const float argument = trueLongitude - correctedNode;
    const float inclination = MoonElements.inclination / DegreesPerRadian;
    float candidate = std::atan(std::tan(argument / DegreesPerRadian) * std::cos(inclination)) *
                      DegreesPerRadian;

    const float reference = AddTurnsWhileBelow(argument, 0.0f, 360.0f);
    if (candidate < 0.0f) candidate = candidate + 180.0f;
    const float chosen = NearerCandidateRule(candidate, candidate + 180.0f, reference);

    float longitude = chosen + correctedNode;
    longitude = SubtractTurnsWhileAbove(longitude, 360.0f, 360.0f);

    // |s| is at most sin 5.1453 degrees, so the root is never near 0.
    const float s = std::sin(argument / DegreesPerRadian) * std::sin(inclination);
    const float latitude = std::atan(s / std::sqrt(1.0f - s * s)) * DegreesPerRadian;

    EclipticToEquatorial(longitude, latitude, object);
    object.markClass = MoonMarkClass;
    if (place) place(object);
}

}  // namespace zenovar

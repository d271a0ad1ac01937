#include "astronomy/sun.hpp"

#include <cmath>

#include "astronomy/angle_reduction.hpp"
#include "astronomy/coordinates.hpp"
#include "astronomy/sidereal_time.hpp"
#include "common/float_functions.hpp"

namespace zenovar {

SunPosition ComputeSunPosition(float days) {
    float n = days * 0.98562634f;
    // Into 0..360, both ends included. A year between 1974 and 1975 gives a negative day
    // count, so the mean longitude is raised from below as well as lowered from above.
    n = SubtractTurnsWhileAbove(n, 360.0f, 360.0f);
    n = AddTurnsWhileBelow(n, 0.0f, 360.0f);

    float m = n - SunPerigeeLongitude + SunEpochLongitude;
    if (m < 0.0f) m = m + 360.0f;

    // The one-term equation of centre, 2e sin M.
    const float e = Sin(m / DegreesPerRadian) * SunEccentricity * (2.0f * DegreesPerRadian);
    float l = SunEpochLongitude + n + e;
    l = SubtractTurnsWhileAtLeast(l, 360.0f, 360.0f);
    return {n, m, e, l};
}

void ComputeSun(const ObservingParameters& parameters, SkyState& sky, CurrentObject& object,
                const PlaceOperation& place) {
    ComputeDaysSinceEpoch(parameters, sky);
    const SunPosition sun = ComputeSunPosition(sky.daysSinceEpoch);
    sky.sunMeanAnomaly = sun.meanAnomaly;
    sky.sunLongitude = sun.longitude;

    EclipticToEquatorial(sun.longitude, 0.0f, object);
    object.markClass = SunMarkClass;
    if (place) place(object);
}

}  // namespace zenovar

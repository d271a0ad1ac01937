/*
 * Turns fixed orbital elements and a day count into the planets' places as seen from the Earth.
 * Each planet is located in its own orbit around the Sun, projected onto the ecliptic, combined
 * with the Earth's position to give geocentric longitude and latitude, and then converted to
 * equatorial coordinates, stored and offered for placing. The Earth's longitude and radius are
 * shared through the sky state, so ComputeEarth has to run before either planet loop, and again
 * whenever the day count changes.
 */
#include "astronomy/planets.hpp"

#include <cmath>

#include "astronomy/angle_reduction.hpp"
#include "astronomy/coordinates.hpp"
#include "common/float_functions.hpp"

namespace zenovar {

namespace {

// 0.9856263 is 360 / 365.25 in single precision; the equation-of-centre factor is twice
// 180/pi and is used in double precision.
inline constexpr float PlanetDailyMotion = 0.9856263f;
inline constexpr double PlanetCentreFactor = 114.5915573333;

constexpr bool IsInnerRow(int row) { return row >= FirstInnerPlanetSlot && row <= LastInnerPlanetSlot; }

// The latitude formula divides by R sin(l' - L), which is zero when the planet's projected
// longitude and the Earth's coincide or are half a turn apart. Its limit there is the
// planet's height above the ecliptic over its distance from the Earth in the ecliptic plane,
// |r' - R| when aligned and r' + R when opposite.
bool LatitudeFormulaDegenerate(float longitudeDifference) {
    // fmod is exact, so this holds for exact multiples of 180 of either sign; -180 leaves -0,
    // which also compares equal to 0.
    return std::fmod(longitudeDifference, 180.0f) == 0.0f;
}

float LatitudeLimit(float tangentOfPsi, float projectedRadius, float earthRadius,
                    float longitudeDifference) {
    // The caller has already established a multiple of 180, so a non-zero remainder here means
    // opposite sides: 360 counts as aligned, 180 and -180 as opposite.
    const bool aligned = std::fmod(longitudeDifference, 360.0f) == 0.0f;
    const float distance = aligned ? std::fabs(projectedRadius - earthRadius)
                                   : projectedRadius + earthRadius;
    return Atan(tangentOfPsi * projectedRadius / distance) * DegreesPerRadian;
}

}  // namespace

// The row must be 1 to 9: it is used as an index without a check, and row 0 has a period of 0,
// which is a divisor here.
HeliocentricPosition ComputeHeliocentric(int row, const SkyState& sky) {
    const ElementRow& e = ElementTable[row];
    // Mean motion in degrees since the epoch. After 365.25 days a period of 0.24085 years gives
    // about 1494.7, which the next step lowers to about 54.7. A negative day count stays negative
    // until the longitude is wrapped below.
    float n = (sky.daysSinceEpoch / e.period) * PlanetDailyMotion;
    n = SubtractTurnsWhileAbove(n, 360.0f, 360.0f);
    const float meanAnomaly = (n - e.perihelionLongitude + e.epochLongitude) / DegreesPerRadian;
    const float sinM = Sin(meanAnomaly);

    // The one sum carried in double precision and rounded once.
    const double wide = (static_cast<double>(n) + static_cast<double>(e.epochLongitude)) +
                        (static_cast<double>(e.eccentricity) * static_cast<double>(sinM)) *
                            PlanetCentreFactor;
    float l = static_cast<float>(wide);
    l = SubtractTurnsWhileAtLeast(l, 360.0f, 360.0f);
    l = AddTurnsWhileBelow(l, 0.0f, 360.0f);

    const float nu = l - e.perihelionLongitude;
    const float numerator = e.semiMajorAxis * (1.0f - e.eccentricity * e.eccentricity);
    // The polar equation of an ellipse. The eccentricities in the table stay below 0.25, so the
    // denominator stays well above 0.
    const float denominator = 1.0f + e.eccentricity * Cos(nu / DegreesPerRadian);
    return {l, nu, numerator / denominator};
}

EclipticProjection ProjectToEcliptic(int row, float longitude, float radius) {
    const ElementRow& e = ElementTable[row];
    const float u = (longitude - e.ascendingNode) / DegreesPerRadian;
    const float i = e.inclination / DegreesPerRadian;
    const float s = Sin(u) * Sin(i);
    // |s| is at most sin 17.2 degrees (Pluto): the root is never near 0.
    const float psi = Atan(s / std::sqrt(1.0f - s * s)) * DegreesPerRadian;
    float first = Atan(Tan(u) * Cos(i)) * DegreesPerRadian;
    const float reference = longitude - e.ascendingNode;
    if (first < 0.0f) first = first + 180.0f;
    // The reference may be negative, because the node is subtracted without wrapping. For -90 the
    // candidates are 90 and 270, at circular distances 180 and 0, so the second is taken.
    const float x = NearerCandidateRule(first, first + 180.0f, reference);
    return {psi, e.ascendingNode + x, Cos(psi / DegreesPerRadian) * radius};
}

float NearerCandidateRule(float first, float second, float reference) {
    auto distance = [reference](float candidate) {
        // The smaller of the two values is the true distance around the circle as long as the
        // angles are no more than 540 degrees apart. A wider gap would need reducing first.
        const float apart = std::fabs(candidate - reference);
        return std::fmin(apart, std::fabs(360.0f - apart));
    };
    return distance(second) < distance(first) ? second : first;
}

// No projection step is needed, since the Earth's orbit lies in the ecliptic.
void ComputeEarth(SkyState& sky) {
    const HeliocentricPosition earth = ComputeHeliocentric(EarthSlot, sky);
    sky.earthLongitude = earth.heliocentricLongitude;
    sky.earthRadius = earth.radiusVector;
}

GeocentricPosition ComputeGeocentric(int row, const SkyState& sky) {
    const float earthLongitude = sky.earthLongitude;
    const float earthRadius = sky.earthRadius;
    const HeliocentricPosition helio = ComputeHeliocentric(row, sky);
    const EclipticProjection p = ProjectToEcliptic(row, helio.heliocentricLongitude,
                                                   helio.radiusVector);
    const float lp = p.projectedLongitude;
    const float rp = p.projectedRadius;

    float lambda;
    // An inner planet is found as an offset from the Sun's direction, which is the Earth's
    // longitude plus 180; an outer one as an offset from its own heliocentric longitude. With both
    // longitudes at 100, the inner planet appears at 280 and the outer at 100. Choosing the form
    // by orbit keeps each denominator positive, so a plain arctangent needs no quadrant
    // correction.
    if (IsInnerRow(row)) {
        const float a = (earthLongitude - lp) / DegreesPerRadian;
        lambda = Atan(Sin(a) / (earthRadius - Cos(a) * rp) * rp) * DegreesPerRadian +
                 earthLongitude + 180.0f;
    } else {
        const float a = (lp - earthLongitude) / DegreesPerRadian;
        lambda = Atan(Sin(a) * earthRadius / (rp - Cos(a) * earthRadius)) *
                     DegreesPerRadian +
                 lp;
    }
    // The projected longitude can exceed 360, and the arctangent can take the sum below 0, so
    // wrapping is needed in both directions.
    lambda = AddTurnsWhileBelow(lambda, 0.0f, 360.0f);
    lambda = SubtractTurnsWhileAtLeast(lambda, 360.0f, 360.0f);

    const float difference = lp - earthLongitude;
    const float b = difference / DegreesPerRadian;
    const float c = (lambda - lp) / DegreesPerRadian;
    const float t = Tan(p.heliocentricLatitude / DegreesPerRadian);
    float beta;
    // Tested on the degree difference, because the sine of half a turn in rounded radians is not
    // exactly 0 and would let the division through.
    if (LatitudeFormulaDegenerate(difference)) {
        beta = LatitudeLimit(t, rp, earthRadius, difference);
    } else if (IsInnerRow(row)) {
        // The same quantity as in the outer branch but multiplied in a different order, so merging
        // the two could change the last digits.
        beta = Atan(t * Sin(c) / (Sin(b) * earthRadius) * rp) * DegreesPerRadian;
    } else {
        beta = Atan(t * Sin(c) * rp / (Sin(b) * earthRadius)) * DegreesPerRadian;
    }
    return {lambda, beta};
}

namespace {

void FinishPlanet(int row, const GeocentricPosition& position, BodyTable& bodies,
                  CurrentObject& object, const PlaceOperation& place) {
    EclipticToEquatorial(position.longitude, position.latitude, object);
    // Copied before place runs, because place receives the object by non-const reference and may
    // alter it.
    bodies.slots[row].rightAscension = object.rightAscension;
    bodies.slots[row].declination = object.declination;
    object.markClass = ElementTable[row].markClass;
    if (place) place(object);
}

}  // namespace

void ComputeInnerPlanets(const SkyState& sky, BodyTable& bodies, CurrentObject& object,
                         const PlaceOperation& place) {
    // Every row reuses the one object, so place must use or copy what it needs before it returns.
    for (int row = FirstInnerPlanetSlot; row <= LastInnerPlanetSlot; ++row) FinishPlanet(row, ComputeGeocentric(row, sky), bodies, object, place);
}

void ComputeOuterPlanets(const SkyState& sky, BodyTable& bodies, CurrentObject& object,
                         const PlaceOperation& place) {
    for (int row = FirstOuterPlanetSlot; row <= LastOuterPlanetSlot; ++row) FinishPlanet(row, ComputeGeocentric(row, sky), bodies, object, place);
}

}  // namespace zenovar

#pragma once
// The planets' geocentric places from fixed mean orbital elements: a one-term equation of
// centre in the orbit, the tilt of the orbit onto the ecliptic, and plane triangles with the
// Earth's heliocentric position.
#include <array>

#include "astronomy/placing.hpp"
#include "common/records.hpp"

namespace zenovar {

struct ElementRow {
    float period;               // years
    float epochLongitude;       // degrees, mean longitude at 1975 January 0.0 UT
    float perihelionLongitude;  // degrees
    float eccentricity;
    float semiMajorAxis;        // astronomical units
    float inclination;          // degrees
    float ascendingNode;        // degrees
    float markClass;
};

// Row p is BodyTable slot p; row 0 does not exist. The Earth's row is only used by ComputeEarth:
// its inclination, node and mark class are never read.
inline constexpr std::array<ElementRow, 10> ElementTable = {{
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.24085f, 320.66306f, 77.06645f, 0.205629f, 0.387099f, 7.00427f, 48.03493f, 11.0f},
    {0.61521f, 310.97452f, 131.21928f, 0.006785f, 0.723332f, 3.39438f, 76.46475f, 12.0f},
    {1.00004f, 99.53431f, 102.51044f, 0.01672f, 1.0f, 0.0f, 0.0f, 0.0f},
    {1.88089f, 249.6292f, 335.59882f, 0.093382f, 1.523691f, 1.84983f, 49.36466f, 14.0f},
    {11.86224f, 355.21414f, 13.91992f, 0.04846f, 5.202804f, 1.3045f, 100.19608f, 15.0f},
    {29.45771f, 104.17278f, 92.55832f, 0.05563f, 9.538844f, 2.48933f, 113.43842f, 16.0f},
    {84.01247f, 205.78287f, 170.25471f, 0.04725f, 19.181854f, 0.77316f, 73.87283f, 17.0f},
    {164.79558f, 249.91463f, 44.40592f, 0.008586f, 30.05796f, 1.77236f, 131.50507f, 18.0f},
    {246.378f, 202.3345f, 224.258f, 0.246115f, 39.29976f, 17.14451f, 109.9965f, 19.0f},
}};

struct HeliocentricPosition {
    float heliocentricLongitude;  // l, degrees, 0 up to 360
    float trueAnomaly;            // l - perihelionLongitude, not reduced
    float radiusVector;           // r, astronomical units
};

struct EclipticProjection {
    float heliocentricLatitude;  // psi, degrees
    float projectedLongitude;    // l', from ascendingNode up to ascendingNode + 360
    float projectedRadius;       // r' = r cos psi
};

HeliocentricPosition ComputeHeliocentric(int row, const SkyState& sky);
EclipticProjection ProjectToEcliptic(int row, float longitude, float radius);

// Of two candidate angles half a turn apart, the one nearer around the circle to the reference;
// the second only when strictly nearer.
float NearerCandidateRule(float first, float second, float reference);

// Sets earthLongitude and earthRadius. Needs daysSinceEpoch.
void ComputeEarth(SkyState& sky);

// Mercury and Venus, then Mars to Pluto: each stored in its BodyTable slot and handed to place
// with its row's mark class. Need earthLongitude and earthRadius.
void ComputeInnerPlanets(const SkyState& sky, BodyTable& bodies, CurrentObject& object,
                         const PlaceOperation& place);
void ComputeOuterPlanets(const SkyState& sky, BodyTable& bodies, CurrentObject& object,
                         const PlaceOperation& place);

// The geocentric ecliptic longitude and latitude of row p (1, 2 or 4 to 9), in degrees.
struct GeocentricPosition {
    float longitude;
    float latitude;
};
GeocentricPosition ComputeGeocentric(int row, const SkyState& sky);

}  // namespace zenovar

#pragma once
// Ecliptic to equatorial coordinates for the Sun, Moon and planets, and equatorial to
// horizontal coordinates for every object that is placed on the chart.
#include "common/records.hpp"

namespace zenovar {

// The obliquity of the ecliptic, the same for every date.
inline constexpr float Obliquity = 23.43f;

// Sets rightAscension (hours) and declination (degrees) of the object from the ecliptic
// longitude and latitude in degrees; nothing else. The right ascension is not wrapped: with a
// non-zero latitude near longitude 0 or 360 it can lie slightly outside 0 to 24 hours.
void EclipticToEquatorial(float longitude, float latitude, CurrentObject& object);

// hourAngle = localSiderealTime - rightAscension, raised by 24 hours once if negative.
void ComputeHourAngle(CurrentObject& object, float localSiderealTime);

// The sine and cosine of the observer's latitude (taken to radians by DegreesPerRadian): the
// same for every object placed against that latitude, so a chart works them out once.
struct LatitudeTerms {
    float sine = 0.0f;
    float cosine = 0.0f;
};
LatitudeTerms TermsOfLatitude(float latitude);

// Sets altitude from declination, hourAngle and the observer's latitude (its terms); -90 to
// 90 degrees.
void ComputeAltitude(CurrentObject& object, const LatitudeTerms& latitude);

// Sets azimuth (0 north, 90 east) from declination, altitude, hourAngle and the latitude.
// Needs the altitude that ComputeAltitude left for the same object.
void ComputeAzimuth(CurrentObject& object, const LatitudeTerms& latitude);

// The last steps of ComputeAzimuth: the azimuth for a cosine of the azimuth F, counted from
// north, with the guard that keeps the square root defined for F at or slightly beyond +-1.
float AzimuthFromDirectionCosine(float directionCosine, float hourAngle);

}  // namespace zenovar

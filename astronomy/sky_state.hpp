#pragma once
// The working values of one chart and the one object being placed.

namespace zenovar {

struct SkyState {
    float dayNumber = 0.0f;          // day of the year, January 1 = 1
    float universalTime = 0.0f;      // hours
    float localSiderealTime = 0.0f;  // hours
    float daysSinceEpoch = 0.0f;     // days since 1975 January 0.0 UT
    float sunMeanAnomaly = 0.0f;     // degrees
    float sunLongitude = 0.0f;       // degrees
    float earthLongitude = 0.0f;     // degrees
    float earthRadius = 0.0f;        // astronomical units
};

struct CurrentObject {
    float rightAscension = 0.0f;  // hours
    float declination = 0.0f;     // degrees
    float markClass = 0.0f;       // whole for bodies; object files may give any number
    float hourAngle = 0.0f;       // hours, 0 to 12 west of the meridian
    float altitude = 0.0f;        // degrees
    float azimuth = 0.0f;         // degrees from north through east
};

}  // namespace zenovar

#pragma once
// The records of the real sky. Its values are doubles, as ERFA's are: nothing here passes
// through the single-precision method of the program's own sky.
#include <array>
#include <string>

namespace zenovar {

// One instant: Universal Time (UT1) as a two-part Julian date, and TT - UT.
struct RealInstant {
    double julianDayUt = 0.0;      // the whole part, ending in .5 (the midnight before)
    double dayFractionUt = 0.0;    // days after that midnight, 0 to 1
    double deltaTSeconds = 0.0;    // TT - UT
};

// The observer, on the Earth's surface at sea level.
struct RealPlace {
    double westLongitude = 0.0;  // degrees, positive to the west, counted fully
    double latitude = 0.0;       // degrees, positive to the north (geodetic)
};

// Where one body or star is seen.
struct RealPosition {
    double rightAscension = 0.0;   // hours, apparent and topocentric, equinox of date
    double declination = 0.0;      // degrees, likewise
    double azimuth = 0.0;          // degrees from north through east
    double airlessAltitude = 0.0;  // degrees, without refraction
    double altitude = 0.0;         // degrees, refracted by standard air
    double hourAngle = 0.0;        // hours, -12 to 12, positive west of the meridian
    double distance = 0.0;         // astronomical units from the observer; 0 for a star
};

// The bodies in the program's slot order (records.hpp): slot n of the body table is entry n - 1.
inline constexpr int RealBodyCount = 11;
inline constexpr int RealEarthEntry = 2;  // the Earth is the observer's: never placed

struct RealBody {
    std::string name;
    RealPosition position;
};

struct RealSky {
    RealInstant instant;
    RealPlace place;
    double localSiderealTime = 0.0;  // hours, apparent (true equinox of date)
    double moonIlluminated = 0.0;    // fraction of the Moon's disc lit, 0 to 1
    std::array<RealBody, RealBodyCount> bodies;  // the Earth's entry keeps zero position
};

}  // namespace zenovar

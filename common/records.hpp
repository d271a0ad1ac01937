#pragma once
// The records every part of a run shares: the observing parameters, the body table, the working
// values of one chart and the one object being placed. One instance of each lives in the
// Program object; tests make as many as they like.
#include <array>
#include <string>

namespace zenovar {

// 180/pi rounded to single precision: the factor of every degree/radian conversion.
inline constexpr float DegreesPerRadian = 57.29578f;

struct ObservingParameters {
    float year = 0.0f;
    float month = 0.0f;
    float day = 0.0f;
    float hour = 0.0f;           // Universal Time, decimal hours
    float westLongitude = 0.0f;  // degrees, positive to the west
    float latitude = 0.0f;       // degrees, positive to the north
    std::string horizon;         // "N", "E", "S" or "W" once accepted
    float plotOption = 0.0f;     // 1 solar system, 2 with stars, 3 also the user's file
    std::string objectFileName;
    float changeOneFlag = 0.0f;  // 1 while the menu asks for one value, 0 in a full entry
    // The place's own date and clock with its offset from UT (" 2027 7 4   21:30 UTC-6"), which
    // the chart's time line shows instead of the UT date and hour; empty, as the dialogue
    // leaves it, for the UT line.
    std::string localTimeLine;
};

struct BodyEntry {
    std::string name;
    float rightAscension = 0.0f;  // hours
    float declination = 0.0f;     // degrees
};

inline constexpr int FirstBodySlot = 1;
inline constexpr int LastBodySlot = 11;
inline constexpr int EarthSlot = 3;
inline constexpr int SunSlot = 10;
inline constexpr int MoonSlot = 11;
// The planets other than the Earth: the inner two before its slot, the outer six after it.
inline constexpr int FirstInnerPlanetSlot = 1;
inline constexpr int LastInnerPlanetSlot = EarthSlot - 1;
inline constexpr int FirstOuterPlanetSlot = EarthSlot + 1;
inline constexpr int LastOuterPlanetSlot = SunSlot - 1;

// Slot 0 exists and is never used, so slot numbers read as they are spoken.
struct BodyTable {
    std::array<BodyEntry, LastBodySlot + 1> slots;
};

// The names of slots 1 to 11, set once at start.
void SetBodyNames(BodyTable& table);

// The working values of one chart.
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

// The one object being placed.
struct CurrentObject {
    float rightAscension = 0.0f;  // hours
    float declination = 0.0f;     // degrees
    float markClass = 0.0f;       // whole for bodies; object files may give any number
    float hourAngle = 0.0f;       // hours, 0 to 12 west of the meridian
    float altitude = 0.0f;        // degrees
    float azimuth = 0.0f;         // degrees from north through east
};

}  // namespace zenovar

#pragma once
// The records every part of a run shares. One instance of each lives in the Program object;
// tests make as many as they like.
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

// Slot 0 exists and is never used, so slot numbers read as they are spoken.
struct BodyTable {
    std::array<BodyEntry, LastBodySlot + 1> slots;
};

// The names of slots 1 to 11, set once at start.
void SetBodyNames(BodyTable& table);

}  // namespace zenovar

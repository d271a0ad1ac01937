#include "astronomy/sidereal_time.hpp"

#include <algorithm>
#include <cmath>

#include "astronomy/angle_reduction.hpp"

namespace zenovar {

bool IsLeapYear(float year) {
    const float quarter = year * 0.25f;
    return std::floor(quarter) == quarter;
}

int SiderealYearRow(float year) {
    const float rounded = std::floor((year - static_cast<float>(SiderealYearRowOffset)) + 0.5f);
    // Clamped while still a float, so that no value outside int's range is ever converted.
    const float row = std::clamp(rounded, static_cast<float>(FirstSiderealYearRow),
                                 static_cast<float>(LastSiderealYearRow));
    return static_cast<int>(row);
}

namespace {

float DayNumber(float year, float month, float day) {
    const bool leap = IsLeapYear(year);
    float offset;
    // March 1 gives floor(122.4) - 63 + 1 = 60 in a common year and 61 in a leap year.
    if (month <= 2.0f) {
        offset = std::floor(((month - 1.0f) * (leap ? 62.0f : 63.0f)) * 0.5f);
    } else {
        // 30.6f lies slightly above 30.6, which keeps floor(4 * 30.6 + 30.6) at 153.
        offset = std::floor(month * 30.6f + 30.6f) - (leap ? 62.0f : 63.0f);
    }
    return offset + day;
}

}  // namespace

void ComputeSiderealTime(const ObservingParameters& parameters, SkyState& sky) {
    const float dayNumber = DayNumber(parameters.year, parameters.month, parameters.day);
    const float yearConstant = SiderealYearTable[SiderealYearRow(parameters.year)];

    float t = 0.065709f * dayNumber - yearConstant;
    t = t + 1.002743f * parameters.hour;
    // The longitude enters in whole hours, rounded down.
    t = t - std::floor(parameters.westLongitude / 15.0f);
    t = SubtractTurnsWhileAbove(t, 24.0f, 24.0f);
    // Early in the year the sum is negative: day 1 of 1975 at hour 0 and longitude 0 gives about
    // -17.33, raised to 6.67.
    t = AddTurnsWhileBelow(t, 0.0f, 24.0f);

    sky.dayNumber = dayNumber;
    sky.universalTime = parameters.hour;
    sky.localSiderealTime = t;
}

void ComputeDaysSinceEpoch(const ObservingParameters& parameters, SkyState& sky) {
    const float years = std::floor(parameters.year - static_cast<float>(MethodFirstYear));
    const float leapDays = std::floor(0.25f * years + 0.5f);
    sky.daysSinceEpoch = 365.0f * years + leapDays + sky.dayNumber + sky.universalTime / 24.0f;
}

}  // namespace zenovar

#pragma once
// Calendar and sidereal time: the day number within the year, the local sidereal time, and the
// count of days since the epoch 1975 January 0.0 UT that drives the Sun, Moon and planets.
#include <array>

#include "astronomy/calendar.hpp"
#include "common/records.hpp"

namespace zenovar {

// Row k of the table is the year MethodFirstYear - 1 + k: row 1 the method's first year.
inline constexpr int SiderealYearRowOffset = MethodFirstYear - 1;
inline constexpr int FirstSiderealYearRow = 1;
inline constexpr int LastSiderealYearRow = MethodLastYear - SiderealYearRowOffset;

// Hours subtracted from the day-number term to give the Greenwich sidereal time at 0 h UT,
// row k = year - 1974. Row 0 does not exist; it is kept so that rows read as they are numbered.
inline constexpr std::array<float, LastSiderealYearRow + 1> SiderealYearTable = {
    0.0f,
    17.39722f,  17.413525f, 17.363611f, 17.379644f, 17.395557f, 17.411472f, 17.361677f,
    17.377592f, 17.393505f, 17.409422f, 17.359625f, 17.37554f,  17.391455f, 17.407368f,
    17.357573f, 17.373487f, 17.389402f, 17.405315f, 17.35552f,  17.371435f, 17.387348f,
    17.403275f, 17.353468f, 17.369383f, 17.385298f, 17.40121f,
};

// A year is a leap year when it is a whole multiple of 4; a year with a fraction never is.
bool IsLeapYear(float year);

// The row for a year: year - 1974 rounded, halves up. The dialogue accepts years from just
// above 1974 to just below 2001, whose rounding can fall one row outside the table; those take
// the nearest row, 1975's or 2000's constant.
int SiderealYearRow(float year);

// Sets dayNumber, universalTime and localSiderealTime from year, month, day, hour and
// westLongitude.
void ComputeSiderealTime(const ObservingParameters& parameters, SkyState& sky);

// Sets daysSinceEpoch from year and the dayNumber and universalTime that ComputeSiderealTime
// left for the same parameters.
void ComputeDaysSinceEpoch(const ObservingParameters& parameters, SkyState& sky);

}  // namespace zenovar

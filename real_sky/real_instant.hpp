#pragma once
// The instant of a real sky from a Gregorian date and an hour of Universal Time.
#include <optional>

#include "real_sky/real_records.hpp"

namespace zenovar {

// The years of the real sky: its ephemerides and TT - UT are kept to these.
inline constexpr int FirstRealYear = 1800;
inline constexpr int LastRealYear = 2200;

// The instant at hour (0 to 24) of the Gregorian date, with its TT - UT; nothing when the date
// is no date of the calendar or the instant lies outside 1800 January 1 0 h to 2200 December 31
// 24 h. Reads its arguments only.
std::optional<RealInstant> RealInstantAt(int year, int month, int day, double hour);

// The same with TT - UT given instead of computed (to compare with another ephemeris at its TT).
std::optional<RealInstant> RealInstantAt(int year, int month, int day, double hour, double deltaTSeconds);

// The instant `days` after start (its TT - UT computed anew), or nothing outside the range.
// Reads start.
std::optional<RealInstant> RealInstantAfter(const RealInstant& start, double days);

// The Gregorian date and UT hour (0 to 24) of an instant; the range's last instant is 2200
// December 31 at 24 h rather than a day outside. Reads instant; writes the four values.
void CalendarOf(const RealInstant& instant, int& year, int& month, int& day, double& hour);

// TT of the instant as a two-part Julian date; reads instant, writes the two parts.
void TerrestrialTime(const RealInstant& instant, double& julianDay, double& dayFraction);

}  // namespace zenovar

#pragma once
// What the dialogue accepts for each observing value. Every way of entering the values uses
// these, so a value accepted anywhere is accepted everywhere.
#include <optional>
#include <string>
#include <string_view>

namespace zenovar {

// The bounds are exclusive: fractions pass anywhere inside the open interval.
constexpr bool YearAccepted(float year) { return year > 1974.0f && year < 2001.0f; }
constexpr bool MonthAccepted(float month) { return month > 0.0f && month < 13.0f; }
constexpr bool DayAccepted(float day) { return day > 0.0f && day < 32.0f; }
constexpr bool HourAccepted(float hour) { return hour > -1.0f && hour < 25.0f; }
constexpr bool WestLongitudeAccepted(float longitude) { return longitude > -1.0f && longitude < 361.0f; }
constexpr bool LatitudeAccepted(float latitude) { return latitude > -91.0f && latitude < 91.0f; }

// "N", "E", "S" or "W" for those letters in either case; nothing for any other answer.
std::optional<std::string> HorizonLetterFrom(std::string_view answer);

// A plot option below 1 or above 3 becomes 2; anything from 1 to 3 stays as given.
constexpr float PlotOptionFrom(float answer) { return answer < 1.0f || answer > 3.0f ? 2.0f : answer; }

}  // namespace zenovar

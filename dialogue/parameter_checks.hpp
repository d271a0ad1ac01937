#pragma once
// What the dialogue accepts for each observing value. Every way of entering the values uses
// these, so a value accepted anywhere is accepted everywhere, and every text that tells the
// user a range (the prompt, the chart tool's refusal and its help) is made from the same
// bounds.
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/calendar.hpp"
#include "common/records.hpp"

namespace zenovar {

// One number the dialogue asks for. The bounds are exclusive: fractions pass anywhere inside
// the open interval, so the whole numbers shown to the user run from above + 1 to below - 1.
struct ParameterRange {
    std::string_view option;       // the chart tool's option, without its dashes
    std::string_view label;        // the prompt's words before the range
    std::string_view description;  // what the chart tool's help calls the value
    std::string_view unit;         // the chart tool's refusal names the unit, where there is one
    int above;
    int below;
    bool highestFirst = false;     // latitude is shown north first, with its sign
    float ObservingParameters::*field;

    constexpr bool accepts(float value) const {
        return value > static_cast<float>(above) && value < static_cast<float>(below);
    }
    // The prompt, e.g. "Year (1975-2000): " or "Latitude (+90--90): ".
    std::string prompt() const;
    // "above 1974 and below 2001", as the chart tool states what it accepts.
    std::string bounds() const;
};

inline constexpr ParameterRange YearRange{"year", "Year", "year", "", MethodFirstYear - 1, MethodLastYear + 1, false,
                                          &ObservingParameters::year};
inline constexpr ParameterRange MonthRange{"month", "Month", "month", "", 0, 13, false,
                                           &ObservingParameters::month};
inline constexpr ParameterRange DayRange{"day", "Day", "day", "", 0, 32, false, &ObservingParameters::day};
inline constexpr ParameterRange HourRange{"hour", "Hour", "hour in Universal Time", "UT", -1, 25, false,
                                          &ObservingParameters::hour};
inline constexpr ParameterRange WestLongitudeRange{"west-longitude", "West Longitude", "degrees west of Greenwich",
                                                   "degrees west", -1, 361, false,
                                                   &ObservingParameters::westLongitude};
inline constexpr ParameterRange LatitudeRange{"latitude", "Latitude", "degrees north", "degrees north", -91, 91,
                                              true, &ObservingParameters::latitude};

// "N", "E", "S" or "W" for those letters in either case; nothing for any other answer.
std::optional<std::string> HorizonLetterFrom(std::string_view answer);

// A plot option below 1 or above 3 becomes 2; anything from 1 to 3 stays as given.
constexpr float PlotOptionFrom(float answer) { return answer < 1.0f || answer > 3.0f ? 2.0f : answer; }

}  // namespace zenovar

#pragma once
// The chart of both skies for observing values the program already holds (a chart it has
// drawn), as the chart tool's --sky both takes the same values typed as its options.
#include <optional>
#include <string>

#include "common/records.hpp"
#include "real_chart/sky_choice.hpp"

namespace zenovar {

// The request, or why there is none: the reason as a sentence for the user.
struct BothRequest {
    std::optional<RealChartRequest> request;
    std::string refusal;  // empty when there is a request
};

// Each float read back as the double of its shortest text, which is the number a user typed
// wherever it fitted a float (the tool reads that same text as a double); the date must be a
// whole day of the calendar within the real sky's years. Reads parameters' year, month, day,
// hour, westLongitude and latitude; writes nothing else.
BothRequest BothRequestOf(const ObservingParameters& parameters);

}  // namespace zenovar

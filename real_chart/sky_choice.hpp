#pragma once
// Which sky a chart shows, and the request for one of the real sky.
#include <string>
#include <string_view>

#include "real_sky/real_records.hpp"

namespace zenovar {

// The program's own (its 1980s method), the real sky of the date, or the program's own with
// each body's real place beside its own.
enum class SkyChoice { Method1980, Real, Both };

// The option's words: "1980", "real", "both".
std::string_view SkyChoiceName(SkyChoice choice);

// The text after the chart's title that names the sky (empty for the program's own).
std::string_view SkyChoiceCredit(SkyChoice choice);

// One chart of the real sky (or of both): the instant and place in full precision; the
// observing parameters (their float date, hour, place, horizon, plot option and file) say the
// rest and are what the chart's text lines show.
struct RealChartRequest {
    SkyChoice choice = SkyChoice::Real;
    RealInstant instant;
    RealPlace place;
};

}  // namespace zenovar

#pragma once
// A night in motion: a run of instants, each next one a fixed number of minutes after the last.
// Each frame holds the date and hour the dialogue would hold had a person typed that instant,
// so that a frame's chart (chart_runs/night_charts) is exactly the chart the program draws
// for it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.hpp"

namespace zenovar {

// The time between two frames, exactly as written: minutes = billionths / 10^9. A step longer
// than any night within the calendar's range (26 years) is kept as that bound, since one such
// step leaves the range already.
struct FrameStep {
    std::int64_t billionths = 0;
};

// The exact step of a decimal text in the program's number notation (blanks around it, sign,
// digits with at most one point, exponent E or D); a problem for the user otherwise: not a
// number, not greater than 0, or finer than a billionth of a minute.
struct FrameStepReading {
    std::optional<FrameStep> step;
    std::string problem;  // "is not a number", "is not greater than 0", ...
};
FrameStepReading ReadFrameStep(std::string_view text);

// Where the frames leave the range the method's tables cover, or a start that is no day of
// the calendar (a fraction of a year, month or day, or February 30) or whose hour the dialogue
// would not accept, which no step can follow.
enum class NightProblem { None, StartNotCalendarDate, BeforeFirstYear, AfterLastYear };

struct NightInstants {
    NightProblem problem = NightProblem::None;
    std::size_t firstOutside = 0;  // the first frame outside the range, for BeforeFirstYear/AfterLastYear
    // Frame 0 is the start as given; frame k is k steps later, its date rolled on as the
    // calendar rolls (month ends, leap years) with its hour from 0 to 24, the single-precision
    // value nearest the exact instant. Empty when there is a problem.
    std::vector<ObservingParameters> frames;
};

// The date and hour of `count` frames from `start`; every other value as in `start`.
NightInstants NightFrameInstants(const ObservingParameters& start, std::size_t count, FrameStep step);

}  // namespace zenovar

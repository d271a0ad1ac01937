#pragma once
// A night in motion: the charts of a run of instants, each next one a fixed number of minutes
// after the last. Each frame holds the date and hour the dialogue would hold had a person typed
// that instant, so that a frame is exactly the chart the program draws for it. The object
// lists are read once, at the first frame, and their objects placed again for every frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.hpp"
#include "dialogue/headless_chart.hpp"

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

// The charts of the frames, drawn one at a time, each on a program of its own, as a separate
// run of the chart would draw it. The catalogue and the user's object file are read at the
// first chart that plots them (a file that cannot be read throws FatalFault there, as the
// chart run does) and their objects placed from memory for every later chart.
class NightCharts {
public:
    explicit NightCharts(std::vector<ObservingParameters> frames);
    ~NightCharts();
    NightCharts(const NightCharts&) = delete;
    NightCharts& operator=(const NightCharts&) = delete;

    std::size_t count() const { return frames_.size(); }
    const ObservingParameters& frame(std::size_t k) const { return frames_.at(k); }

    // The chart of frame k, valid until the next call.
    HeadlessChart& draw(std::size_t k);

private:
    struct KeptLists;
    std::vector<ObservingParameters> frames_;
    std::unique_ptr<KeptLists> kept_;
    std::unique_ptr<HeadlessChart> chart_;
};

}  // namespace zenovar

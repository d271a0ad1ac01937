#pragma once
// The chart tool's options checked as the dialogue checks its answers, and the rules between
// them; every refusal is thrown as a Refusal before any output.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chart_tool/tool_options.hpp"
#include "common/records.hpp"
#include "dialogue/night_frames.hpp"
#include "real_chart/sky_choice.hpp"

namespace zenovar {

// The night's options, read and checked.
struct NightRequest {
    std::size_t frames = 1;
    FrameStep step{};
    int delayMilliseconds = 100;
    std::optional<std::string> gif;
    bool paper = false;  // the GIF black on white
    bool play = false;
    bool red = false;  // the play red on black
};

// The observing parameters the numbers, the horizon and the plot option give, each checked
// against its range. Reads texts; throws Refusal.
// The value a number's text stands for in the dialogue's notation (blanks dropped, a D
// exponent as an E), in full precision, without checking it: the checks come with the others.
double NumberTextValue(const std::string& text);

ObservingParameters AcceptedParameters(const OptionTexts& texts);

// The sky --sky names. Reads texts' sky; throws Refusal.
SkyChoice AcceptedSky(const OptionTexts& texts);

// For the real sky: the observing parameters as AcceptedParameters gives them, the numbers
// checked against the real sky's ranges instead (a whole year from 1800 to 2200, a whole month,
// a whole day of that month, an hour from 0 to 24, a west longitude from -180 to 360, a latitude
// from -90 to 90), and the request with the instant and place read in full precision. With
// Both the parameters are AcceptedParameters' (the program's own chart is drawn) and the
// request is the same instant and place. Reads texts; writes parameters; throws Refusal.
RealChartRequest AcceptedRealChart(const OptionTexts& texts, SkyChoice choice, ObservingParameters& parameters);

// The real sky's frames of a night from `start`: frame k the instant k steps later, its
// parameters' date and hour its calendar's; a night that leaves 1800 to 2200 is refused.
// Reads start, the night's frames and step, texts' every; throws Refusal.
struct RealFrame {
    ObservingParameters parameters;
    RealChartRequest request;
};
std::vector<RealFrame> RealNightFrames(const ObservingParameters& start, const RealChartRequest& request,
                                       const NightRequest& night, const OptionTexts& texts);

// The outputs' names as a usage error finds fault with them: an empty name, one file (or
// standard output) for two outputs, standard output asked for both an output and the
// positions, --paper with no picture it could colour. Reads texts' outputs, gif, json and
// paper; throws Refusal.
void CheckOutputNames(const OptionTexts& texts);

// No output is a file the run reads (the object file of option 3, the catalogue as the lookup
// finds it, whichever the option) or the file standard output writes to, by whatever name:
// the files are compared by their identity. Reads texts' outputs and gif, p's plotOption and
// objectFileName, the file system and descriptor 1; throws Refusal.
void CheckOutputsAgainstOtherFiles(const OptionTexts& texts, const ObservingParameters& p);

// Whether any of the night's options was given.
bool NightAsked(const OptionTexts& texts);

// The night's options and how they go with the others. Reads texts; throws Refusal.
NightRequest AcceptedNight(const OptionTexts& texts);

// The frames' dates and hours from `start`; a night that leaves the calendar's range is
// refused. Reads start, night's frames and step, texts' every; throws Refusal.
std::vector<ObservingParameters> NightFrames(const ObservingParameters& start, const NightRequest& night,
                                             const OptionTexts& texts);

}  // namespace zenovar

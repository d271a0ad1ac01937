#pragma once
// The chart tool's command line: every option as the text the user gave, read but not yet
// checked (see option_checks.hpp), and what --help says of each.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/parameter_checks.hpp"

namespace zenovar {

// The numbers the dialogue asks for, in its order, each checked against its range.
inline constexpr const ParameterRange* RangeOptions[] = {&YearRange, &MonthRange,         &DayRange,
                                                         &HourRange, &WestLongitudeRange, &LatitudeRange};

// The files of one chart the tool can write, in the order it writes them.
enum class Output { Png, Pbm, PngAspect, Svg, SvgAspect, Report };
inline constexpr Output Outputs[] = {Output::Png, Output::Pbm,       Output::PngAspect,
                                     Output::Svg, Output::SvgAspect, Output::Report};

// The option that names an output's file, without its dashes.
constexpr std::string_view OptionOf(Output output) {
    switch (output) {
        case Output::Png: return "png";
        case Output::Pbm: return "pbm";
        case Output::PngAspect: return "png-aspect";
        case Output::Svg: return "svg";
        case Output::SvgAspect: return "svg-aspect";
        case Output::Report: return "report";
    }
    return {};
}

// The pictures --paper makes black on white, as their options are named in this build (the
// browser build's tool writes neither PNG nor GIF).
#ifdef __EMSCRIPTEN__
inline constexpr std::string_view PaperPictures = "--svg and --svg-aspect";
#else
inline constexpr std::string_view PaperPictures = "--svg, --svg-aspect, --png, --png-aspect and --gif";
#endif

struct OptionTexts {
    std::array<std::string, std::size(RangeOptions)> numbers;  // one text for each of RangeOptions
    std::array<bool, std::size(RangeOptions)> numberGiven{};  // which of them the command line gave
    // The place and time by name: a city of the table, a zone of tzdata, a local time, the clock.
    std::optional<std::string> city, timeZone, localTime;
    bool now = false;
    bool horizonGiven = false;  // the real sky faces the equator without one
    bool listCities = false;  // write the table's cities, "Name, CC" a line, and end
    std::string horizon, option = "1";
    std::string sky = "1980";  // which sky: "1980", "real" or "both"
    std::optional<std::string> objectFile;
    bool json = false;
    bool paper = false;  // the pictures black on white
    // A night of frames: their count and the minutes between them, the GIF and the play.
    std::optional<std::string> frames, every, delay, gif;
    bool play = false;
    bool red = false;  // the play in red on black
    std::array<std::optional<std::string>, std::size(Outputs)> outputs;  // the file of each of Outputs
    const std::optional<std::string>& output(Output o) const { return outputs[static_cast<std::size_t>(o)]; }
    std::optional<std::string>& output(Output o) { return outputs[static_cast<std::size_t>(o)]; }
};

// The command line read, or the run already ended by it (--help, --version, a usage error
// said on standard error) with its exit status.
struct ReadOptions {
    OptionTexts texts;
    std::optional<int> endStatus;
};

// Reads argv (argv[0] the program's name); writes the help or the version to standard output
// when asked. Reads nothing else; writes ReadOptions.
ReadOptions ReadCommandLine(int argc, char** argv);

}  // namespace zenovar

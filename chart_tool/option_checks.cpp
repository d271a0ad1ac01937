#include "chart_tool/option_checks.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "astronomy/calendar.hpp"
#include "chart_tool/tool_messages.hpp"
#include "chart_tool/tool_outputs.hpp"
#include "common/message_text.hpp"
#include "dialogue/answer_conversion.hpp"
#include "dialogue/parameter_checks.hpp"
#include "images/gif_animation.hpp"
#include "platform/files.hpp"
#include "real_sky/real_instant.hpp"

namespace zenovar {

double NumberTextValue(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c == ' ' || c == '\t') continue;
        digits += (c == 'd' || c == 'D') ? 'e' : c;
    }
    if (digits.empty()) return 0.0;
    return std::strtod(digits.c_str(), nullptr);
}

namespace {

constexpr int MostFrames = 10000;

// Where a night's frames can go in this build.
#ifdef __EMSCRIPTEN__
constexpr std::string_view NightOutputs = "the positions";
#else
constexpr std::string_view NightOutputs = "--gif, --play or the positions";
#endif

[[noreturn]] void Refuse(std::string_view option, std::string_view text, std::string_view problem,
                         std::string_view accepted) {
    throw Refusal{"--" + std::string(option) + " \"" + EscapedForMessage(text) + "\" " + std::string(problem) +
                  "; accepted: " + std::string(accepted)};
}

// A number as the dialogue reads an answer.
float NumberOption(std::string_view option, const std::string& text, std::string_view accepted) {
    const NumberAnswer answer = ConvertNumberAnswer(text);
    if (answer.status == AnswerStatus::Redo) Refuse(option, text, "is not a number", accepted);
    if (answer.status == AnswerStatus::Overflow) Refuse(option, text, "is too large", accepted);
    return answer.value;
}

// A number the dialogue checks against its range, stored where the dialogue stores it.
void RangeOption(ObservingParameters& p, const ParameterRange& range, const std::string& text) {
    const std::string accepted = range.bounds() + (range.unit.empty() ? "" : " (" + std::string(range.unit) + ")");
    const float value = NumberOption(range.option, text, accepted);
    if (!range.accepts(value)) Refuse(range.option, text, "is out of range", accepted);
    p.*range.field = value;
}

// A whole number from `lowest` to `highest`, read as the dialogue reads a number.
int WholeOption(std::string_view option, const std::string& text, int lowest, int highest) {
    const std::string accepted = "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    const float value = NumberOption(option, text, accepted);
    if (!(value >= static_cast<float>(lowest) && value <= static_cast<float>(highest)))
        Refuse(option, text, "is out of range", accepted);
    if (value != std::floor(value)) Refuse(option, text, "is not a whole number", accepted);
    return static_cast<int>(value);
}

// A number in full precision, for the real sky: the dialogue's notation (its reading decides
// what is a number), its digits read as a double.
double RealNumberOption(std::string_view option, const std::string& text, std::string_view accepted) {
    NumberOption(option, text, accepted);
    return NumberTextValue(text);
}

// The horizon, the plot option and the object file, checked as the dialogue checks them.
void AcceptOtherOptions(ObservingParameters& p, const OptionTexts& texts);

}  // namespace

ObservingParameters AcceptedParameters(const OptionTexts& texts) {
    ObservingParameters p;
    for (std::size_t i = 0; i < std::size(RangeOptions); ++i) RangeOption(p, *RangeOptions[i], texts.numbers[i]);
    AcceptOtherOptions(p, texts);
    return p;
}

SkyChoice AcceptedSky(const OptionTexts& texts) {
    if (texts.sky == "1980") return SkyChoice::Method1980;
    if (texts.sky == "real") return SkyChoice::Real;
    if (texts.sky == "both") return SkyChoice::Both;
    Refuse("sky", texts.sky, "is refused", "1980, real or both");
}

RealChartRequest AcceptedRealChart(const OptionTexts& texts, SkyChoice choice, ObservingParameters& p) {
    // The numbers' options in RangeOptions' order: year, month, day, hour, west longitude, latitude.
    const auto text = [&texts](std::size_t i) -> const std::string& { return texts.numbers[i]; };
    const auto option = [](std::size_t i) { return RangeOptions[i]->option; };
    double value[std::size(RangeOptions)] = {};
    if (choice == SkyChoice::Both) {
        p = AcceptedParameters(texts);
        for (std::size_t i = 0; i < std::size(RangeOptions); ++i) value[i] = RealNumberOption(option(i), text(i), "");
        // The real sky takes the date as a day of the calendar, not a fraction of one.
        for (std::size_t i = 0; i < 3; ++i) {
            if (value[i] != std::floor(value[i]))
                Refuse(option(i), text(i), "is not whole", "a whole year, month and day with --sky both");
        }
    } else {
        struct Bounds { double lowest, highest; bool whole; const char* accepted; };
        const Bounds bounds[] = {
            {FirstRealYear, LastRealYear, true, "a whole year from 1800 to 2200 (with --sky real)"},
            {1, 12, true, "a whole month from 1 to 12 (with --sky real)"},
            {1, 31, true, "a whole day of the month (with --sky real)"},
            {0, 24, false, "0 to 24 (UT)"},
            {-180, 360, false, "-180 to 360 (degrees west, with --sky real)"},
            {-90, 90, false, "-90 to 90 (degrees north)"},
        };
        for (std::size_t i = 0; i < std::size(RangeOptions); ++i) {
            value[i] = RealNumberOption(option(i), text(i), bounds[i].accepted);
            if (!(value[i] >= bounds[i].lowest && value[i] <= bounds[i].highest) ||
                (bounds[i].whole && value[i] != std::floor(value[i])))
                Refuse(option(i), text(i), "is out of range", bounds[i].accepted);
            p.*(RangeOptions[i]->field) = static_cast<float>(value[i]);
        }
        AcceptOtherOptions(p, texts);
    }
    RealChartRequest request;
    request.choice = choice;
    const auto instant = RealInstantAt(static_cast<int>(value[0]), static_cast<int>(value[1]),
                                       static_cast<int>(value[2]), value[3]);
    if (!instant) Refuse("day", text(2), "is no day of that month", "a day of the month given, in the Gregorian calendar");
    request.instant = *instant;
    request.place = RealPlace{value[4], value[5]};
    return request;
}

std::vector<RealFrame> RealNightFrames(const ObservingParameters& start, const RealChartRequest& request,
                                       const NightRequest& night, const OptionTexts& texts) {
    std::vector<RealFrame> frames;
    const double stepDays = static_cast<double>(night.step.billionths) / 1e9 / 1440.0;
    for (std::size_t k = 0; k < night.frames; ++k) {
        const auto instant = RealInstantAfter(request.instant, stepDays * static_cast<double>(k));
        if (!instant) {
            throw Refusal{"--frames " + std::to_string(night.frames) + " --every \"" +
                          EscapedForMessage(texts.every.value_or("")) + "\": frame " + std::to_string(k + 1) +
                          " would be past 2200-12-31 24 h; accepted: every frame from 1800-01-01 0 h to "
                          "2200-12-31 24 h UT"};
        }
        RealFrame frame{start, request};
        frame.request.instant = *instant;
        int year = 0, month = 0, day = 0;
        double hour = 0.0;
        CalendarOf(*instant, year, month, day, hour);
        frame.parameters.year = static_cast<float>(year);
        frame.parameters.month = static_cast<float>(month);
        frame.parameters.day = static_cast<float>(day);
        frame.parameters.hour = static_cast<float>(hour);
        frames.push_back(std::move(frame));
    }
    return frames;
}

namespace {

void AcceptOtherOptions(ObservingParameters& p, const OptionTexts& texts) {
    const TextAnswer horizonText = ConvertTextAnswer(texts.horizon);
    const std::optional<std::string> horizon =
        horizonText.status == AnswerStatus::Accepted ? HorizonLetterFrom(horizonText.text)
                                                     : std::nullopt;
    if (!horizon) Refuse("horizon", texts.horizon, "is refused", "N, E, S or W (lower case accepted)");
    p.horizon = *horizon;

    // Like the dialogue, an option outside 1 to 3 becomes 2 rather than being refused.
    p.plotOption = PlotOptionFrom(NumberOption("option", texts.option, "a number; 1, 2 or 3 (others mean 2)"));
    // The dialogue takes any text as the file's name, the empty one too, which the reading
    // then does not find: the tool leaves the same to the reading.
    if (p.plotOption == 3.0f) {
        if (!texts.objectFile)
            throw Refusal{"--object-file is missing; accepted: a file name, required with --option 3"};
        const TextAnswer file = ConvertTextAnswer(*texts.objectFile);
        if (file.status != AnswerStatus::Accepted) Refuse("object-file", *texts.objectFile, "is refused", "a file name");
        p.objectFileName = file.text;
    }
}

}  // namespace

void CheckOutputNames(const OptionTexts& texts) {
    for (std::size_t i = 0; i < std::size(Outputs); ++i) {
        const std::optional<std::string>& path = texts.output(Outputs[i]);
        if (!path) continue;
        const std::string option(OptionOf(Outputs[i]));
        if (path->empty()) Refuse(option, *path, "is refused", "a file name, or - for standard output");
        if (*path == StandardOutputName && texts.json)
            throw Refusal{"--" + option + " - and --json both write to standard output"};
        for (std::size_t j = 0; j < i; ++j) {
            const std::optional<std::string>& earlier = texts.output(Outputs[j]);
            if (!earlier || !SameFile(*earlier, *path)) continue;
            throw Refusal{"--" + std::string(OptionOf(Outputs[j])) + " and --" + option + " name the same file \"" +
                          EscapedForMessage(*path) + "\"; give each output its own"};
        }
    }
    const bool colouredPicture = texts.output(Output::Png) || texts.output(Output::PngAspect) ||
                                 texts.output(Output::Svg) || texts.output(Output::SvgAspect) || texts.gif;
    if (texts.paper && !colouredPicture)
        throw Refusal{"--paper is black on white for the pictures of " + std::string(PaperPictures) +
                      "; give one of them"};
}

void CheckOutputsAgainstOtherFiles(const OptionTexts& texts, const ObservingParameters& p) {
    struct Named {
        std::string option, path;
    };
    std::vector<Named> outputs;
    for (const Output output : Outputs)
        if (const std::optional<std::string>& path = texts.output(output)) outputs.push_back({std::string(OptionOf(output)), *path});
    if (texts.gif) outputs.push_back({"gif", *texts.gif});

    struct Other {
        std::optional<FileIdentity> identity;
        const char* what;
    };
    const Files files;
    std::vector<Other> others;
    // The catalogue belongs to the program whatever this run plots.
    if (const std::string catalogue = files.foundPath(std::string(Files::CatalogueName)); !catalogue.empty())
        others.push_back({IdentityOf(catalogue), "is the catalogue, which is read, never written"});
    if (p.plotOption == 3.0f) {
        if (const std::string objects = files.foundPath(p.objectFileName); !objects.empty())
            others.push_back({IdentityOf(objects), "is the object file, which is read, never written"});
    }
    others.push_back({IdentityOfDescriptor(1), "is the file standard output goes to"});

    for (const Named& output : outputs) {
        if (output.path == StandardOutputName) continue;
        const std::optional<FileIdentity> identity = IdentityOf(output.path);
        if (!identity) continue;  // not there yet: none of the others
        for (const Other& other : others)
            if (other.identity == identity)
                Refuse(output.option, output.path, other.what, "a file of its own, or - for standard output");
    }
}

bool NightAsked(const OptionTexts& texts) {
    return texts.frames || texts.every || texts.delay || texts.gif || texts.play || texts.red;
}

NightRequest AcceptedNight(const OptionTexts& texts) {
    NightRequest night;
    if (texts.frames) night.frames = static_cast<std::size_t>(WholeOption("frames", *texts.frames, 1, MostFrames));
    if (texts.every) {
        const FrameStepReading reading = ReadFrameStep(*texts.every);
        if (!reading.step) Refuse("every", *texts.every, reading.problem, "minutes greater than 0, e.g. 15 or 7.5");
        night.step = *reading.step;
    } else if (texts.frames) {
        throw Refusal{"--frames needs --every; accepted: the minutes between frames, e.g. 15"};
    }
    if (texts.every && !texts.frames)
        throw Refusal{"--every needs --frames; accepted: the number of frames, from 1 to " + std::to_string(MostFrames)};
    if (texts.delay) night.delayMilliseconds = WholeOption("delay", *texts.delay, 1, LongestGifDelay);
    if (texts.delay && !texts.gif && !texts.play)
        throw Refusal{"--delay is the time each frame shows, for --gif or --play"};
    night.gif = texts.gif;
    night.play = texts.play;
    night.paper = texts.paper;
    // Only the terminal's play is looked at in the dark; a file's pictures keep the screen's
    // white or, with --paper, go to print.
    if (texts.red && !texts.play) throw Refusal{"--red is the look of --play in this terminal; give it with --play"};
    night.red = texts.red;
    if (night.gif) {
        if (night.gif->empty()) Refuse("gif", *night.gif, "is refused", "a file name, or - for standard output");
        if (night.delayMilliseconds % GifDelayStep != 0)
            Refuse("delay", *texts.delay, "is not a whole number of hundredths of a second, as a GIF counts",
                   "milliseconds in tens, e.g. 100");
        if (*night.gif == StandardOutputName && night.play)
            throw Refusal{"--play and --gif - both need standard output; write the GIF to a file"};
        if (*night.gif == StandardOutputName && texts.json)
            throw Refusal{"--gif - and --json both write to standard output"};
        for (const Output output : Outputs) {
            const std::optional<std::string>& path = texts.output(output);
            if (path && SameFile(*path, *night.gif))
                throw Refusal{"--" + std::string(OptionOf(output)) + " and --gif name the same file \"" +
                              EscapedForMessage(*night.gif) + "\"; give each output its own"};
        }
    }
    if (night.play) {
        for (const Output output : Outputs)
            if (texts.output(output) == std::string(StandardOutputName))
                throw Refusal{"--play and --" + std::string(OptionOf(output)) + " - both need standard output"};
        if (texts.json) throw Refusal{"--play and --json both need standard output"};
        // The play is escapes for a terminal, which a file or a pipe would only store.
        if (::isatty(1) == 0)
            throw Refusal{"--play needs a terminal on standard output; accepted: --gif FILE for a file"};
    }
    // Even a night of one frame: its chart goes where the night's frames go, and a file asked
    // for one chart would be silently left unwritten.
    {
        for (const Output output : Outputs)
            if (texts.output(output))
                throw Refusal{"--" + std::string(OptionOf(output)) + " writes one chart; the frames of a night go to " +
                              std::string(NightOutputs)};
    }
    return night;
}

std::vector<ObservingParameters> NightFrames(const ObservingParameters& start, const NightRequest& night,
                                             const OptionTexts& texts) {
    NightInstants instants = NightFrameInstants(start, night.frames, night.step);
    switch (instants.problem) {
        case NightProblem::None: return std::move(instants.frames);
        case NightProblem::StartNotCalendarDate:
            throw Refusal{"a night of frames starts on a day of the calendar; accepted: a whole --year, --month and "
                          "--day, the day within its month"};
        case NightProblem::BeforeFirstYear:
        case NightProblem::AfterLastYear: break;
    }
    const std::string firstDay = std::to_string(MethodFirstYear) + "-01-01";
    const std::string lastDay = std::to_string(MethodLastYear) + "-12-31";
    const std::string which = instants.problem == NightProblem::BeforeFirstYear ? "before " + firstDay : "past " + lastDay;
    throw Refusal{"--frames " + std::to_string(night.frames) + " --every \"" +
                  EscapedForMessage(texts.every.value_or("")) + "\": frame " +
                  std::to_string(instants.firstOutside + 1) + " would be " + which + "; accepted: every frame from " +
                  firstDay + " 0 h to " + lastDay + " 24 h UT"};
}

}  // namespace zenovar

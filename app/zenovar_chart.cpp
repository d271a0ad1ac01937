// zenovar-chart: the chart computation for one set of observing values, without the dialogue,
// for scripts and tests. Every value goes through the same conversion and the same acceptance
// rules as the dialogue's answers, so the tool accepts exactly what the program accepts.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/fault.hpp"
#include "common/message_text.hpp"
#include "common/records.hpp"
#include "common/shortest_text.hpp"
#include "dialogue/answer_conversion.hpp"
#include "dialogue/data_report.hpp"
#include "dialogue/headless_chart.hpp"
#include "objects/object_list.hpp"
#include "dialogue/locations.hpp"
#include "common/number_text.hpp"
#include "dialogue/night_frames.hpp"
#include "dialogue/parameter_checks.hpp"
#include "images/image_files.hpp"
#include "platform/replaced_files.hpp"
#include "platform/standard_descriptors.hpp"
#ifndef __EMSCRIPTEN__
#include "images/gif_animation.hpp"
#include "terminal/night_player.hpp"
#include "terminal/terminal_session.hpp"
#endif

namespace {

using namespace zenovar;

constexpr int RefusedExitStatus = 2;
constexpr int FailureExitStatus = 1;

// A value the dialogue would not accept; the message names the option and what it accepts.
struct Refusal {
    std::string message;
};

// The numbers the dialogue asks for, in its order, each checked against its range.
constexpr const ParameterRange* RangeOptions[] = {&YearRange, &MonthRange,         &DayRange,
                                                  &HourRange, &WestLongitudeRange, &LatitudeRange};

// The files the tool can write, in the order it writes them.
enum class Output { Png, Pbm, PngAspect, Report };
constexpr Output Outputs[] = {Output::Png, Output::Pbm, Output::PngAspect, Output::Report};

constexpr std::string_view OptionOf(Output output) {
    switch (output) {
        case Output::Png: return "png";
        case Output::Pbm: return "pbm";
        case Output::PngAspect: return "png-aspect";
        case Output::Report: return "report";
    }
    return {};
}

// The file name that means standard output.
constexpr std::string_view StandardOutputName = "-";

struct OptionTexts {
    std::array<std::string, std::size(RangeOptions)> numbers;  // one text for each of RangeOptions
    std::string horizon, option = "1";
    std::optional<std::string> objectFile;
    bool json = false;
    // A night of frames: their count and the minutes between them, the GIF and the play.
    std::optional<std::string> frames, every, delay, gif;
    bool play = false;
    std::array<std::optional<std::string>, std::size(Outputs)> outputs;  // the file of each of Outputs
    const std::optional<std::string>& output(Output o) const { return outputs[static_cast<std::size_t>(o)]; }
    std::optional<std::string>& output(Output o) { return outputs[static_cast<std::size_t>(o)]; }
};

[[noreturn]] void Refuse(std::string_view option, std::string_view text, std::string_view problem,
                         std::string_view accepted) {
    throw Refusal{"zenovar-chart: --" + std::string(option) + " \"" + EscapedForMessage(text) + "\" " +
                  std::string(problem) + "; accepted: " + std::string(accepted)};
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

ObservingParameters AcceptedParameters(const OptionTexts& texts) {
    ObservingParameters p;
    for (std::size_t i = 0; i < std::size(RangeOptions); ++i) RangeOption(p, *RangeOptions[i], texts.numbers[i]);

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
            throw Refusal{"zenovar-chart: --object-file is missing; accepted: a file name, required with --option 3"};
        const TextAnswer file = ConvertTextAnswer(*texts.objectFile);
        if (file.status != AnswerStatus::Accepted) Refuse("object-file", *texts.objectFile, "is refused", "a file name");
        p.objectFileName = file.text;
    }
    return p;
}

// The shortest text that reads back to the same float, so that results compare exactly.
std::string NumberJson(float value) { return ShortestText(value); }

std::string TextJson(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool IsReportedSlot(int slot) { return slot != EarthSlot; }

void WriteJson(std::ostream& out, const SkyState& sky, const BodyTable& bodies) {
    out << "{\"dayNumber\":" << NumberJson(sky.dayNumber)
        << ",\"universalTime\":" << NumberJson(sky.universalTime)
        << ",\"localSiderealTime\":" << NumberJson(sky.localSiderealTime)
        << ",\"daysSinceEpoch\":" << NumberJson(sky.daysSinceEpoch)
        << ",\"sunMeanAnomaly\":" << NumberJson(sky.sunMeanAnomaly)
        << ",\"sunLongitude\":" << NumberJson(sky.sunLongitude)
        << ",\"earthLongitude\":" << NumberJson(sky.earthLongitude)
        << ",\"earthRadius\":" << NumberJson(sky.earthRadius) << ",\"bodies\":[";
    bool first = true;
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        if (!IsReportedSlot(slot)) continue;
        const BodyEntry& body = bodies.slots[slot];
        out << (first ? "" : ",") << "{\"slot\":" << slot << ",\"name\":" << TextJson(body.name)
            << ",\"rightAscension\":" << NumberJson(body.rightAscension)
            << ",\"declination\":" << NumberJson(body.declination) << "}";
        first = false;
    }
    out << "]}\n";
}

// A line of standard output laid out in print zones, as the program's own reports are.
class OutputLine : public LineSink {
public:
    explicit OutputLine(std::ostream& out) : out_(out) {}
    int column() const override { return column_; }
    void write(std::string_view text) override {
        out_ << text;
        column_ += static_cast<int>(text.size());
    }
    void lineEnd() override {
        out_ << '\n';
        column_ = 0;
    }

private:
    std::ostream& out_;
    int column_ = 0;
};

void WriteTable(std::ostream& out, const SkyState& sky, const BodyTable& bodies) {
    OutputLine line(out);
    line.write("day" + NumberText(sky.dayNumber) + "   UT" + NumberText(sky.universalTime) + "   LST" +
               NumberText(sky.localSiderealTime) + "   days since epoch" + NumberText(sky.daysSinceEpoch));
    line.lineEnd();
    line.lineEnd();
    line.write(BodyRowsHeading);
    line.lineEnd();
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        if (!IsReportedSlot(slot)) continue;
        PrintBodyRow(line, bodies.slots[slot]);
    }
}

// The standard output after a write of one output's bytes: empty when all of it went out.
std::string StandardOutputProblem() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return {};
    return errno != 0 ? std::strerror(errno) : "write error";
}

// The bytes of one output: the report as the printer would receive it, or a picture.
std::string OutputBytes(Output output, HeadlessChart& chart) {
    if (output == Output::Report) {
        chart.printer.received.clear();
        PrintDataReport(chart.printer, chart.program.parameters, chart.program.sky, chart.program.bodies);
        return chart.printer.received;
    }
    const ImageFormat format = output == Output::Png   ? ImageFormat::Png
                               : output == Output::Pbm ? ImageFormat::Pbm
                                                       : ImageFormat::PngAspect;
    return ImageBytes(chart.display.graphics(), format, PictureColours::Screen);
}

std::string WriteBytes(std::FILE* file, const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return {};
    return std::strerror(errno);
}

// Writes one output, to its file or to standard output; false, after a one-line message
// naming the file, when it could not be written.
bool WriteOutput(Output output, const std::string& path, HeadlessChart& chart) {
    std::string problem;
    try {
        const std::string bytes = OutputBytes(output, chart);
        if (path == StandardOutputName) {
            problem = WriteBytes(stdout, bytes);
            if (const std::string flushed = StandardOutputProblem(); problem.empty()) problem = flushed;
        } else {
            problem = WriteReplacingFile(path, [&bytes](std::FILE* file) { return WriteBytes(file, bytes); });
        }
    } catch (const std::runtime_error& failure) {  // the picture's encoder
        problem = failure.what();
    }
    if (problem.empty()) return true;
    const std::string shown = path == StandardOutputName ? "standard output" : EscapedForMessage(path);
    std::cerr << "zenovar-chart: cannot write " << shown << ": " << problem << '\n';
    return false;
}

// Whether two output names lead to one file: the same name, names that resolve to the same
// place (through links, also to a file not made yet, "." and ".."), or an existing file under
// two names (hard links).
bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a == StandardOutputName || b == StandardOutputName) return false;
    namespace fs = std::filesystem;
    const ReplacedFile fileA = ReplacedFileOf(a), fileB = ReplacedFileOf(b);
    if (fileA.path.empty() || fileB.path.empty()) return false;  // refused when written
    std::error_code failed;
    const fs::path resolvedA = fs::weakly_canonical(fs::absolute(fileA.path, failed), failed);
    if (failed) return false;
    const fs::path resolvedB = fs::weakly_canonical(fs::absolute(fileB.path, failed), failed);
    if (failed) return false;
    if (resolvedA == resolvedB) return true;
    return fs::equivalent(a, b, failed) && !failed;
}

// The outputs' names as a usage error finds fault with them, before anything is written: an
// empty name, one file (or standard output) for two outputs, standard output asked for both
// an output and the positions.
void CheckOutputNames(const OptionTexts& texts) {
    for (std::size_t i = 0; i < std::size(Outputs); ++i) {
        const std::optional<std::string>& path = texts.output(Outputs[i]);
        if (!path) continue;
        const std::string option(OptionOf(Outputs[i]));
        if (path->empty()) Refuse(option, *path, "is refused", "a file name, or - for standard output");
        if (*path == StandardOutputName && texts.json)
            throw Refusal{"zenovar-chart: --" + option + " - and --json both write to standard output"};
        for (std::size_t j = 0; j < i; ++j) {
            const std::optional<std::string>& earlier = texts.output(Outputs[j]);
            if (!earlier || !SameFile(*earlier, *path)) continue;
            throw Refusal{"zenovar-chart: --" + std::string(OptionOf(Outputs[j])) + " and --" + option +
                          " name the same file \"" + EscapedForMessage(*path) + "\"; give each output its own"};
        }
    }
}

// An output file that can never be written (a folder, a device, a pipe) is found before
// anything is written, so that a run that fails for it writes nothing at all.
bool OutputFilesReplaceable(const OptionTexts& texts) {
    for (const Output output : Outputs) {
        const std::optional<std::string>& path = texts.output(output);
        if (!path || *path == StandardOutputName) continue;
        if (const std::string problem = ReplacementProblem(*path); !problem.empty()) {
            std::cerr << "zenovar-chart: cannot write " << EscapedForMessage(*path) << ": " << problem << '\n';
            return false;
        }
    }
    return true;
}

int StatusAfterOutput(int status);

// The night's options, read and checked before any output.
struct NightRequest {
    std::size_t frames = 1;
    FrameStep step{};
    int delayMilliseconds = 100;
    std::optional<std::string> gif;
    bool play = false;
};

constexpr int MostFrames = 10000;
constexpr int LongestDelay = 655350;  // GIF's longest delay, 65535 hundredths of a second

// A whole number from `lowest` to `highest`, read as the dialogue reads a number.
int WholeOption(std::string_view option, const std::string& text, int lowest, int highest) {
    const std::string accepted = "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    const float value = NumberOption(option, text, accepted);
    if (!(value >= static_cast<float>(lowest) && value <= static_cast<float>(highest)) || value != std::floor(value))
        Refuse(option, text, "is out of range", accepted);
    return static_cast<int>(value);
}

bool NightAsked(const OptionTexts& texts) {
    return texts.frames || texts.every || texts.delay || texts.gif || texts.play;
}

NightRequest AcceptedNight(const OptionTexts& texts) {
    NightRequest night;
    if (texts.frames) night.frames = static_cast<std::size_t>(WholeOption("frames", *texts.frames, 1, MostFrames));
    if (texts.every) {
        const FrameStepReading reading = ReadFrameStep(*texts.every);
        if (!reading.step) Refuse("every", *texts.every, reading.problem, "minutes greater than 0, e.g. 15 or 7.5");
        night.step = *reading.step;
    } else if (texts.frames) {
        throw Refusal{"zenovar-chart: --frames needs --every; accepted: the minutes between frames, e.g. 15"};
    }
    if (texts.delay) night.delayMilliseconds = WholeOption("delay", *texts.delay, 1, LongestDelay);
    if (texts.delay && !texts.gif && !texts.play)
        throw Refusal{"zenovar-chart: --delay is the time each frame shows, for --gif or --play"};
    night.gif = texts.gif;
    night.play = texts.play;
#ifdef __EMSCRIPTEN__
    if (night.gif || night.play)
        throw Refusal{"zenovar-chart: --gif and --play are not part of this build; the page plays the night itself"};
#endif
    if (night.gif) {
        if (night.gif->empty()) Refuse("gif", *night.gif, "is refused", "a file name, or - for standard output");
        if (night.delayMilliseconds % 10 != 0)
            Refuse("delay", *texts.delay, "is not a whole number of hundredths of a second, as a GIF counts",
                   "milliseconds in tens, e.g. 100");
        if (*night.gif == StandardOutputName && night.play)
            throw Refusal{"zenovar-chart: --play and --gif - both need standard output; write the GIF to a file"};
        if (*night.gif == StandardOutputName && texts.json)
            throw Refusal{"zenovar-chart: --gif - and --json both write to standard output"};
        for (const Output output : Outputs) {
            const std::optional<std::string>& path = texts.output(output);
            if (path && SameFile(*path, *night.gif))
                throw Refusal{"zenovar-chart: --" + std::string(OptionOf(output)) + " and --gif name the same file \"" +
                              EscapedForMessage(*night.gif) + "\"; give each output its own"};
        }
    }
    if (night.play) {
        for (const Output output : Outputs)
            if (texts.output(output) == std::string(StandardOutputName))
                throw Refusal{"zenovar-chart: --play and --" + std::string(OptionOf(output)) +
                              " - both need standard output"};
    }
    if (night.frames > 1) {
        for (const Output output : Outputs)
            if (texts.output(output))
                throw Refusal{"zenovar-chart: --" + std::string(OptionOf(output)) +
                              " writes one chart; the frames of a night go to --gif, --play or the positions"};
    }
    return night;
}

std::string DateText(const ObservingParameters& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(p.year), static_cast<int>(p.month),
                  static_cast<int>(p.day));
    return text;
}

// The frames' dates and hours; a night that leaves the calendar's range is a usage error.
std::vector<ObservingParameters> NightFrames(const ObservingParameters& start, const NightRequest& night,
                                             const OptionTexts& texts) {
    NightInstants instants = NightFrameInstants(start, night.frames, night.step);
    switch (instants.problem) {
        case NightProblem::None: return std::move(instants.frames);
        case NightProblem::StartNotCalendarDate:
            throw Refusal{"zenovar-chart: a night of frames starts on a day of the calendar; accepted: a whole "
                          "--year, --month and --day, the day within its month"};
        case NightProblem::BeforeFirstYear:
        case NightProblem::AfterLastYear: break;
    }
    const std::string which = instants.problem == NightProblem::BeforeFirstYear ? "before 1975-01-01" : "past 2000-12-31";
    throw Refusal{"zenovar-chart: --frames " + std::to_string(night.frames) + " --every \"" +
                  EscapedForMessage(texts.every.value_or("")) + "\": frame " +
                  std::to_string(instants.firstOutside + 1) + " would be " + which +
                  "; accepted: every frame from 1975-01-01 0 h to 2000-12-31 24 h UT"};
}

// One frame's positions (frames counted from 1): its date and hour, then the table or the JSON object of its chart.
void WriteFramePositions(std::ostream& out, std::size_t k, const HeadlessChart& chart, bool json) {
    const ObservingParameters& p = chart.program.parameters;
    if (json) {
        std::ostringstream object;
        WriteJson(object, chart.program.sky, chart.program.bodies);
        std::string text = object.str();
        if (!text.empty() && text.back() == '\n') text.pop_back();
        out << "{\"frame\":" << k + 1 << ",\"year\":" << NumberJson(p.year) << ",\"month\":" << NumberJson(p.month)
            << ",\"day\":" << NumberJson(p.day) << ",\"hour\":" << NumberJson(p.hour) << ",\"chart\":" << text
            << "}\n";
        return;
    }
    if (k > 0) out << '\n';
    out << "frame " << k + 1 << ": " << DateText(p) << " hour" << NumberText(p.hour) << '\n';
    WriteTable(out, chart.program.sky, chart.program.bodies);
}

// Writes bytes made elsewhere to a file (whole or not at all) or to standard output; false
// after a one-line message naming it.
bool WriteMadeBytes(const std::string& path, const std::string& bytes) {
    std::string problem;
    if (path == StandardOutputName) {
        problem = WriteBytes(stdout, bytes);
        if (const std::string flushed = StandardOutputProblem(); problem.empty()) problem = flushed;
    } else {
        problem = WriteReplacingFile(path, [&bytes](std::FILE* file) { return WriteBytes(file, bytes); });
    }
    if (problem.empty()) return true;
    const std::string shown = path == StandardOutputName ? "standard output" : EscapedForMessage(path);
    std::cerr << "zenovar-chart: cannot write " << shown << ": " << problem << '\n';
    return false;
}

#ifndef __EMSCRIPTEN__
// The frames in this terminal, with the program's own terminal session.
int PlayFrames(NightCharts& charts, int delayMilliseconds) {
    try {
        Display display;
        TerminalSession session(display, 0, 1, TerminalEnvironment::FromProcess());
        const int status = PlayNight(
            session, display, charts.count(),
            [&charts](std::size_t k) -> GraphicsScreen& { return charts.draw(k).display.graphics(); },
            std::chrono::milliseconds(delayMilliseconds));
        session.finish();
        return status;
    } catch (const UnsuitableTerminal& refusal) {
        std::cerr << "zenovar-chart: " << refusal.what() << '\n';
    } catch (const FatalFault& fault) {
        // The terminal failing under the play, given back by the session's destructor: its
        // report where it stays readable.
        OutputLine report(std::cerr);
        WriteStopReport(report, fault.what(), fault.where());
    }
    return FailureExitStatus;
}
#endif

// The night: every frame's positions (unless standard output carries the GIF), the GIF, the
// play. The object lists are read at the first frame; a fault there ends the run before any
// output, as for one chart.
int RunNight(const OptionTexts& texts, const NightRequest& night, const std::vector<ObservingParameters>& frames) {
    NightCharts charts(frames);
    const bool positions = !night.play && !(night.gif && *night.gif == StandardOutputName);
#ifndef __EMSCRIPTEN__
    std::optional<GifAnimation> gif;
    if (night.gif) gif.emplace(night.delayMilliseconds / 10);
#endif
    int status = 0;
    for (std::size_t k = 0; k < charts.count(); ++k) {
        HeadlessChart* chart = nullptr;
        try {
            chart = &charts.draw(k);
        } catch (const FatalFault& fault) {
            OutputLine report(std::cerr);
            WriteStopReport(report, fault.what(), fault.where());
            return FailureExitStatus;
        }
        if (positions) {
            WriteFramePositions(std::cout, k, *chart, texts.json);
            if (!std::cout.good()) return StatusAfterOutput(0);
        }
#ifndef __EMSCRIPTEN__
        try {
            if (gif) gif->add(chart->display.graphics());
        } catch (const std::runtime_error& failure) {
            std::cerr << "zenovar-chart: cannot write " << EscapedForMessage(*night.gif) << ": " << failure.what()
                      << '\n';
            return FailureExitStatus;
        }
#endif
    }
    if (positions) status = StatusAfterOutput(0);
    if (status != 0) return status;
#ifndef __EMSCRIPTEN__
    if (gif) {
        std::string bytes;
        try {
            bytes = gif->finish();
        } catch (const std::runtime_error& failure) {
            std::cerr << "zenovar-chart: cannot write " << EscapedForMessage(*night.gif) << ": " << failure.what()
                      << '\n';
            return FailureExitStatus;
        }
        if (!WriteMadeBytes(*night.gif, bytes)) return FailureExitStatus;
    }
    if (night.play) return PlayFrames(charts, night.delayMilliseconds);
#endif
    return status;
}

// The arguments as CLI11 is to read them. An option joined to an empty value ("--latitude=")
// has that empty value: it becomes "--latitude" and "", so that the next argument is not taken
// as its value instead.
std::vector<std::string> WithEmptyValuesSplit(const CLI::App& app, int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--") break;
        const std::string& argument = arguments[i];
        if (argument.size() < 4 || argument.compare(0, 2, "--") != 0 || argument.back() != '=') continue;
        const std::string name = argument.substr(2, argument.size() - 3);
        bool takesValue = false;
        for (const CLI::Option* option : app.get_options()) {
            for (const std::string& longName : option->get_lnames())
                if (longName == name) takesValue = option->get_items_expected_max() > 0;
        }
        if (!takesValue) continue;
        arguments[i] = "--" + name;
        arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::string());
        ++i;
    }
    return arguments;
}

// An option that takes a value, given last or followed by another option ("--latitude --json"),
// has none: the next option is not taken as its value. A value that starts with "--" can still
// be given joined, as --option=value.
std::optional<std::string> OptionWithoutValue(const CLI::App& app, const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") break;
        for (const CLI::Option* option : app.get_options()) {
            if (option->get_items_expected_max() == 0) continue;
            for (const std::string& name : option->get_lnames()) {
                if (argument != "--" + name) continue;
                if (i + 1 == arguments.size() || arguments[i + 1].compare(0, 2, "--") == 0) return argument;
            }
        }
    }
    return std::nullopt;
}

// Flushes standard output; a write that failed is reported and fails the run.
int StatusAfterOutput(int status) {
    std::cout.flush();
    if (std::cout.good()) return status;
    const int error = errno;
    std::cerr << "zenovar-chart: cannot write standard output: "
              << (error != 0 ? std::strerror(error) : "write error") << '\n';
    return FailureExitStatus;
}

int Run(int argc, char** argv) {
    CLI::App app{
        "zenovar-chart computes the Sun, the Moon and the planets for one date, hour and place,\n"
        "as the planetarium's chart does, without the dialogue. Each value is read and checked\n"
        "as the dialogue's answer would be; a refused value, like any other usage error, ends\n"
        "the tool before any output with one line naming the option and exit status 2.\n"
        "Without --json the positions are written as a plain table.\n"
        "The images show the chart the program draws: frame, text lines, the Sun, the Moon, the\n"
        "planets, the catalogue's stars (ZENOVAR.DAT) for options 2 and 3, the objects of\n"
        "--object-file for option 3, and DONE. A file that cannot be read ends the tool as it ends\n"
        "the program, with its fault report on standard error, exit status 1 and no output.\n"
        "Each FILE is written whole or not at all: a new file, renamed over the old one once\n"
        "complete, with the old one's permissions (a link stays a link to the new file, made\n"
        "where the link leads if not there yet; other hard links to the old file keep the old\n"
        "content). A folder, a device, a named pipe, a loop of links or a file you may not write\n"
        "is never written. FILE - is standard output, instead of the positions; two outputs\n"
        "cannot share one FILE, also through links.",
        "zenovar-chart"};
    app.set_version_flag("--version", "zenovar-chart " ZENOVAR_VERSION, "show the version and exit");
    OptionTexts texts;
    for (std::size_t i = 0; i < std::size(RangeOptions); ++i) {
        const ParameterRange& range = *RangeOptions[i];
        app.add_option("--" + std::string(range.option), texts.numbers[i],
                       std::string(range.description) + ", " + range.bounds())
            ->required();
    }
    app.add_option("--horizon", texts.horizon, "direction faced: N, E, S or W (lower case accepted)")
        ->required();
    app.add_option("--option", texts.option,
                   "1 solar system only, 2 with the catalogue stars, 3 also the object file; "
                   "other numbers mean 2 (default 1)");
    app.add_option("--object-file", texts.objectFile, "object list file, required with --option 3")
        ->type_name("FILE");
    app.add_flag("--json", texts.json,
                 "write one JSON object: the sky values and the bodies of slots 1, 2 and 4 to 11");
    app.add_option("--png", texts.output(Output::Png),
                   "write the 640 x 200 chart as a one-bit PNG, set pixels white on black")
        ->type_name("FILE");
    app.add_option("--pbm", texts.output(Output::Pbm),
                   "write the 640 x 200 chart as a binary PBM (P4), 1 = set pixel (a viewer shows set pixels black)")
        ->type_name("FILE");
    app.add_option("--png-aspect", texts.output(Output::PngAspect),
                   "write the chart as a 640 x 480 PNG with the original 4:3 look: output row r "
                   "repeats chart row floor(r * 200 / 480)")
        ->type_name("FILE");
    app.add_option("--report", texts.output(Output::Report),
                   "write the solar system data report as the printer would receive it, carriage "
                   "returns included")
        ->type_name("FILE");

    app.add_option("--frames", texts.frames,
                   "a night of N charts, from 1 to 10000: the first at the date and hour given, each next one "
                   "--every minutes later (the date rolls on past 24 h as the calendar does)")
        ->type_name("N");
    app.add_option("--every", texts.every, "minutes between frames, greater than 0 (e.g. 15 or 7.5)")
        ->type_name("MINUTES");
    app.add_option("--gif", texts.gif,
                   "write the frames as one looping animated GIF, 640 x 480 as --png-aspect, set pixels white on black")
        ->type_name("FILE");
    app.add_option("--delay", texts.delay,
                   "milliseconds each frame shows, for --gif (in tens) and --play (default 100)")
        ->type_name("MS");
    app.add_flag("--play", texts.play,
                 "play the frames in this terminal, looping: q or Escape ends, Space pauses, the left and right "
                 "arrows step while paused");

    // Usage errors are one line naming the option at fault, like refusals.
    std::vector<std::string> arguments = WithEmptyValuesSplit(app, argc, argv);
    if (const auto option = OptionWithoutValue(app, arguments)) {
        std::cerr << "zenovar-chart: " << *option << " needs a value; see --help\n";
        return RefusedExitStatus;
    }
    try {
        // CLI11 takes a vector of arguments last first, without the program's name.
        std::reverse(arguments.begin(), arguments.end());
        arguments.pop_back();
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return StatusAfterOutput(0);
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << '\n';
        return StatusAfterOutput(0);
    } catch (const CLI::ParseError& error) {
        std::cerr << "zenovar-chart: " << EscapedForMessage(error.what()) << "; see --help\n";
        return RefusedExitStatus;
    }

    ObservingParameters parameters;
    NightRequest night;
    std::vector<ObservingParameters> frames;
    try {
        parameters = AcceptedParameters(texts);
        CheckOutputNames(texts);
        if (NightAsked(texts)) {
            night = AcceptedNight(texts);
            frames = NightFrames(parameters, night, texts);
        }
    } catch (const Refusal& refusal) {
        std::cerr << refusal.message << '\n';
        return RefusedExitStatus;
    }
    if (!OutputFilesReplaceable(texts)) return FailureExitStatus;
    if (night.gif && *night.gif != StandardOutputName) {
        if (const std::string problem = ReplacementProblem(*night.gif); !problem.empty()) {
            std::cerr << "zenovar-chart: cannot write " << EscapedForMessage(*night.gif) << ": " << problem << '\n';
            return FailureExitStatus;
        }
    }
    if (NightAsked(texts)) return RunNight(texts, night, frames);

    std::optional<HeadlessChart> chart;
    try {
        chart.emplace(parameters);
    } catch (const FatalFault& fault) {
        // An object list that cannot be read ends the run as it ends the program: its report,
        // here on standard error, and no table and no picture.
        OutputLine report(std::cerr);
        WriteStopReport(report, fault.what(), fault.where());
        return FailureExitStatus;
    }

    // The positions, unless standard output carries one of the files.
    int status = 0;
    const bool outputToStandardOutput = std::any_of(std::begin(Outputs), std::end(Outputs), [&](Output o) {
        return texts.output(o) == std::string(StandardOutputName);
    });
    if (!outputToStandardOutput) {
        if (texts.json) WriteJson(std::cout, chart->program.sky, chart->program.bodies);
        else WriteTable(std::cout, chart->program.sky, chart->program.bodies);
        status = StatusAfterOutput(0);
    }
    for (const Output output : Outputs) {
        const std::optional<std::string>& path = texts.output(output);
        if (path && !WriteOutput(output, *path, *chart)) return FailureExitStatus;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    zenovar::OpenClosedStandardDescriptors();
    // Made while memory can be had: the report of a failure that may be memory running out.
    const std::string internalError =
        "\nInternal Error at address " + zenovar::CodeLocationText({zenovar::modules::MainMenu, 0xFFFF}) + "\n\n";
    if (const std::string complaint = zenovar::ReadingThreadsComplaint(); !complaint.empty())
        std::fprintf(stderr, "zenovar-chart: %s\n", complaint.c_str());
    try {
        return Run(argc, argv);
    } catch (...) {
        // Whatever reached the top ends the run as in the program: the one report form.
        std::fputs(internalError.c_str(), stderr);
    }
    return FailureExitStatus;
}

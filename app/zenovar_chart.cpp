// zenovar-chart: the chart computation for one set of observing values, without the dialogue,
// for scripts and tests. Every value goes through the same conversion and the same acceptance
// rules as the dialogue's answers, so the tool accepts exactly what the program accepts.
#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "common/fault.hpp"
#include "common/records.hpp"
#include "dialogue/answer_conversion.hpp"
#include "dialogue/data_report.hpp"
#include "dialogue/headless_chart.hpp"
#include "common/number_text.hpp"
#include "dialogue/parameter_checks.hpp"
#include "images/image_files.hpp"
#include "platform/standard_descriptors.hpp"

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

struct OptionTexts {
    std::array<std::string, std::size(RangeOptions)> numbers;  // one text for each of RangeOptions
    std::string horizon, option = "1", objectFile;
    bool json = false;
    std::optional<std::string> png, pbm, pngAspect;  // image files asked for
    std::optional<std::string> report;               // the printer's bytes asked for
};

// A text as it may be shown in a one-line message: printable ASCII as it is, everything else
// (controls, DEL, the upper half) and the quote and backslash escaped, so an echoed value can
// neither split the line nor drive the terminal.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

[[noreturn]] void Refuse(std::string_view option, std::string_view text, std::string_view problem,
                         std::string_view accepted) {
    throw Refusal{"zenovar-chart: --" + std::string(option) + " \"" + Escaped(text) + "\" " +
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
    if (p.plotOption == 3.0f) {
        const TextAnswer file = ConvertTextAnswer(texts.objectFile);
        if (file.status != AnswerStatus::Accepted || file.text.empty())
            Refuse("object-file", texts.objectFile, "is refused", "a file name, required with --option 3");
        p.objectFileName = file.text;
    }
    return p;
}

// The shortest text that reads back to the same float, so that results compare exactly.
std::string NumberJson(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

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
    line.write("Object    Right Ascension   Declination");
    line.lineEnd();
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        if (!IsReportedSlot(slot)) continue;
        PrintBodyRow(line, bodies.slots[slot]);
    }
}

// The report as the printer would receive it, written to `path` (created or emptied first);
// false, after a one-line message, when it cannot be written.
bool WriteReport(const std::string& path, HeadlessChart& chart) {
    MemoryPrinter& printer = chart.printer;
    PrintDataReport(printer, chart.program.parameters, chart.program.sky, chart.program.bodies);
    std::string problem = path.empty() ? "no file name given" : "";
    if (problem.empty()) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            problem = std::strerror(errno);
        } else {
            if (std::fwrite(printer.received.data(), 1, printer.received.size(), file) != printer.received.size())
                problem = std::strerror(errno);
            if (std::fclose(file) != 0 && problem.empty()) problem = std::strerror(errno);
        }
    }
    if (problem.empty()) return true;
    std::cerr << "zenovar-chart: cannot write " << Escaped(path) << ": " << problem << '\n';
    return false;
}

// Each image asked for, or a one-line message naming the first that could not be written.
bool WriteImages(const OptionTexts& texts, const GraphicsScreen& screen) {
    const std::pair<const std::optional<std::string>*, ImageFormat> images[] = {
        {&texts.png, ImageFormat::Png}, {&texts.pbm, ImageFormat::Pbm}, {&texts.pngAspect, ImageFormat::PngAspect}};
    for (const auto& [path, format] : images) {
        if (!path->has_value()) continue;
        const std::string problem = WriteImageFile(screen, **path, format);
        if (!problem.empty()) {
            std::cerr << "zenovar-chart: cannot write " << Escaped(**path) << ": " << problem << '\n';
            return false;
        }
    }
    return true;
}

// An option that takes a value, given last or followed by another option ("--latitude --json"),
// has none: the next option is not taken as its value. A value that starts with "--" can still
// be given joined, as --option=value.
std::optional<std::string> OptionWithoutValue(const CLI::App& app, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        for (const CLI::Option* option : app.get_options()) {
            if (option->get_items_expected_max() == 0) continue;
            for (const std::string& name : option->get_lnames()) {
                if (argument != "--" + name) continue;
                if (i + 1 == argc || std::string_view(argv[i + 1]).substr(0, 2) == "--")
                    return std::string(argument);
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
        "as the dialogue's answer would be; a refused value ends the tool with exit status 2.\n"
        "Without --json the positions are written as a plain table.\n"
        "The images show the chart the program draws: frame, text lines, the Sun, the Moon, the\n"
        "planets, the catalogue's stars (ZENOVAR.DAT) for options 2 and 3, the objects of\n"
        "--object-file for option 3, and DONE. A file that cannot be read ends the tool as it ends\n"
        "the program, with its fault report on standard error, exit status 1 and no output.",
        "zenovar-chart"};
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
    app.add_option("--object-file", texts.objectFile, "object list file, required with --option 3");
    app.add_flag("--json", texts.json,
                 "write one JSON object: the sky values and the bodies of slots 1, 2 and 4 to 11");
    app.add_option("--png", texts.png,
                   "write the 640 x 200 chart as a one-bit PNG, set pixels white on black")
        ->type_name("FILE");
    app.add_option("--pbm", texts.pbm, "write the 640 x 200 chart as a binary PBM (P4), 1 = set pixel")
        ->type_name("FILE");
    app.add_option("--png-aspect", texts.pngAspect,
                   "write the chart as a 640 x 480 PNG with the original 4:3 look: output row r "
                   "repeats chart row floor(r * 200 / 480)")
        ->type_name("FILE");
    app.add_option("--report", texts.report,
                   "write the solar system data report as the printer would receive it, carriage "
                   "returns included")
        ->type_name("FILE");

    // Usage errors are one line naming the option at fault, like refusals.
    if (const auto option = OptionWithoutValue(app, argc, argv)) {
        std::cerr << "zenovar-chart: " << *option << " needs a value; see --help\n";
        return RefusedExitStatus;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return StatusAfterOutput(0);
    } catch (const CLI::ParseError& error) {
        std::cerr << "zenovar-chart: " << Escaped(error.what()) << "; see --help\n";
        return RefusedExitStatus;
    }

    ObservingParameters parameters;
    try {
        parameters = AcceptedParameters(texts);
    } catch (const Refusal& refusal) {
        std::cerr << refusal.message << '\n';
        return RefusedExitStatus;
    }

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

    const SkyState& sky = chart->program.sky;
    const BodyTable& bodies = chart->program.bodies;
    if (texts.json) WriteJson(std::cout, sky, bodies);
    else WriteTable(std::cout, sky, bodies);
    const int status = StatusAfterOutput(0);
    if (!WriteImages(texts, chart->display.graphics())) return FailureExitStatus;
    if (texts.report && !WriteReport(*texts.report, *chart)) return FailureExitStatus;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    zenovar::OpenClosedStandardDescriptors();
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "zenovar-chart: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "zenovar-chart: unexpected failure\n";
    }
    return FailureExitStatus;
}

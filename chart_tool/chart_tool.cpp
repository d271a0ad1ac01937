#include "chart_tool/chart_tool.hpp"

#include <chrono>
#include <functional>
#include <sstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart_tool/night_run.hpp"
#include "chart_tool/option_checks.hpp"
#include "chart_tool/place_options.hpp"
#include "chart_tool/positions_json.hpp"
#include "chart_tool/positions_table.hpp"
#include "chart_tool/real_positions.hpp"
#include "chart_tool/tool_messages.hpp"
#include "chart_tool/tool_options.hpp"
#include "chart_tool/tool_outputs.hpp"
#include "dialogue/data_report.hpp"
#include "chart_runs/headless_chart.hpp"
#include "images/image_files.hpp"
#include "images/svg_picture.hpp"
#include "platform/leaving.hpp"
#include "real_chart/real_chart_run.hpp"
#include "real_chart/real_report.hpp"

namespace zenovar {

namespace {

// What one chart's run draws and writes beyond the picture: its positions and its report.
struct ChartWork {
    std::function<void(std::optional<HeadlessChart>&)> draw;  // makes the chart; throws FatalFault
    std::function<void(std::ostream&, const HeadlessChart&)> positions;
    std::function<void(HeadlessChart&)> report;  // onto the chart's printer
};

// The SVGs are drawn from the chart's strokes, which the screen keeps only when asked.
ChartStrokes StrokesFor(const OptionTexts& texts) {
    return texts.output(Output::Svg) || texts.output(Output::SvgAspect) ? ChartStrokes::Recorded
                                                                          : ChartStrokes::Unrecorded;
}

// The program's own chart.
ChartWork OwnChart(const ObservingParameters& parameters, const OptionTexts& texts) {
    return {[&parameters, strokes = StrokesFor(texts)](std::optional<HeadlessChart>& chart) {
                chart.emplace(parameters, strokes);
            },
            [&texts](std::ostream& out, const HeadlessChart& chart) {
                if (texts.json) WriteJson(out, chart.program.sky, chart.program.bodies);
                else WriteTable(out, chart.program.sky, chart.program.bodies);
            },
            [](HeadlessChart& chart) {
                PrintDataReport(chart.printer, chart.program.parameters, chart.program.sky, chart.program.bodies);
            }};
}

// A chart of the real sky, or of both; the real sky it computed is kept in `real`.
ChartWork RealChart(const ObservingParameters& parameters, const RealChartRequest& request, const OptionTexts& texts,
                    RealSky& real) {
    return {[&parameters, &request, &real, strokes = StrokesFor(texts)](std::optional<HeadlessChart>& chart) {
                chart.emplace(parameters, [&request, &real, strokes](Program& program) {
                    program.platform.display.graphics().recordStrokes(strokes == ChartStrokes::Recorded);
                    real = RunRealChart(program, request);
                });
            },
            [&texts, &request, &real](std::ostream& out, const HeadlessChart& chart) {
                if (texts.json) WriteRealJson(out, request.choice, chart.program.sky, chart.program.bodies, real);
                else WriteRealTable(out, request.choice, chart.program.sky, chart.program.bodies, real);
            },
            [&request, &real](HeadlessChart& chart) {
                PrintRealDataReport(chart.printer, request.choice, chart.program.parameters, chart.program.sky,
                                    chart.program.bodies, real);
            }};
}

// The bytes of one output: the report as the printer would receive it, or a picture.
std::string OutputBytes(Output output, HeadlessChart& chart, const ChartWork& work, PictureColours colours) {
    const GraphicsScreen& screen = chart.display.graphics();
    switch (output) {
        case Output::Report:
            chart.printer.received.clear();
            work.report(chart);
            return chart.printer.received;
        case Output::Png: return ImageBytes(screen, ImageFormat::Png, colours);
        case Output::Pbm: return ImageBytes(screen, ImageFormat::Pbm, colours);
        case Output::PngAspect: return ImageBytes(screen, ImageFormat::PngAspect, colours);
        case Output::Svg: return SvgPicture(screen, SvgShape::Screen, colours);
        case Output::SvgAspect: return SvgPicture(screen, SvgShape::Aspect, colours);
    }
    return {};
}

// Writes one output; false after its message.
bool WriteOutput(Output output, const std::string& path, HeadlessChart& chart, const ChartWork& work,
                 PictureColours colours) {
    std::string bytes;
    try {
        bytes = OutputBytes(output, chart, work, colours);
    } catch (const std::runtime_error& failure) {  // the picture's encoder
        CannotWrite(path, failure.what());
        return false;
    }
    return WriteOutputBytes(path, bytes);
}

// Every file the run is to write, one chart's outputs and the GIF.
std::vector<std::string> OutputFiles(const OptionTexts& texts) {
    std::vector<std::string> files;
    for (const Output output : Outputs)
        if (const std::optional<std::string>& path = texts.output(output)) files.push_back(*path);
    if (texts.gif) files.push_back(*texts.gif);
    return files;
}

// One chart: its positions (unless standard output carries one of the files), then its files.
int RunOneChart(const OptionTexts& texts, const ChartWork& work, const std::optional<PlaceAndTime>& given) {
    std::optional<HeadlessChart> chart;
    try {
        work.draw(chart);
    } catch (const FatalFault& fault) {
        // An object list that cannot be read ends the run as it ends the program: its report,
        // here on standard error, and no table and no picture.
        ReportFault(fault);
        return exit_status::FatalFault;
    }
    int status = 0;
    bool outputToStandardOutput = false;
    for (const Output output : Outputs) outputToStandardOutput |= texts.output(output) == std::string(StandardOutputName);
    if (!outputToStandardOutput) {
        if (given && texts.json) {
            std::ostringstream object;
            work.positions(object, *chart);
            std::cout << WithPlaceJson(*given, object.str());
        } else {
            work.positions(std::cout, *chart);
        }
        status = StatusAfterStandardOutput(0);
    }
    for (const Output output : Outputs) {
        const std::optional<std::string>& path = texts.output(output);
        if (path && !WriteOutput(output, *path, *chart, work, texts.paper ? PictureColours::Paper : PictureColours::Screen))
            return exit_status::FatalFault;
    }
    return status;
}

}  // namespace

int RunChartTool(int argc, char** argv) {
    const ReadOptions read = ReadCommandLine(argc, argv);
    if (read.endStatus) return *read.endStatus;
    // The clock as --now reads it: once, before anything else.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    OptionTexts texts = read.texts;
    std::optional<PlaceAndTime> given;

    ObservingParameters parameters;
    NightRequest night;
    std::vector<ObservingParameters> frames;
    SkyChoice sky = SkyChoice::Method1980;
    RealChartRequest request;
    std::vector<RealFrame> realFrames;
    try {
        given = AppliedPlaceAndTime(texts, now);
        ApplyDefaultHorizon(texts);
        sky = AcceptedSky(texts);
        if (sky == SkyChoice::Method1980) parameters = AcceptedParameters(texts);
        else request = AcceptedRealChart(texts, sky, parameters);
        // A single chart's time line tells the place's own clock; a night's frames keep UT.
        if (given && !NightAsked(texts)) parameters.localTimeLine = LocalTimeLine(*given);
        CheckOutputNames(texts);
        CheckOutputsAgainstOtherFiles(texts, parameters);
        if (NightAsked(texts)) {
            night = AcceptedNight(texts);
            if (sky != SkyChoice::Real) frames = NightFrames(parameters, night, texts);
            if (sky != SkyChoice::Method1980) realFrames = RealNightFrames(parameters, request, night, texts);
            // Both: each frame is the program's own frame, with the real sky of the same instant.
            if (sky == SkyChoice::Both)
                for (std::size_t k = 0; k < frames.size(); ++k) realFrames[k].parameters = frames[k];
        }
    } catch (const Refusal& refusal) {
        ToolMessage(refusal.message);
        return exit_status::Usage;
    }
    // Every output's fate is decided before any work: a file that cannot be replaced whole is
    // found before a frame is computed, so that a run that fails for it writes nothing at all.
    if (!FilesReplaceable(OutputFiles(texts))) return exit_status::FatalFault;
    if (NightAsked(texts)) {
        return sky == SkyChoice::Method1980 ? RunNight(texts, night, frames) : RunRealNight(texts, night, realFrames);
    }
    if (sky == SkyChoice::Method1980) return RunOneChart(texts, OwnChart(parameters, texts), given);
    RealSky real;
    return RunOneChart(texts, RealChart(parameters, request, texts, real), given);
}

}  // namespace zenovar

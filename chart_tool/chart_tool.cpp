#include "chart_tool/chart_tool.hpp"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart_tool/night_run.hpp"
#include "chart_tool/option_checks.hpp"
#include "chart_tool/positions_json.hpp"
#include "chart_tool/positions_table.hpp"
#include "chart_tool/tool_messages.hpp"
#include "chart_tool/tool_options.hpp"
#include "chart_tool/tool_outputs.hpp"
#include "dialogue/data_report.hpp"
#include "chart_runs/headless_chart.hpp"
#include "images/image_files.hpp"
#include "images/svg_picture.hpp"
#include "platform/leaving.hpp"

namespace zenovar {

namespace {

// The bytes of one output: the report as the printer would receive it, or a picture.
std::string OutputBytes(Output output, HeadlessChart& chart, PictureColours colours) {
    const GraphicsScreen& screen = chart.display.graphics();
    switch (output) {
        case Output::Report:
            chart.printer.received.clear();
            PrintDataReport(chart.printer, chart.program.parameters, chart.program.sky, chart.program.bodies);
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
bool WriteOutput(Output output, const std::string& path, HeadlessChart& chart, PictureColours colours) {
    std::string bytes;
    try {
        bytes = OutputBytes(output, chart, colours);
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
int RunOneChart(const OptionTexts& texts, const ObservingParameters& parameters) {
    // The SVG is drawn from the chart's strokes, which the screen keeps only when asked.
    const bool strokes = texts.output(Output::Svg) || texts.output(Output::SvgAspect);
    std::optional<HeadlessChart> chart;
    try {
        chart.emplace(parameters, strokes ? ChartStrokes::Recorded : ChartStrokes::Unrecorded);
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
        if (texts.json) WriteJson(std::cout, chart->program.sky, chart->program.bodies);
        else WriteTable(std::cout, chart->program.sky, chart->program.bodies);
        status = StatusAfterStandardOutput(0);
    }
    for (const Output output : Outputs) {
        const std::optional<std::string>& path = texts.output(output);
        if (path && !WriteOutput(output, *path, *chart, texts.paper ? PictureColours::Paper : PictureColours::Screen))
            return exit_status::FatalFault;
    }
    return status;
}

}  // namespace

int RunChartTool(int argc, char** argv) {
    const ReadOptions read = ReadCommandLine(argc, argv);
    if (read.endStatus) return *read.endStatus;
    const OptionTexts& texts = read.texts;

    ObservingParameters parameters;
    NightRequest night;
    std::vector<ObservingParameters> frames;
    try {
        parameters = AcceptedParameters(texts);
        CheckOutputNames(texts);
        CheckOutputsAgainstOtherFiles(texts, parameters);
        if (NightAsked(texts)) {
            night = AcceptedNight(texts);
            frames = NightFrames(parameters, night, texts);
        }
    } catch (const Refusal& refusal) {
        ToolMessage(refusal.message);
        return exit_status::Usage;
    }
    // Every output's fate is decided before any work: a file that cannot be replaced whole is
    // found before a frame is computed, so that a run that fails for it writes nothing at all.
    if (!FilesReplaceable(OutputFiles(texts))) return exit_status::FatalFault;
    if (NightAsked(texts)) return RunNight(texts, night, frames);
    return RunOneChart(texts, parameters);
}

}  // namespace zenovar

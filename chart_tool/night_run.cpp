#include "chart_tool/night_run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "chart_tool/positions_json.hpp"
#include "chart_tool/positions_table.hpp"
#include "chart_tool/real_positions.hpp"
#include "chart_tool/tool_messages.hpp"
#include "chart_tool/tool_outputs.hpp"
#include "common/fault.hpp"
#include "chart_runs/night_charts.hpp"
#include "dialogue/night_frames.hpp"
#include "platform/leaving.hpp"
#include "platform/replaced_files.hpp"
#include "real_chart/real_chart_run.hpp"
#ifndef __EMSCRIPTEN__
#include <chrono>

#include "images/gif_animation.hpp"
#include "terminal/night_player.hpp"
#include "terminal/terminal_session.hpp"
#endif

namespace zenovar {

namespace {

// The frames of a night, each drawn when asked for (valid until the next), and what is written
// of each one's positions.
struct NightWork {
    std::size_t count = 0;
    std::function<HeadlessChart&(std::size_t)> draw;
    std::function<void(std::ostream&, std::size_t, const HeadlessChart&)> positions;
};

#ifndef __EMSCRIPTEN__
// The frames in this terminal, with the program's own terminal session.
int PlayFrames(NightWork& charts, int delayMilliseconds, ChartInk ink) {
    try {
        Display display;
        TerminalSession session(display, 0, 1, TerminalEnvironment::FromProcess());
        session.useInk(ink);
        const int status = PlayNight(
            session, display, charts.count,
            [&charts](std::size_t k) -> GraphicsScreen& { return charts.draw(k).display.graphics(); },
            std::chrono::milliseconds(delayMilliseconds));
        session.finish();
        return status;
    } catch (const UnsuitableTerminal& refusal) {
        ToolMessage(refusal.what());
    } catch (const FatalFault& fault) {
        // The terminal failing under the play, given back by the session's destructor: its
        // report where it stays readable.
        ReportFault(fault);
    }
    return exit_status::FatalFault;
}
#endif

int RunNightWork(const NightRequest& night, NightWork& charts) {
    const bool positions = !night.play && !(night.gif && *night.gif == StandardOutputName);
    // The first frame before any output: an object list that cannot be read ends the run with
    // its report and nothing written, not even the GIF's first bytes.
    HeadlessChart* first = nullptr;
    try {
        first = &charts.draw(0);
    } catch (const FatalFault& fault) {
        ReportFault(fault);
        return exit_status::FatalFault;
    }
    // Each frame as it is made: its positions, then whatever `also` does with its chart (the
    // GIF's frame); the first status that is not 0 ends the night.
    const auto drawFrames = [&](const std::function<int(HeadlessChart&)>& also) {
        for (std::size_t k = 0; k < charts.count; ++k) {
            HeadlessChart* chart = first;
            if (k > 0) {
                try {
                    chart = &charts.draw(k);
                } catch (const FatalFault& fault) {
                    ReportFault(fault);
                    return exit_status::FatalFault;
                }
            }
            if (positions) {
                charts.positions(std::cout, k, *chart);
                // Each frame's positions go out as it is made, and a failed write ends the
                // night; a held signal ends it silently, acting once the GIF is removed.
                std::cout.flush();
                if (EndingSignalCame()) return exit_status::FatalFault;
                if (const int status = StatusAfterStandardOutput(0); status != 0) return status;
            }
            if (const int status = also(*chart); status != 0) return status;
            if (EndingSignalCame()) return exit_status::FatalFault;
        }
        return 0;
    };
#ifndef __EMSCRIPTEN__
    if (night.gif) {
        const std::string& name = *night.gif;
        const int delay = night.delayMilliseconds / GifDelayStep;
        // The GIF is written as its frames are made, so that its memory does not grow with
        // them and a reader of standard output has the first bytes at once.
        const auto drawInto = [&](std::FILE* out) {
            try {
                GifAnimation gif(delay, night.paper ? PictureColours::Paper : PictureColours::Screen, out);
                const int status = drawFrames([&](HeadlessChart& chart) {
                    gif.add(chart.display.graphics());
                    if (out == stdout && std::fflush(stdout) != 0) throw std::runtime_error(std::strerror(errno));
                    return 0;
                });
                if (status != 0) return status;
                gif.finish();
                if (out == stdout && std::fflush(stdout) != 0) throw std::runtime_error(std::strerror(errno));
            } catch (const std::runtime_error& failure) {
                CannotWrite(name, failure.what());
                return exit_status::FatalFault;
            }
            return 0;
        };
        if (name == StandardOutputName) {
            if (const int status = drawInto(stdout); status != 0) return status;
        } else {
            int status = 0;
            const std::string problem = WriteReplacingFile(name, [&](std::FILE* file) -> std::string {
                status = drawInto(file);
                // Told already; the file is left as it was.
                return status != 0 ? "the night ended" : "";
            });
            if (status != 0) return status;
            if (!problem.empty()) {
                CannotWrite(name, problem);
                return exit_status::FatalFault;
            }
        }
    } else if (const int status = drawFrames([](HeadlessChart&) { return 0; }); status != 0) {
        return status;
    }
    if (night.play) return PlayFrames(charts, night.delayMilliseconds, night.red ? ChartInk::Red : ChartInk::White);
    return 0;
#else
    return drawFrames([](HeadlessChart&) { return 0; });
#endif
}

}  // namespace

int RunNight(const OptionTexts& texts, const NightRequest& night, const std::vector<ObservingParameters>& frames) {
    NightCharts charts(frames);
    NightWork work{charts.count(), [&charts](std::size_t k) -> HeadlessChart& { return charts.draw(k); },
                   [&texts](std::ostream& out, std::size_t k, const HeadlessChart& chart) {
                       if (texts.json) WriteFrameJson(out, k, chart);
                       else WriteFrameTable(out, k, chart);
                   }};
    return RunNightWork(night, work);
}

int RunRealNight(const OptionTexts& texts, const NightRequest& night, const std::vector<RealFrame>& frames) {
    std::unique_ptr<HeadlessChart> chart;
    RealSky real;
    // Each frame is a chart of its own, its object lists read once, at the first frame, as the
    // program's own night reads them.
    KeptObjectLists kept;
    const ObjectListStep plotList = [&kept](Program& program, const std::string& fileName, ObjectListMode mode,
                                            const PlaceOperation& place) { kept.plot(program, fileName, mode, place); };
    NightWork work{frames.size(),
                   [&frames, &chart, &real, &plotList](std::size_t k) -> HeadlessChart& {
                       chart.reset();
                       const RealChartRequest& request = frames.at(k).request;
                       chart = std::make_unique<HeadlessChart>(frames.at(k).parameters, [&](Program& program) {
                           real = RunRealChart(program, request, &plotList);
                       });
                       return *chart;
                   },
                   [&texts, &frames, &real](std::ostream& out, std::size_t k, const HeadlessChart& drawn) {
                       const SkyChoice choice = frames.at(k).request.choice;
                       if (texts.json)
                           WriteRealFrameJson(out, k, frames.at(k).parameters, choice, drawn.program.sky,
                                              drawn.program.bodies, real);
                       else
                           WriteRealFrameTable(out, k, frames.at(k).parameters, choice, drawn.program.sky,
                                               drawn.program.bodies, real);
                   }};
    return RunNightWork(night, work);
}

}  // namespace zenovar

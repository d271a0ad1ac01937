#include "chart_tool/night_run.hpp"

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
#include "dialogue/night_frames.hpp"
#include "platform/leaving.hpp"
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
int PlayFrames(NightWork& charts, int delayMilliseconds) {
    try {
        Display display;
        TerminalSession session(display, 0, 1, TerminalEnvironment::FromProcess());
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
#ifndef __EMSCRIPTEN__
    std::optional<GifAnimation> gif;
    if (night.gif) gif.emplace(night.delayMilliseconds / GifDelayStep);
#endif
    for (std::size_t k = 0; k < charts.count; ++k) {
        HeadlessChart* chart = nullptr;
        try {
            chart = &charts.draw(k);
        } catch (const FatalFault& fault) {
            ReportFault(fault);
            return exit_status::FatalFault;
        }
        if (positions) {
            charts.positions(std::cout, k, *chart);
            // Each frame's positions go out as it is made, and a failed write ends the night.
            if (const int status = StatusAfterStandardOutput(0); status != 0) return status;
        }
#ifndef __EMSCRIPTEN__
        try {
            if (gif) gif->add(chart->display.graphics());
        } catch (const std::runtime_error& failure) {
            CannotWrite(*night.gif, failure.what());
            return exit_status::FatalFault;
        }
#endif
    }
#ifndef __EMSCRIPTEN__
    if (gif) {
        std::string bytes;
        try {
            bytes = gif->finish();
        } catch (const std::runtime_error& failure) {
            CannotWrite(*night.gif, failure.what());
            return exit_status::FatalFault;
        }
        if (!WriteOutputBytes(*night.gif, bytes)) return exit_status::FatalFault;
    }
    if (night.play) return PlayFrames(charts, night.delayMilliseconds);
#endif
    return 0;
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
    // Each frame is a chart of its own, its object lists read again (the real sky places them
    // anew for every instant in any case).
    NightWork work{frames.size(),
                   [&frames, &chart, &real](std::size_t k) -> HeadlessChart& {
                       chart.reset();
                       const RealChartRequest& request = frames.at(k).request;
                       chart = std::make_unique<HeadlessChart>(
                           frames.at(k).parameters, [&request, &real](Program& program) { real = RunRealChart(program, request); });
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

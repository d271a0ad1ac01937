#include "chart_tool/night_run.hpp"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "chart_tool/positions_json.hpp"
#include "chart_tool/positions_table.hpp"
#include "chart_tool/tool_messages.hpp"
#include "chart_tool/tool_outputs.hpp"
#include "common/fault.hpp"
#include "dialogue/night_frames.hpp"
#include "platform/leaving.hpp"
#ifndef __EMSCRIPTEN__
#include <chrono>

#include "images/gif_animation.hpp"
#include "terminal/night_player.hpp"
#include "terminal/terminal_session.hpp"
#endif

namespace zenovar {

namespace {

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
        ToolMessage(refusal.what());
    } catch (const FatalFault& fault) {
        // The terminal failing under the play, given back by the session's destructor: its
        // report where it stays readable.
        ReportFault(fault);
    }
    return exit_status::FatalFault;
}
#endif

}  // namespace

int RunNight(const OptionTexts& texts, const NightRequest& night, const std::vector<ObservingParameters>& frames) {
    NightCharts charts(frames);
    const bool positions = !night.play && !(night.gif && *night.gif == StandardOutputName);
#ifndef __EMSCRIPTEN__
    std::optional<GifAnimation> gif;
    if (night.gif)
        gif.emplace(night.delayMilliseconds / GifDelayStep, texts.paper ? PictureColours::Paper : PictureColours::Screen);
#endif
    for (std::size_t k = 0; k < charts.count(); ++k) {
        HeadlessChart* chart = nullptr;
        try {
            chart = &charts.draw(k);
        } catch (const FatalFault& fault) {
            ReportFault(fault);
            return exit_status::FatalFault;
        }
        if (positions) {
            if (texts.json) WriteFrameJson(std::cout, k, *chart);
            else WriteFrameTable(std::cout, k, *chart);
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

}  // namespace zenovar

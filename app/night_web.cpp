#include "night_web.hpp"

#include <emscripten.h>

#include <cstdint>
#include <memory>

#include "chart_runs/night_charts.hpp"
#include "dialogue/night_frames.hpp"
#include "page_handover.hpp"
#include "web/browser_session.hpp"
#include "web/screen_frame.hpp"

// clang-format off
EM_JS(void, zenovar_night_program, (void* program), { Module.zenovarNight = program; });
// clang-format on

namespace zenovar {
namespace {

// The page's night: 48 frames every 15 minutes, 12 hours from the chart's instant.
constexpr std::size_t PageFrames = 48;
constexpr const char* PageStep = "15";

// One play: the frames, the display they are shown on and the chart as it stood before.
struct NightPlay {
    explicit NightPlay(std::vector<ObservingParameters> frames) : charts(std::move(frames)) {}
    NightCharts charts;
    Display shown;
    ScreenFrame frame;
    ScreenFrame chart;  // the program's own display, painted when the play began
    DrawingLayer layer;
};

}  // namespace

PageNight::PageNight(Program& program) { zenovar_night_program(&program); }
PageNight::~PageNight() { zenovar_night_program(nullptr); }

}  // namespace zenovar

using zenovar::NightPlay;

// 1 while the program's chart stands on the display, which is when the program waits at DONE.
extern "C" EMSCRIPTEN_KEEPALIVE int zenovar_night_chart_stands(zenovar::Program* program) {
    return zenovar::ChartStands(program) ? 1 : 0;
}

// A play of the night from the program's chart; null when none can start there (a date off the
// calendar, the first step already past 2000). A night that reaches 2001 ends before it.
extern "C" EMSCRIPTEN_KEEPALIVE NightPlay* zenovar_night_open(zenovar::Program* program) {
    using namespace zenovar;
    if (zenovar_night_chart_stands(program) == 0) return nullptr;
    try {
        const FrameStep step = ReadFrameStep(PageStep).step.value();
        NightInstants night = NightFrameInstants(program->parameters, PageFrames, step);
        if (night.problem == NightProblem::AfterLastYear && night.firstOutside > 1)
            night = NightFrameInstants(program->parameters, night.firstOutside, step);
        if (night.problem != NightProblem::None) return nullptr;
        auto play = std::make_unique<NightPlay>(std::move(night.frames));
        play->shown.selectGraphicsMode();
        play->chart.update(program->platform.display, BlinkState{});
        return play.release();
    } catch (...) {
        return nullptr;
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE int zenovar_night_frames(NightPlay* play) {
    return play != nullptr ? static_cast<int>(play->charts.count()) : 0;
}

// Shows frame k on the canvas; 0 when it could not be drawn (an object file gone meanwhile).
extern "C" EMSCRIPTEN_KEEPALIVE int zenovar_night_show(NightPlay* play, int k) {
    using namespace zenovar;
    if (play == nullptr || k < 0 || static_cast<std::size_t>(k) >= play->charts.count()) return 0;
    try {
        play->charts.draw(static_cast<std::size_t>(k)).display.graphics().takeLayer(play->layer);
        play->shown.graphics().clear();
        play->shown.graphics().lay(play->layer);
        play->frame.update(play->shown, BlinkState{});
        ShowPixelsOnPage(play->frame.pixels());
        return 1;
    } catch (...) {
        return 0;
    }
}

// The play gone, and the chart back on the canvas as it stood when `restore` is 1 (not after the
// run has ended, whose last screen is then on the canvas).
extern "C" EMSCRIPTEN_KEEPALIVE void zenovar_night_close(NightPlay* play, int restore) {
    if (play == nullptr) return;
    if (restore == 1) zenovar::ShowPixelsOnPage(play->chart.pixels());
    delete play;
}

// The page's "Real places" (web/site/real_places.js): while the program's chart stands, the
// chart of both skies for the same values, drawn on a program of its own exactly as the chart
// tool's --sky both draws it, shown on the canvas over the standing chart, which comes back
// as it stood.
#include <emscripten.h>

#include <memory>

#include "chart_runs/headless_chart.hpp"
#include "chart_runs/program.hpp"
#include "real_chart/both_request.hpp"
#include "real_chart/real_chart_run.hpp"
#include "web/browser_session.hpp"
#include "web/screen_frame.hpp"
#include "page_handover.hpp"

namespace {

// One showing: the chart of both skies on its own program, and the program's chart as it stood.
struct RealPlacesView {
    RealPlacesView(const zenovar::ObservingParameters& parameters, const zenovar::RealChartRequest& request)
        : chart(parameters, [&request](zenovar::Program& program) { zenovar::RunRealChart(program, request); }) {}
    zenovar::HeadlessChart chart;
    zenovar::ScreenFrame frame;
    zenovar::ScreenFrame standing;
};

}  // namespace

// Why the standing chart's real places cannot be shown, or null when they can (and when no
// chart stands, there being nothing to say).
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_real_places_refusal(zenovar::Program* program) {
    if (!zenovar::ChartStands(program)) return nullptr;
    try {
        const zenovar::BothRequest both = zenovar::BothRequestOf(program->parameters);
        return both.request ? nullptr : zenovar::HandedToPage(both.refusal);
    } catch (...) {
        return zenovar::HandedToPage("The real places could not be worked out.");
    }
}

// The chart of both skies on the canvas; null when none can be shown (no chart stands, its date
// refused, an object file gone meanwhile).
extern "C" EMSCRIPTEN_KEEPALIVE RealPlacesView* zenovar_real_places_open(zenovar::Program* program) {
    using namespace zenovar;
    if (!ChartStands(program)) return nullptr;
    try {
        const BothRequest both = BothRequestOf(program->parameters);
        if (!both.request) return nullptr;
        auto view = std::make_unique<RealPlacesView>(program->parameters, *both.request);
        if (view->chart.display.mode() != ScreenMode::Graphics) return nullptr;
        view->standing.update(program->platform.display, BlinkState{});
        view->frame.update(view->chart.display, BlinkState{});
        ShowPixelsOnPage(view->frame.pixels());
        return view.release();
    } catch (...) {
        return nullptr;
    }
}

// The showing gone, and the program's chart back on the canvas when `restore` is 1 (not after
// the run has ended, whose last screen is then on the canvas).
extern "C" EMSCRIPTEN_KEEPALIVE void zenovar_real_places_close(RealPlacesView* view, int restore) {
    if (view == nullptr) return;
    if (restore == 1) zenovar::ShowPixelsOnPage(view->standing.pixels());
    delete view;
}

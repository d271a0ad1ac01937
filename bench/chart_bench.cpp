// Timings of the chart drawing for later changes to compare against: the frame, one text line,
// a thousand placings of a single-pixel class and of the largest mark, and a whole chart of
// the bodies. A catalogue chart places every one of its records through the same code.
#include <benchmark/benchmark.h>

#include "chart/chart_frame.hpp"
#include "chart/object_marks.hpp"
#include "chart/plot_sky_run.hpp"
#include "platform/quiet_devices.hpp"
#include "tests/support/march_1985.hpp"

namespace {

using namespace zenovar;

void BM_ChartFrame(benchmark::State& state) {
    Display display;
    GlyphQueue queue;
    display.selectGraphicsMode();
    for (auto _ : state) {
        DrawChartFrame(queue, display);
        display.graphics().clear();  // keeps the record from filling up
    }
}
BENCHMARK(BM_ChartFrame);

void BM_SettingsLine(benchmark::State& state) {
    Display display;
    GlyphQueue queue;
    display.selectGraphicsMode();
    for (auto _ : state) {
        DrawSettingsLine(queue, display, 2.0f, 40.44444f, 79.99999f);
        display.graphics().clear();
    }
}
BENCHMARK(BM_SettingsLine);

// A thousand objects spread over the visible half of a southern chart, all above the horizon.
void Placings(benchmark::State& state, float markClass) {
    Display display;
    GlyphQueue queue;
    display.selectGraphicsMode();
    ObservingParameters parameters;
    parameters.latitude = 40.0f;
    parameters.horizon = "S";
    SkyState sky;
    sky.localSiderealTime = 6.0f;
    CurrentObject objects[1000];
    for (int i = 0; i < 1000; ++i) {
        objects[i].rightAscension = 3.0f + 6.0f * static_cast<float>(i) / 1000.0f;
        objects[i].declination = -30.0f + 70.0f * static_cast<float>(i % 37) / 37.0f;
        objects[i].markClass = markClass;
    }
    const PlaceOperation place = ChartPlacing(parameters, sky, queue, display);
    for (auto _ : state) {
        for (CurrentObject& object : objects) place(object);
        display.graphics().clear();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
void BM_ThousandClassFivePlacings(benchmark::State& state) { Placings(state, 5.0f); }
void BM_ThousandClassOnePlacings(benchmark::State& state) { Placings(state, 1.0f); }
BENCHMARK(BM_ThousandClassFivePlacings);
BENCHMARK(BM_ThousandClassOnePlacings);

// Only the mark drawing of one class-1 object, without the trigonometry.
void BM_ClassOneMark(benchmark::State& state) {
    Display display;
    GlyphQueue queue;
    display.selectGraphicsMode();
    for (auto _ : state) DrawMark(queue, display, 300, 100, 1.0f);
}
BENCHMARK(BM_ClassOneMark);

void BM_WholeChartOfTheBodies(benchmark::State& state) {
    Display display;
    ImmediateKeyboard keyboard;
    const ObservingParameters parameters = testing::March1985Parameters(1.0f);
    BodyTable bodies;
    SkyState sky;
    CurrentObject current;
    GlyphQueue queue;
    for (auto _ : state) {
        display.selectTextMode();
        PlotSkyRun(SkyChart{display, keyboard, parameters, bodies, sky, current, queue},
                   ObjectListActions{[] {}, [](const std::string&) {}});
    }
}
BENCHMARK(BM_WholeChartOfTheBodies);

}  // namespace

BENCHMARK_MAIN();

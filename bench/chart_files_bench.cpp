// The catalogue's chart written as the chart tool's picture files: the PNG from its pixels and
// the SVG from its strokes, each made whole in memory as the tool makes it before writing it.
// The chart is 1985 March 1, 22 h UT, 80 W, 40 N, facing south, plot option 2 with the shipped
// catalogue, drawn once with its strokes recorded.
#include <benchmark/benchmark.h>

#include "chart_runs/headless_chart.hpp"
#include "images/image_files.hpp"
#include "images/svg_picture.hpp"
#include "tests/support/march_1985.hpp"

namespace zenovar {
namespace {

struct Chart : HeadlessChart {
    Chart() : HeadlessChart(testing::March1985Parameters(2.0f), ChartStrokes::Recorded) {}
};

const Chart& TheChart() {
    static const Chart chart;
    return chart;
}

void Counters(benchmark::State& state, std::size_t bytes) {
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["strokes"] = static_cast<double>(TheChart().display.graphics().strokes().size());
}

void Png(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = ImageBytes(TheChart().display.graphics(), ImageFormat::Png, PictureColours::Screen);
        benchmark::DoNotOptimize(png.data());
        bytes = png.size();
    }
    Counters(state, bytes);
}

void Svg(benchmark::State& state, SvgShape shape) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = SvgPicture(TheChart().display.graphics(), shape, PictureColours::Screen);
        benchmark::DoNotOptimize(svg.data());
        bytes = svg.size();
    }
    Counters(state, bytes);
}

BENCHMARK(Png)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Svg, screen, SvgShape::Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Svg, aspect, SvgShape::Aspect)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zenovar

BENCHMARK_MAIN();

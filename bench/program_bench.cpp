// How long the user waits for a chart: from the key that accepts the last parameter to the
// finished chart on the terminal, that is one whole chart run of the program (1985 March 1,
// 22 h UT, 80 W, 40 N, facing south, with the shipped catalogue, the key after "DONE" already
// waiting) and the bytes that show it in the terminal.
#include <benchmark/benchmark.h>

#include <chrono>

#include "chart_runs/headless_chart.hpp"
#include "terminal/chart_presenter.hpp"
#include "tests/support/march_1985.hpp"

namespace {

using namespace zenovar;
using testing::March1985Parameters;

void ChartRun(benchmark::State& state) {
    HeadlessChart chart(March1985Parameters(static_cast<float>(state.range(0))));
    Display& display = chart.display;
    for (auto _ : state) {
        chart.run();
        benchmark::DoNotOptimize(display.graphics().setPixelCount());
    }
    state.counters["marks"] = static_cast<double>(display.graphics().marks().size());
}
BENCHMARK(ChartRun)->ArgName("plotOption")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same chart (plot option 2), then shown: the symbol chart of an 80 x 25 window, or a
// picture for a window of 200 x 60 cells of 10 x 20 pixels.
void ChartOnTheTerminal(benchmark::State& state) {
    HeadlessChart chart(March1985Parameters(2.0f));
    Display& display = chart.display;
    const auto protocol = static_cast<ChartProtocol>(state.range(0));
    const ChartWindow window = protocol == ChartProtocol::Symbols ? ChartWindow{} : ChartWindow{200, 60, 10, 20, 0, 0};
    const std::unique_ptr<ChartPresenter> presenter = MakeChartPresenter(protocol);
    std::size_t bytes = 0;
    for (auto _ : state) {
        chart.run();
        bytes = presenter->show(display.graphics(), window).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ChartOnTheTerminal)
    ->ArgName("protocol")
    ->Arg(static_cast<int>(ChartProtocol::Symbols))
    ->Arg(static_cast<int>(ChartProtocol::Kitty))
    ->Arg(static_cast<int>(ChartProtocol::Sixels))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

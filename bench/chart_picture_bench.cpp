// Showing one finished chart in a 1920 x 1080 window (192 x 54 cells of 10 x 20 pixels):
// encoding it for each way of showing it and writing the bytes into a pipe that a reader
// drains, as a terminal would. The chart is the real one: 1985 March 1, 22 h UT, 80 W, 40 N,
// facing south, with the shipped catalogue.
#include <benchmark/benchmark.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "chart_runs/headless_chart.hpp"
#include "terminal/chart_presenter.hpp"
#include "tests/support/march_1985.hpp"

namespace zenovar {
namespace {

// That chart (plot option 2), as the program draws it.
struct Chart : HeadlessChart {
    Chart() : HeadlessChart(testing::March1985Parameters(2.0f)) {}
};

// A pipe whose other end a thread reads and throws away.
class DrainedPipe {
public:
    DrainedPipe() {
        if (::pipe(fds_) != 0) throw std::runtime_error("pipe");
        reader_ = std::thread([this] {
            char buffer[1 << 16];
            while (::read(fds_[0], buffer, sizeof buffer) > 0) {
            }
        });
    }
    ~DrainedPipe() {
        ::close(fds_[1]);
        reader_.join();
        ::close(fds_[0]);
    }
    void send(const std::string& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::write(fds_[1], bytes.data() + at, bytes.size() - at);
            if (n <= 0) throw std::runtime_error("write");
            at += static_cast<std::size_t>(n);
        }
    }

private:
    int fds_[2] = {-1, -1};
    std::thread reader_;
};

void ShowChart(benchmark::State& state, ChartProtocol protocol) {
    static const Chart chart;
    const ChartWindow window{192, 54, 10, 20, 0, 0};
    DrainedPipe pipe;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto presenter = MakeChartPresenter(protocol);
        const std::string out = presenter->show(chart.display.graphics(), window);
        pipe.send(out);
        bytes = out.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["marks"] = static_cast<double>(chart.display.graphics().marks().size());
}

BENCHMARK_CAPTURE(ShowChart, kitty, ChartProtocol::Kitty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowChart, sixels, ChartProtocol::Sixels)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowChart, iterm2, ChartProtocol::ITerm2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowChart, symbols, ChartProtocol::Symbols)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zenovar

BENCHMARK_MAIN();

// A night in motion: 48 frames every 15 minutes (12 hours) from 1985 March 1, 18 h UT, 80 W,
// 40 N, facing south, with the shipped catalogue (plot option 2). The frames computed alone,
// with the animated GIF's encoding, and each next frame as --play shows it in a 1920 x 1080
// window (the chart computed and encoded for the terminal); and the time from starting
// zenovar-chart --play on a pseudo-terminal until its first frame is on the screen; and the
// tool's peak memory while it writes a night's GIF of up to 10,000 frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "chart_runs/night_charts.hpp"
#include "dialogue/night_frames.hpp"
#include "images/gif_animation.hpp"
#include "terminal/chart_presenter.hpp"
#include "tests/terminal/pty.hpp"

extern char** environ;

namespace zenovar {
namespace {

constexpr std::size_t NightFrames = 48;

std::vector<ObservingParameters> Night() {
    const ObservingParameters start{1985, 3, 1, 18, 80, 40, "S", 2, "", 0, ""};
    NightInstants night = NightFrameInstants(start, NightFrames, ReadFrameStep("15").step.value());
    if (night.problem != NightProblem::None) throw std::logic_error("night out of range");
    return night.frames;
}

// Every frame of the night, the catalogue read at the first.
void NightCharts48(benchmark::State& state) {
    for (auto _ : state) {
        NightCharts charts(Night());
        for (std::size_t k = 0; k < charts.count(); ++k) benchmark::DoNotOptimize(charts.draw(k).program.sky);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * NightFrames), benchmark::Counter::kIsRate);
}
BENCHMARK(NightCharts48)->Unit(benchmark::kMillisecond);

// The same with each frame added to the GIF, and the file's size.
void NightGif48(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        NightCharts charts(Night());
        GifAnimation gif(10, PictureColours::Screen);
        for (std::size_t k = 0; k < charts.count(); ++k) gif.add(charts.draw(k).display.graphics());
        bytes = gif.finish().size();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * NightFrames), benchmark::Counter::kIsRate);
    state.counters["gif_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(NightGif48)->Unit(benchmark::kMillisecond);

// One next frame as --play makes it for a 1920 x 1080 window (192 x 54 cells of 10 x 20
// pixels): the chart computed, then its bytes for the terminal. Must stay well under the
// default delay of 100 ms.
void PlayNextFrame(benchmark::State& state, ChartProtocol protocol) {
    NightCharts charts(Night());
    charts.draw(0);  // the catalogue read, as before any next frame
    const ChartWindow window{192, 54, 10, 20, 0, 0};
    const auto presenter = MakeChartPresenter(protocol);
    std::size_t k = 1, bytes = 0;
    for (auto _ : state) {
        const std::string shown = presenter->show(charts.draw(k).display.graphics(), window);
        bytes = shown.size();
        k = k + 1 < NightFrames ? k + 1 : 1;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(PlayNextFrame, kitty, ChartProtocol::Kitty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayNextFrame, sixels, ChartProtocol::Sixels)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayNextFrame, symbols, ChartProtocol::Symbols)->Unit(benchmark::kMillisecond);

// From the start of zenovar-chart --play until the first frame's time line is on the screen
// of an 80 x 25 pseudo-terminal that answers none of the start-up questions, so the symbol
// chart, after the 100 ms the program gives a terminal to begin answering.
void PlayFirstFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        testing::ProgramOnPty program("/tmp/zenovar-night-bench");
        const auto started = Clock::now();
        program.start(ZENOVAR_CHART, {"--year", "1985", "--month", "3", "--day", "1", "--hour", "18",
                                      "--west-longitude", "80", "--latitude", "40", "--horizon", "S",
                                      "--option", "2", "--frames", "48", "--every", "15", "--play"});
        std::string output;
        while (testing::ScreenOf(output).allText().find("UT 18 ") == std::string::npos) {
            if (Clock::now() - started > std::chrono::seconds(20)) throw std::runtime_error("no first frame");
            pollfd master{program.master(), POLLIN, 0};
            if (::poll(&master, 1, 5) > 0) program.readInto(output);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        program.write("q");
        for (const auto end = Clock::now() + std::chrono::seconds(5); !program.ended() && Clock::now() < end;) {
            pollfd master{program.master(), POLLIN, 0};
            if (::poll(&master, 1, 5) > 0) program.readInto(output);
        }
    }
}
BENCHMARK(PlayFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// zenovar-chart making a night's GIF of N frames into a file (every 2 minutes from 1985 March
// 1, 0 h UT, with the catalogue): the time, and the tool's peak memory, which must not grow
// with the frames (under 30 MB for 10,000; the GIF of 10,000 frames is about 58 MB).
void NightGifFile(benchmark::State& state) {
    const std::string frames = std::to_string(state.range(0));
    char folder[] = "/tmp/zenovar-night-gif-XXXXXX";
    if (::mkdtemp(folder) == nullptr) throw std::runtime_error("no temporary folder");
    const std::string gif = std::string(folder) + "/night.gif";
    const std::vector<std::string> arguments = {
        "zenovar-chart", "--year", "1985", "--month", "3", "--day", "1", "--hour", "0", "--west-longitude", "80",
        "--latitude", "40", "--horizon", "S", "--option", "2", "--frames", frames, "--every", "2", "--gif", gif};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    long peak = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (std::string(folder) + "/positions.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        if (posix_spawn(&pid, ZENOVAR_CHART, &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("zenovar-chart not started");
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        struct rusage usage {};
        if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("zenovar-chart failed");
        peak = std::max(peak, usage.ru_maxrss);
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peak);
    std::filesystem::remove_all(folder);
}
BENCHMARK(NightGifFile)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zenovar

BENCHMARK_MAIN();

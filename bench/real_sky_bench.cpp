// The real sky: one chart run in-process (the chart of 1985 March 1, 22 h UT, 80 W, 40 N,
// facing south, with the shipped catalogue, the program's own beside it); the whole chart tool
// writing that chart as a PNG, the real sky's and the program's own, in CPU time of the
// process; and a night of 48 real-sky frames every 15 minutes written as a GIF by the tool.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart_runs/headless_chart.hpp"
#include "real_chart/real_chart_run.hpp"
#include "real_sky/apparent_place.hpp"
#include "real_sky/real_instant.hpp"
#include "real_sky/real_sky.hpp"

extern char** environ;

namespace zenovar {
namespace {

const ObservingParameters March1985{1985, 3, 1, 22, 80, 40, "S", 2, "", 0, ""};

RealChartRequest March1985Request() {
    RealChartRequest request;
    request.choice = SkyChoice::Real;
    request.instant = RealInstantAt(1985, 3, 1, 22.0).value();
    request.place = RealPlace{80.0, 40.0};
    return request;
}

void BM_OwnChartInProcess(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessChart chart(March1985);
        benchmark::DoNotOptimize(chart.program.sky.localSiderealTime);
    }
}
BENCHMARK(BM_OwnChartInProcess)->Unit(benchmark::kMicrosecond);

void BM_RealChartInProcess(benchmark::State& state) {
    const RealChartRequest request = March1985Request();
    for (auto _ : state) {
        HeadlessChart chart(March1985, [&request](Program& program) { RunRealChart(program, request); });
        benchmark::DoNotOptimize(chart.program.sky.localSiderealTime);
    }
}
BENCHMARK(BM_RealChartInProcess)->Unit(benchmark::kMicrosecond);

// Its parts: the sky's bodies alone, and one catalogue star carried to the date and place.
void BM_RealSkyBodies(benchmark::State& state) {
    const RealChartRequest request = March1985Request();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeRealSky(request.instant, request.place));
}
BENCHMARK(BM_RealSkyBodies)->Unit(benchmark::kMicrosecond);

void BM_RealStar(benchmark::State& state) {
    const RealChartRequest request = March1985Request();
    const ObserverFrame frame = PrepareObserverFrame(request.instant, request.place);
    double ra = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlaceRealStar(frame, ra, 20.0));
        ra = ra < 23.0 ? ra + 0.7 : 0.0;
    }
}
BENCHMARK(BM_RealStar)->Unit(benchmark::kNanosecond);

// The tool run to its end; the CPU time it used (user and system), or the wall time.
double RunTool(const std::vector<std::string>& arguments, bool cpu) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZENOVAR_CHART_PATH));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, ZENOVAR_CHART_PATH, &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start the chart tool");
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the chart tool failed");
    if (!cpu) return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string Scratch(const char* name) { return std::string("/tmp/zenovar_real_sky_bench_") + std::to_string(getpid()) + name; }

void PngProcess(benchmark::State& state, const std::string& sky) {
    const std::string png = Scratch(".png");
    for (auto _ : state) {
        state.SetIterationTime(RunTool({"--sky", sky, "--year", "1985", "--month", "3", "--day", "1", "--hour", "22",
                                        "--west-longitude", "80", "--latitude", "40", "--horizon", "S", "--option", "2",
                                        "--png", png},
                                       true));
    }
    unlink(png.c_str());
}
void BM_OwnPngProcessCpu(benchmark::State& state) { PngProcess(state, "1980"); }
void BM_RealPngProcessCpu(benchmark::State& state) { PngProcess(state, "real"); }
BENCHMARK(BM_OwnPngProcessCpu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_RealPngProcessCpu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_RealNightGifProcess(benchmark::State& state) {
    const std::string gif = Scratch(".gif");
    for (auto _ : state) {
        state.SetIterationTime(RunTool({"--sky", "real", "--year", "1985", "--month", "3", "--day", "1", "--hour", "18",
                                        "--west-longitude", "80", "--latitude", "40", "--horizon", "S", "--option", "2",
                                        "--frames", "48", "--every", "15", "--gif", gif},
                                       false));
    }
    unlink(gif.c_str());
}
BENCHMARK(BM_RealNightGifProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace zenovar

BENCHMARK_MAIN();

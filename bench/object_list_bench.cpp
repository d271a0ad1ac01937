// Reading object lists: records per second of the reader alone, and with every record placed
// on a chart as the program does. The list is a user file of objects spread evenly over the
// sphere, nine in ten of class 5 (a dot), the rest of classes 1 to 4, made with a fixed seed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "astronomy/sidereal_time.hpp"
#include "chart/glyph_queue.hpp"
#include "chart/object_marks.hpp"
#include "chart_runs/chart_placing_copies.hpp"
#include "objects/object_list.hpp"
#include "objects/threaded_reading.hpp"
#include "platform/display.hpp"
#include "tests/support/march_1985.hpp"

namespace {

using namespace zenovar;

constexpr int Records = 250000;

// Lines like "13.4172,0,-37.0291,0,5" with carriage return and line feed, closed by the end
// record; the same bytes on every run.
const std::string& ListFile() {
    static const std::string name = [] {
        const std::string path = "/tmp/zenovar_object_list_bench_" + std::to_string(::getpid()) + ".dat";
        std::ofstream out(path, std::ios::binary);
        std::mt19937 random(1975u);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        char line[64];
        for (int i = 0; i < Records; ++i) {
            const double hours = 24.0 * unit(random);
            const double degrees = std::asin(2.0 * unit(random) - 1.0) * 180.0 / M_PI;
            const double draw = unit(random);
            const int markClass = draw < 0.9 ? 5 : 1 + static_cast<int>((draw - 0.9) * 40.0);
            const int length = std::snprintf(line, sizeof line, "%.4f,0,%.4f,0,%d\r\n", hours, degrees, markClass);
            out.write(line, length);
        }
        out << "999,0,0,0,0\r\n";
        std::atexit([] { std::remove(ListFile().c_str()); });
        return path;
    }();
    return name;
}

void ReadWithoutPlacing(benchmark::State& state) {
    const Files files{std::vector<std::string>{}};
    CurrentObject current;
    long placed = 0;
    for (auto _ : state) {
        PlotObjectList(files, ListFile(), ObjectListMode::User, current, [&](CurrentObject&) { ++placed; });
    }
    benchmark::DoNotOptimize(placed);
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(ReadWithoutPlacing)->Unit(benchmark::kMillisecond);

// What placing on the chart of 1985 March 1, 22 h UT, 80 degrees west, 40 north, facing south
// needs: its sky, the graphics screen, the glyphs, the placing itself.
struct PlacingOnTheChart : testing::March1985Chart {
    Display display;
    GlyphQueue queue;
    const Files files{std::vector<std::string>{}};
    CurrentObject current;
    PlaceOperation place;
    PlacingOnTheChart() {
        display.selectGraphicsMode();
        place = ChartPlacing(parameters, sky, queue, display);
    }
    PlacingOnTheChart(const PlacingOnTheChart&) = delete;
    PlacingOnTheChart& operator=(const PlacingOnTheChart&) = delete;
};

void ReadAndPlaceOnTheChart(benchmark::State& state) {
    PlacingOnTheChart chart;
    for (auto _ : state) {
        PlotObjectList(chart.files, ListFile(), ObjectListMode::User, chart.current, chart.place);
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(ReadAndPlaceOnTheChart)->Unit(benchmark::kMillisecond);

// The same on 1 to 16 threads, each placing with its own copy of the chart's placing.
void ReadAndPlaceOnThreads(benchmark::State& state) {
    PlacingOnTheChart chart;
    ChartPlacingCopies copies(chart.parameters, chart.sky);
    ReadingThreads threading;
    threading.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PlotObjectListOnThreads(chart.files, ListFile(), ObjectListMode::User, chart.current, chart.place, chart.display,
                                copies, threading);
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(ReadAndPlaceOnThreads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lists that are mostly one run of bytes of one kind, each 8 MiB: numbers of a million digits
// each, and a run of blanks between two numbers of a record.
// Reading them on threads must cost no more than one pass does: each byte is looked at once.
enum class LongRun { Digits, Blanks };

const std::string& LongRunFile(LongRun run) {
    static const auto make = [](LongRun kind, const char* tag) {
        const std::string path = "/tmp/zenovar_object_list_bench_" + std::string(tag) + "_" + std::to_string(::getpid()) + ".dat";
        std::ofstream out(path, std::ios::binary);
        out << "3.6,0,30,0,5\r\n3.7,0,";
        constexpr std::size_t Bytes = 8 << 20;
        if (kind == LongRun::Digits) {
            for (std::size_t number = 0; number < Bytes / (1 << 20); ++number) out << std::string(1 << 20, '0') << ',';
        } else {
            out << std::string(Bytes, ' ');
        }
        // A long number is read as many of 255 bytes: nine 999s end the list wherever its
        // records then begin.
        out << "35,0,3\r\n999,999,999,999,999,999,999,999,999\r\n";
        return path;
    };
    static const std::string digits = make(LongRun::Digits, "digits");
    static const std::string blanks = make(LongRun::Blanks, "blanks");
    static const bool removed = [] {
        std::atexit([] {
            std::remove(digits.c_str());
            std::remove(blanks.c_str());
        });
        return true;
    }();
    (void)removed;
    return run == LongRun::Digits ? digits : blanks;
}

// Arguments: the run (0 digits, 1 blanks) and the threads (1 is one pass).
void LongRunsOnThreads(benchmark::State& state) {
    PlacingOnTheChart chart;
    ChartPlacingCopies copies(chart.parameters, chart.sky);
    ReadingThreads threading;
    threading.threads = static_cast<int>(state.range(1));
    const std::string& file = LongRunFile(state.range(0) == 0 ? LongRun::Digits : LongRun::Blanks);
    for (auto _ : state) {
        PlotObjectListOnThreads(chart.files, file, ObjectListMode::User, chart.current, chart.place, chart.display, copies,
                                threading);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(8 << 20));
}
BENCHMARK(LongRunsOnThreads)
    ->ArgNames({"blanks", "threads"})
    ->ArgsProduct({{0, 1}, {1, 4, 16}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// How long a paste of 1 MiB of digits at the Year prompt keeps the user waiting: the real
// zenovar on a pseudo-terminal of its own, the paste written into the terminal as fast as the
// terminal takes it, timed from its first byte until the program has taken every key (nothing
// left in the terminal's input), or until the Ctrl-C typed after it has ended the run. The line
// fills after a few digits and refuses the rest; the bells it rang are counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <poll.h>
#include <sys/ioctl.h>

#include "platform/leaving.hpp"
#include "tests/terminal/pty.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t PasteBytes = std::size_t{1} << 20;

// zenovar in a fresh folder on an 80 x 25 pseudo-terminal that answers none of its start-up
// questions; the benchmark plays the terminal, reading everything the program writes.
class ProgramOnAPty {
public:
    ProgramOnAPty() : program_("/tmp/zenovar-paste") { program_.start(); }

    const std::string& output() const { return output_; }
    void type(std::string_view keys) { typed_ += keys; }
    bool allWritten() const { return typed_.empty(); }
    // What the program has not read yet of what has been written into the terminal.
    int keysWaiting() const {
        int count = 0;
        ::ioctl(program_.slave(), FIONREAD, &count);
        return count;
    }

    // One round: writes what the terminal takes of the keys typed, reads what has come.
    void pump(std::chrono::milliseconds timeout) {
        while (!typed_.empty()) {
            const ssize_t n = program_.write(std::string_view(typed_).substr(written_));
            if (n <= 0) break;
            written_ += static_cast<std::size_t>(n);
            if (written_ == typed_.size()) {
                typed_.clear();
                written_ = 0;
            }
        }
        pollfd fd{program_.master(), static_cast<short>(POLLIN | (typed_.empty() ? 0 : POLLOUT)), 0};
        if (::poll(&fd, 1, static_cast<int>(timeout.count())) > 0 && (fd.revents & POLLIN)) program_.readInto(output_);
    }
    // Pumps until the screen shows the text in the output after `from`; throws after a
    // generous bound.
    void waitFor(std::string_view text, std::size_t from) {
        const auto end = Clock::now() + 20s;
        while (screen(from).allText().find(text) == std::string::npos) {
            if (Clock::now() > end) throw std::runtime_error("no \"" + std::string(text) + "\" from zenovar");
            pump(10ms);
        }
    }
    // The output after `from` played on an 80 x 25 terminal.
    zenovar::testing::TerminalEmulator screen(std::size_t from) const {
        zenovar::testing::TerminalEmulator terminal(80, 25);
        terminal.feed(std::string_view(output_).substr(std::min(from, output_.size())));
        return terminal;
    }
    // The exit status once the program has ended, pumping meanwhile.
    int exitStatus() {
        const auto end = Clock::now() + 20s;
        while (Clock::now() < end) {
            if (const std::optional<int> status = program_.ended()) return *status;
            pump(1ms);
        }
        throw std::runtime_error("zenovar did not end");
    }

private:
    zenovar::testing::ProgramOnPty program_;
    std::string output_;
    std::string typed_;
    std::size_t written_ = 0;
};

// Each iteration a fresh program taken to the Year prompt (not timed), then the paste (timed).
// Argument 0: until every key is taken; 1: until the Ctrl-C after the paste has ended the run.
void PasteAtTheYearPrompt(benchmark::State& state) {
    const bool thenCtrlC = state.range(0) != 0;
    const std::string paste(PasteBytes, '7');
    double bells = 0;
    for (auto _ : state) {
        ProgramOnAPty program;
        program.waitFor("Press any key to begin", 0);
        std::size_t from = program.output().size();
        program.type("\r");
        program.waitFor("Year (1975-2000)", from);
        // The prompt's last bytes written too.
        for (auto quiet = Clock::now() + 100ms; Clock::now() < quiet;) program.pump(10ms);
        from = program.output().size();

        const auto pasted = Clock::now();
        program.type(paste);
        if (thenCtrlC) program.type("\x03");
        if (thenCtrlC) {
            if (program.exitStatus() != zenovar::exit_status::Break) {
                state.SkipWithError("Ctrl-C after the paste did not end the run with status 130");
                break;
            }
        } else {
            // Taken once all is written and the terminal holds nothing the program has not read,
            // seen twice so that bytes still on their way into the terminal's queue are not missed.
            int emptyChecks = 0;
            while (emptyChecks < 2) {
                program.pump(1ms);
                emptyChecks = program.allWritten() && program.keysWaiting() == 0 ? emptyChecks + 1 : 0;
            }
        }
        const std::chrono::duration<double> took = Clock::now() - pasted;
        state.SetIterationTime(took.count());
        if (!thenCtrlC) {
            // The bells of the last refused keys written while the timing ended.
            for (auto quiet = Clock::now() + 50ms; Clock::now() < quiet;) program.pump(10ms);
        }
        bells += program.screen(from).bells();
    }
    state.counters["bells"] = benchmark::Counter(bells, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(PasteBytes));
}
BENCHMARK(PasteAtTheYearPrompt)
    ->ArgName("thenCtrlC")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

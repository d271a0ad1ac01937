// How long a paste of 1 MiB of digits at the Year prompt keeps the user waiting: the real
// zenovar on a pseudo-terminal of its own, the paste written into the terminal as fast as the
// terminal takes it, timed from its first byte until the program has taken every key (nothing
// left in the terminal's input), or until the Ctrl-C typed after it has ended the run. The line
// fills after a few digits and refuses the rest; the bells it rang are counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "tests/terminal/terminal_emulator.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::size_t PasteBytes = std::size_t{1} << 20;

// zenovar in a fresh folder on an 80 x 25 pseudo-terminal that answers none of its start-up
// questions; the benchmark plays the terminal, reading everything the program writes.
class ProgramOnAPty {
public:
    ProgramOnAPty() {
        char folder[] = "/tmp/zenovar-paste-XXXXXX";
        if (::mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
        folder_ = folder;
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::setsid();
            ::ioctl(slave_, TIOCSCTTY, 0);
            for (int fd = 0; fd <= 2; ++fd) ::dup2(slave_, fd);
            ::close(slave_);
            ::close(master_);
            if (::chdir(folder_.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            for (const char* name : {"TMUX", "STY", "TERM_PROGRAM", "LC_TERMINAL"}) ::unsetenv(name);
            ::execl(ZENOVAR_PROGRAM, "zenovar", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~ProgramOnAPty() {
        if (!exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
        ::close(slave_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    ProgramOnAPty(const ProgramOnAPty&) = delete;
    ProgramOnAPty& operator=(const ProgramOnAPty&) = delete;

    const std::string& output() const { return output_; }
    void type(std::string_view keys) { typed_ += keys; }
    bool allWritten() const { return typed_.empty(); }
    // What the program has not read yet of what has been written into the terminal.
    int keysWaiting() const {
        int count = 0;
        ::ioctl(slave_, FIONREAD, &count);
        return count;
    }

    // One round: writes what the terminal takes of the keys typed, reads what has come.
    void pump(std::chrono::milliseconds timeout) {
        while (!typed_.empty()) {
            const ssize_t n = ::write(master_, typed_.data() + written_, typed_.size() - written_);
            if (n <= 0) break;
            written_ += static_cast<std::size_t>(n);
            if (written_ == typed_.size()) {
                typed_.clear();
                written_ = 0;
            }
        }
        pollfd fd{master_, static_cast<short>(POLLIN | (typed_.empty() ? 0 : POLLOUT)), 0};
        if (::poll(&fd, 1, static_cast<int>(timeout.count())) > 0 && (fd.revents & POLLIN)) {
            char buffer[65536];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
        }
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
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            pump(1ms);
        }
        throw std::runtime_error("zenovar did not end");
    }

private:
    fs::path folder_;
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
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
            if (program.exitStatus() != 130) {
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

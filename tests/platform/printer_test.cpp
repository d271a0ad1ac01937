#include "platform/printer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/fault.hpp"
#include "tests/support/device_nodes.hpp"

namespace zenovar {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Short, so the time-outs below cost little; the device behaves the same at any limit.
constexpr std::chrono::milliseconds TestTimeLimit = 150ms;

class PrinterDevice : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zenovar-printer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "ZENOVAR.PRN").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string contents() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Prints `lines` as one report and returns the fault's report text, or "" when none.
    std::string print(FilePrinter& printer, const std::vector<std::string>& lines) {
        try {
            PrinterHold hold(printer);
            for (const std::string& line : lines) {
                printer.write(line);
                printer.lineEnd();
            }
        } catch (const FatalFault& fault) {
            return fault.what() + std::string(" at ") + CodeLocationText(fault.where());
        }
        return "";
    }

    fs::path folder;
    std::string path;
};

TEST_F(PrinterDevice, EveryLineEndsInCarriageReturnAndLineFeedAndReportsAccumulate) {
    FilePrinter printer(path, TestTimeLimit);
    EXPECT_EQ(print(printer, {"", "ZENOVAR", " 1985"}), "");
    EXPECT_EQ(print(printer, {"second"}), "");
    // Opened for appending: the second report follows the first.
    EXPECT_EQ(contents(), "\r\nZENOVAR\r\n 1985\r\nsecond\r\n");
}

TEST_F(PrinterDevice, ThePrinterEndsALineItselfAfterEightyCharacters) {
    FilePrinter printer(path, TestTimeLimit);
    const std::string full(80, 'x');
    {
        PrinterHold hold(printer);
        printer.write(full);
        EXPECT_EQ(printer.column(), 80);
        printer.lineEnd();  // a full line ended by the program: one line end, no empty line
        printer.write(full + "yz");
        EXPECT_EQ(printer.column(), 2);
        printer.lineEnd();
    }
    EXPECT_EQ(contents(), full + "\r\n" + full + "\r\nyz\r\n");
}

// A socket's file, left behind by a server that is gone, as one may stand at any name.
bool MakeSocketFile(const std::string& path) {
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (server < 0 || path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const bool bound = ::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(server);
    return bound;
}

// The device's faults, each against a real device standing at the printer's name (a device
// node is the test's own, in its folder). `prepare` says whether the device could be had.
struct FaultCase {
    const char* name;
    bool (*prepare)(const fs::path& folder, const std::string& path);
    const char* report;
};

const FaultCase FaultCases[] = {
    {"link to a full device",
     [](const fs::path& folder, const std::string& path) {
         fs::remove(folder / "full");
         if (!testing::MakeCharacterDevice(folder / "full", testing::FullDevice)) return false;
         fs::create_symlink(folder / "full", path);
         return true;
     },
     "Out of Paper at 0502:0002"},
    {"folder", [](const fs::path&, const std::string& path) { return fs::create_directory(path); },
     "Device Fault at 0502:0001"},
    {"link to a folder that does not exist",
     [](const fs::path& folder, const std::string& path) {
         fs::create_symlink(folder / "absent" / "lp0", path);
         return true;
     },
     "Device Fault at 0502:0001"},
    {"named pipe nobody reads", [](const fs::path&, const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
     "Device Timeout at 0502:0001"},
    // Opening a socket fails as a pipe without its reader does, but no reader ever comes.
    {"socket", [](const fs::path&, const std::string& path) { return MakeSocketFile(path); },
     "Device Fault at 0502:0001"},
};

TEST_F(PrinterDevice, FaultsOfRealDevices) {
    for (const FaultCase& fault : FaultCases) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(path);
        if (!fault.prepare(folder, path)) {
            std::cout << "skipped: " << fault.name << " (cannot be made here)\n";
            continue;
        }
        FilePrinter printer(path, TestTimeLimit);
        EXPECT_EQ(print(printer, {"ZENOVAR  Solar System Data Dump"}), fault.report);
    }
}

// A link to a printer that is not there: a fault, and no file appears at the link's target, in
// its folder or in place of the link, whether the target's folder exists or not.
TEST_F(PrinterDevice, ALinkToAMissingDeviceCreatesNothing) {
    const fs::path devices = folder / "dev";
    for (const bool devicesExist : {true, false}) {
        SCOPED_TRACE(devicesExist ? "target's folder exists" : "target's folder missing");
        fs::remove_all(devices);
        if (devicesExist) fs::create_directory(devices);
        fs::create_symlink(devices / "lp0", path);
        FilePrinter printer(path, TestTimeLimit);
        EXPECT_EQ(print(printer, {"ZENOVAR  Solar System Data Dump"}), "Device Fault at 0502:0001");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(devices / "lp0")));
        EXPECT_EQ(fs::exists(devices), devicesExist);
        if (devicesExist) {
            EXPECT_TRUE(fs::is_empty(devices));
        }
        fs::remove(path);
    }
    // A link to a file that is there is the file: the report is appended to the target.
    std::ofstream(folder / "spool") << "earlier\r\n";
    fs::create_symlink(folder / "spool", path);
    FilePrinter printer(path, TestTimeLimit);
    EXPECT_EQ(print(printer, {"page"}), "");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_EQ(contents(), "earlier\r\npage\r\n");
}

// A printer that can never come (a link leading nowhere, a socket) is a fault at once, not
// after the time limit. The bound only tells a wait of the whole limit from none.
TEST_F(PrinterDevice, APrinterThatCannotComeIsAFaultAtOnce) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "link leading nowhere" : "socket");
        fs::remove_all(path);
        if (link) fs::create_symlink(folder / "absent" / "lp0", path);
        else ASSERT_TRUE(MakeSocketFile(path));
        FilePrinter printer(path, std::chrono::milliseconds(20000));
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(print(printer, {"page"}), "Device Fault at 0502:0001");
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    }
}

// The user stops the program (Ctrl-Z) for longer than the time limit while the printer is
// awaited; once continued, the wait goes on for what was left of the limit, and the printer
// that comes after that is printed on.
class StoppingUser : public Attention {
public:
    StoppingUser(std::chrono::milliseconds stop, std::function<void()> continued)
        : stop_(stop), continued_(std::move(continued)) {
        if (::pipe(pipe_) == 0) ::write(pipe_[1], "z", 1);
    }
    ~StoppingUser() override {
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
    std::array<int, 2> watched() const override { return {pipe_[0], -1}; }
    void heed() override {
        char key;
        if (::read(pipe_[0], &key, 1) != 1) return;
        std::this_thread::sleep_for(stop_);  // stopped
        continued_();
    }

private:
    int pipe_[2] = {-1, -1};
    std::chrono::milliseconds stop_;
    std::function<void()> continued_;
};

TEST_F(PrinterDevice, TimeSpentStoppedIsNotTheDevices) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The spooler starts reading some time after the program is continued, well within what is
    // left of the limit but long after the limit counted from the start.
    std::thread spooler;
    int reader = -1;
    StoppingUser user(1500ms, [&] {
        spooler = std::thread([&] {
            std::this_thread::sleep_for(300ms);
            reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        });
    });
    FilePrinter printer(path, 1000ms, &user);
    EXPECT_EQ(print(printer, {"page"}), "");
    spooler.join();
    ASSERT_GE(reader, 0);
    char buffer[16];
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 6);
    ::close(reader);
}

// A pipe of one page whose reader lets it fill: the printer takes exactly what fits, then
// times out on the next character, and what it sent stays sent.
TEST_F(PrinterDevice, APipeThatFillsTimesOutAndKeepsWhatWasSent) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const long pipeSize = ::fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(pipeSize, 0);

    std::vector<std::string> lines;
    std::string expected;
    for (int i = 0; static_cast<long>(expected.size()) <= pipeSize; ++i) {
        lines.push_back("line " + std::to_string(i) + std::string(40, '.'));
        expected += lines.back() + "\r\n";
    }
    FilePrinter printer(path, TestTimeLimit);
    EXPECT_EQ(print(printer, lines), "Device Timeout at 0502:0002");

    std::string received(expected.size(), '\0');
    const ssize_t got = ::read(reader, received.data(), received.size());
    ::close(reader);
    ASSERT_GT(got, 0);
    received.resize(static_cast<std::size_t>(got));
    EXPECT_LT(received.size(), expected.size());
    EXPECT_EQ(received, expected.substr(0, received.size()));
}

TEST_F(PrinterDevice, AReaderSeesThePrinterLetGoAfterEachReport) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter printer(path, TestTimeLimit);
    EXPECT_EQ(print(printer, {"page"}), "");
    char buffer[16];
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 6);
    // With the writer closed, the pipe is at its end rather than waiting for more.
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 0);
    ::close(reader);
}

}  // namespace
}  // namespace zenovar

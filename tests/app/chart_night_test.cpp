// zenovar-chart --frames: a night of charts. Each frame is the chart the tool draws alone for
// that frame's instant (compared pixel by pixel through the animated GIF, decoded with giflib,
// and through the positions), the object lists are read once, and every refusal comes before
// any output.
#include <gtest/gtest.h>
#include <png.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/chart/pixels.hpp"
#include "tests/support/chart_tool.hpp"
#include "tests/support/gif_decoding.hpp"
#include "tests/support/temp_folder.hpp"

extern char** environ;

namespace zenovar {
namespace {

namespace fs = std::filesystem;
using testing::RunChartTool;
using testing::ToolResult;

const std::string Place = " --west-longitude 80 --latitude 40 --horizon S";

// A 9-frame night across midnight and a year's end: 1987 December 31, 22 h UT, every 30
// minutes. The instants, counted by hand on the calendar:
struct Instant {
    int year, month, day;
    const char* hour;
};
const Instant NightInstants[] = {{1987, 12, 31, "22"}, {1987, 12, 31, "22.5"}, {1987, 12, 31, "23"},
                                 {1987, 12, 31, "23.5"}, {1988, 1, 1, "0"},     {1988, 1, 1, "0.5"},
                                 {1988, 1, 1, "1"},      {1988, 1, 1, "1.5"},   {1988, 1, 1, "2"}};
const std::string Night = "--year 1987 --month 12 --day 31 --hour 22" + Place + " --frames 9 --every 30";

std::string SingleChart(const Instant& at) {
    return "--year " + std::to_string(at.year) + " --month " + std::to_string(at.month) + " --day " +
           std::to_string(at.day) + " --hour " + at.hour + Place;
}

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One decoded picture: 640 x 480, a byte a pixel, 1 where the picture is white.
using Canvas = testing::GifCanvas;
using testing::DecodedGif;

DecodedGif DecodeGif(const std::string& file) { return testing::DecodeGif(Read(file)); }

// The delay of each frame, in hundredths of a second.
std::vector<int> Delays(const DecodedGif& gif) {
    std::vector<int> delays;
    for (const testing::GifFrame& frame : gif.frames) delays.push_back(frame.delay);
    return delays;
}

// A 640 x 480 PNG as the canvas of its white pixels.
std::optional<Canvas> ReadAspectPng(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_GRAY;
    std::vector<unsigned char> grey(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return std::nullopt;
    if (image.width != 640 || image.height != 480) return std::nullopt;
    Canvas canvas(grey.size());
    for (std::size_t i = 0; i < grey.size(); ++i) canvas[i] = grey[i] == 255 ? 1 : 0;
    return canvas;
}

// The 640 x 200 chart a 4:3 frame shows: frame row r shows chart row floor(r * 200 / 480),
// so every chart row is in it, first at row ceil(y * 480 / 200).
testing::Pixels ChartOfFrame(const Canvas& frame) {
    testing::Pixels chart;
    for (int y = 0; y < 200; ++y) {
        const int r = (y * 480 + 199) / 200;
        for (int x = 0; x < 640; ++x)
            if (frame[static_cast<std::size_t>(r) * 640 + x] != 0) chart.insert({x, y});
    }
    return chart;
}

std::size_t CountDifferent(const Canvas& a, const Canvas& b) {
    std::size_t different = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) different += a[i] != b[i];
    return different + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

class ChartNight : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder.path() / name).string(); }
    testing::TempFolder folder;
};

TEST_F(ChartNight, EveryFrameOfTheGifIsTheSingleChartOfItsInstant) {
    const ToolResult night = RunChartTool(Night + " --option 2 --gif '" + path("night.gif") + "'");
    ASSERT_EQ(night.status, 0) << night.err;
    const DecodedGif gif = DecodeGif(path("night.gif"));
    ASSERT_TRUE(gif.opened) << gif.problem;
    EXPECT_EQ(gif.width, 640);
    EXPECT_EQ(gif.height, 480);
    EXPECT_TRUE(gif.loopsForever);
    ASSERT_EQ(gif.frames.size(), std::size(NightInstants));
    EXPECT_EQ(Delays(gif), std::vector<int>(std::size(NightInstants), 10)) << "100 ms by default";
    for (std::size_t k = 0; k < std::size(NightInstants); ++k) {
        const std::string aspect = path("aspect" + std::to_string(k) + ".png");
        const std::string pbm = path("chart" + std::to_string(k) + ".pbm");
        const ToolResult single =
            RunChartTool(SingleChart(NightInstants[k]) + " --option 2 --png-aspect '" + aspect + "' --pbm '" + pbm + "'");
        ASSERT_EQ(single.status, 0) << single.err;
        const std::optional<Canvas> expected = ReadAspectPng(aspect);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(CountDifferent(*expected, gif.frames[k].canvas), 0u) << "frame " << k << " against --png-aspect";
        const auto chart = testing::ReadPbm(pbm);
        ASSERT_TRUE(chart.has_value());
        EXPECT_EQ(testing::Difference(*chart, ChartOfFrame(gif.frames[k].canvas)), "") << "frame " << k << " against --pbm";
    }
    // The frames differ (the sky turns), yet the file holds far less than nine whole pictures.
    EXPECT_NE(CountDifferent(gif.frames[0].canvas, gif.frames[8].canvas), 0u);
}

TEST_F(ChartNight, TheDelayIsKeptAndStandardOutputGetsTheSameBytes) {
    ASSERT_EQ(RunChartTool(Night + " --delay 250 --gif '" + path("slow.gif") + "'").status, 0);
    const DecodedGif gif = DecodeGif(path("slow.gif"));
    ASSERT_TRUE(gif.opened) << gif.problem;
    EXPECT_EQ(Delays(gif), std::vector<int>(9, 25));
    const ToolResult out = RunChartTool(Night + " --delay 250 --gif -");
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, Read(path("slow.gif"))) << "the GIF alone, no positions, on standard output";
}

// The tool writing a night's GIF onto a pipe, from 1985 March 1, 0 h UT, every 2 minutes,
// with the catalogue's stars.
struct GifOnAPipe {
    pid_t pid = 0;
    int gif = -1;  // the pipe's reading end
    explicit GifOnAPipe(int frames, const std::string& errors) {
        const std::vector<std::string> arguments = {
            "zenovar-chart", "--year", "1985", "--month", "3", "--day", "1", "--hour", "0", "--west-longitude", "80",
            "--latitude", "40", "--horizon", "S", "--option", "2", "--frames", std::to_string(frames), "--every", "2",
            "--gif", "-"};
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        int ends[2];
        if (::pipe(ends) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (posix_spawn(&pid, ZENOVAR_CHART_PATH, &actions, nullptr, argv.data(), environ) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        gif = ends[0];
    }
    // Up to `count` bytes, fewer only at the end.
    std::string read(std::size_t count) const {
        std::string bytes;
        char buffer[4096];
        for (ssize_t n; bytes.size() < count &&
                        (n = ::read(gif, buffer, std::min(sizeof buffer, count - bytes.size()))) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    }
    // The status, and the most memory the tool held (kilobytes).
    std::pair<int, long> wait() {
        int status = 0;
        struct rusage usage {};
        if (::wait4(pid, &status, 0, &usage) != pid) status = -1;
        ::close(gif);
        return {status, usage.ru_maxrss};
    }
};

// The GIF is written as its frames are made: on a pipe, its first bytes come while a night of
// 10,000 frames is still being made, and the tool's memory then is what one frame's night
// takes, give or take far less than that night's whole GIF (over 50 MB, made before it is
// written: 5 to 6 kB a frame with the catalogue's stars, as the 48-frame night's GIF of the
// same place shows).
TEST_F(ChartNight, TheGifGoesOutAsItsFramesAreMade) {
    GifOnAPipe one(1, path("errors.txt"));
    ASSERT_NE(one.pid, 0);
    EXPECT_EQ(one.read(6), "GIF89a");
    one.read(std::size_t(-1));
    const auto [oneStatus, oneFrameMemory] = one.wait();
    EXPECT_TRUE(WIFEXITED(oneStatus) && WEXITSTATUS(oneStatus) == 0) << "status " << oneStatus;

    GifOnAPipe night(10000, path("errors.txt"));
    ASSERT_NE(night.pid, 0);
    EXPECT_EQ(night.read(6), "GIF89a");
    int status = 0;
    EXPECT_EQ(::waitpid(night.pid, &status, WNOHANG), 0) << "the tool still at its night";
    ::kill(night.pid, SIGTERM);
    const auto [nightStatus, nightMemory] = night.wait();
    EXPECT_TRUE(WIFSIGNALED(nightStatus) && WTERMSIG(nightStatus) == SIGTERM) << "status " << nightStatus;
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed memory in quarantine, so under it the peak tells nothing of
    // what the GIF holds.
    EXPECT_LT(nightMemory, oneFrameMemory + 20 * 1024) << "kilobytes at the most, when the first bytes came";
#else
    (void)oneFrameMemory, (void)nightMemory;
#endif
    EXPECT_EQ(Read(path("errors.txt")), "");
}

// A signal while a long night's GIF is being written into its file (its positions already
// going out) ends the run then, and leaves neither the GIF nor a part of it.
TEST_F(ChartNight, ASignalDuringTheGifLeavesNoFile) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::vector<std::string> arguments = {
            "zenovar-chart", "--year", "1985", "--month", "3", "--day", "1", "--hour", "0", "--west-longitude", "80",
            "--latitude", "40", "--horizon", "S", "--frames", "10000", "--every", "2", "--gif", path("night.gif")};
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        int positions[2];
        ASSERT_EQ(::pipe(positions), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, positions[1], 1);
        posix_spawn_file_actions_addclose(&actions, positions[0]);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, ZENOVAR_CHART_PATH, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(positions[1]);
        char first[5] = {};
        ASSERT_EQ(::read(positions[0], first, 5), 5);
        EXPECT_EQ(std::string(first, 5), "frame");
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(positions[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
}

// A night whose frames are all the same instant, to the float's precision (a billionth of a
// minute apart): each frame after the first changes nothing, and still is a frame.
TEST_F(ChartNight, FramesThatAreAllTheSameMakeAGif) {
    const ToolResult r = RunChartTool("--year 1985 --month 3 --day 1 --hour 18" + Place +
                                      " --frames 5 --every 0.000000001 --gif '" + path("same.gif") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const DecodedGif gif = DecodeGif(path("same.gif"));
    ASSERT_TRUE(gif.opened) << gif.problem;
    ASSERT_EQ(gif.frames.size(), 5u);
    for (std::size_t k = 1; k < gif.frames.size(); ++k) EXPECT_EQ(CountDifferent(gif.frames[0].canvas, gif.frames[k].canvas), 0u);
}

TEST_F(ChartNight, EachFramesPositionsAreThoseOfItsSingleChart) {
    const ToolResult night = RunChartTool(Night + " --json");
    ASSERT_EQ(night.status, 0) << night.err;
    std::istringstream lines(night.out);
    std::string line;
    std::size_t k = 0;
    for (; std::getline(lines, line); ++k) {
        ASSERT_LT(k, std::size(NightInstants));
        const Instant& at = NightInstants[k];
        const std::string head = "{\"frame\":" + std::to_string(k + 1) + ",\"year\":" + std::to_string(at.year) +
                                 ",\"month\":" + std::to_string(at.month) + ",\"day\":" + std::to_string(at.day) +
                                 ",\"hour\":" + at.hour + ",\"chart\":";
        ASSERT_EQ(line.substr(0, head.size()), head);
        const ToolResult single = RunChartTool(SingleChart(at) + " --json");
        ASSERT_EQ(single.status, 0);
        EXPECT_EQ(line.substr(head.size()), single.out.substr(0, single.out.size() - 1) + "}") << "frame " << k;
    }
    EXPECT_EQ(k, std::size(NightInstants));
}

// The range ends at 2000 December 31, 24 h UT, and that instant is a frame like any other: the
// last of a night that reaches it, or the only one of a night that starts there.
TEST_F(ChartNight, TheRangesLastInstantIsAFrame) {
    const Instant last{2000, 12, 31, "24"};
    const ToolResult single = RunChartTool(SingleChart(last) + " --json");
    ASSERT_EQ(single.status, 0) << single.err;
    const std::string chart = single.out.substr(0, single.out.size() - 1);
    const std::string head = "\"year\":2000,\"month\":12,\"day\":31,\"hour\":24,\"chart\":";
    const struct {
        std::string arguments;
        std::string lastLine;
    } cases[] = {
        {"--year 2000 --month 12 --day 31 --hour 23" + Place + " --frames 3 --every 30 --json",
         "{\"frame\":3," + head + chart + "}"},
        {SingleChart(last) + " --frames 1 --every 30 --json", "{\"frame\":1," + head + chart + "}"},
    };
    for (const auto& c : cases) {
        const ToolResult night = RunChartTool(c.arguments);
        ASSERT_EQ(night.status, 0) << c.arguments << "\n" << night.err;
        const std::size_t lineStart = night.out.rfind('\n', night.out.size() - 2);
        EXPECT_EQ(night.out.substr(lineStart == std::string::npos ? 0 : lineStart + 1), c.lastLine + "\n");
    }
    const ToolResult past = RunChartTool(SingleChart(last) + " --frames 2 --every 0.000000001 --json");
    EXPECT_EQ(past.status, 2);
    EXPECT_NE(past.err.find("frame 2 would be past 2000-12-31"), std::string::npos) << past.err;
}

// A named pipe whose every opening for reading is counted: a writer waits for each reader,
// gives it the whole list and closes, so a night that read a list twice would be seen here.
class CountedPipe {
public:
    CountedPipe(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << path_;
        writer_ = std::thread([this] {
            // A reader that leaves early makes a write fail, not the test end.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            for (;;) {
                const int fd = ::open(path_.c_str(), O_WRONLY);  // waits for a reader
                if (fd < 0) return;
                if (stopping_) {
                    ::close(fd);
                    return;
                }
                ++opens_;
                for (std::size_t at = 0; at < bytes_.size();) {
                    const ssize_t n = ::write(fd, bytes_.data() + at, bytes_.size() - at);
                    if (n <= 0) break;
                    at += static_cast<std::size_t>(n);
                }
                ::close(fd);
                // The next reader is another opening only once this one has closed: until
                // then a writer could open beside it. (A reader that opens anew meanwhile
                // gets an empty list here, and the run fails for it.)
                for (int probe; (probe = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK)) >= 0 && !stopping_;) {
                    ::close(probe);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        });
    }
    // The readings so far, the writer stopped: a reader of our own lets its last wait end.
    int stop() {
        stopping_ = true;
        const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        writer_.join();
        if (reader >= 0) ::close(reader);
        return opens_;
    }
    ~CountedPipe() {
        if (writer_.joinable()) stop();
    }

private:
    std::string path_, bytes_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> opens_{0};
    std::thread writer_;
};

TEST_F(ChartNight, TheCatalogueAndTheObjectFileAreReadOnceForAllFrames) {
    const std::string catalogue = Read(std::string(ZENOVAR_SOURCE_DIR) + "/data/ZENOVAR.DAT");
    ASSERT_FALSE(catalogue.empty());
    // Objects near the southern meridian at the night's hours: right ascensions 0 h to 8 h.
    const std::string objects = "1,0,0,10,0\r\n3,0,10,0,0\r\n5,30,-20,0,1\r\n7,0,5,0,0\r\n999,0,0,0,0\r\n";
    const std::string night = Night + " --option 3 --object-file objects.lst";

    // As regular files, for the pictures to compare with.
    testing::TempFolder regular;
    regular.write("ZENOVAR.DAT", catalogue);
    regular.write("objects.lst", objects);
    ASSERT_EQ(RunChartTool(night + " --gif '" + path("from_files.gif") + "'", regular.path()).status, 0);

    // As pipes that count how often they are read.
    testing::TempFolder pipes;
    CountedPipe cataloguePipe((pipes.path() / "ZENOVAR.DAT").string(), catalogue);
    CountedPipe objectsPipe((pipes.path() / "objects.lst").string(), objects);
    const ToolResult piped = RunChartTool(night + " --gif '" + path("from_pipes.gif") + "'", pipes.path());
    EXPECT_EQ(cataloguePipe.stop(), 1) << "the catalogue read once for nine frames";
    EXPECT_EQ(objectsPipe.stop(), 1) << "the object file read once for nine frames";
    ASSERT_EQ(piped.status, 0) << piped.err;

    const DecodedGif fromFiles = DecodeGif(path("from_files.gif"));
    const DecodedGif fromPipes = DecodeGif(path("from_pipes.gif"));
    ASSERT_EQ(fromFiles.frames.size(), 9u);
    ASSERT_EQ(fromPipes.frames.size(), 9u);
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(CountDifferent(fromFiles.frames[k].canvas, fromPipes.frames[k].canvas), 0u) << "frame " << k;
    // And the objects are on the frames: option 3's frame differs from option 2's.
    ASSERT_EQ(RunChartTool(Night + " --option 2 --gif '" + path("stars.gif") + "'", regular.path()).status, 0);
    EXPECT_NE(CountDifferent(DecodeGif(path("stars.gif")).frames[8].canvas, fromFiles.frames[8].canvas), 0u);
}

TEST_F(ChartNight, RefusalsComeBeforeAnyOutput) {
    const std::string start = "--year 1987 --month 12 --day 31 --hour 22" + Place;
    const std::string gif = " --gif '" + path("refused.gif") + "'";
    const struct {
        std::string arguments;
        std::string named;  // what the message names
    } cases[] = {
        {start + " --frames 0 --every 30" + gif, "--frames \"0\""},
        {start + " --frames 10001 --every 30" + gif, "--frames \"10001\""},
        {start + " --frames 2.5 --every 30" + gif, "--frames \"2.5\""},
        {start + " --frames many --every 30" + gif, "--frames \"many\""},
        {start + " --frames 9" + gif, "--frames needs --every"},
        {start + " --frames 9 --every 0" + gif, "--every \"0\""},
        {start + " --frames 9 --every -15" + gif, "--every \"-15\""},
        {start + " --frames 9 --every soon" + gif, "--every \"soon\""},
        // 2000 December 31, 22 h: the fifth frame is 24 h, the range's last instant; the sixth
        // is 2001 January 1, 0.5 h.
        {"--year 2000 --month 12 --day 31 --hour 22" + Place + " --frames 9 --every 30" + gif,
         "frame 6 would be past 2000-12-31"},
        // 1975 January 1, -0.5 h is still 1974.
        {"--year 1975 --month 1 --day 1 --hour -0.5" + Place + " --frames 9 --every 10" + gif,
         "frame 1 would be before 1975-01-01"},
        {"--year 1985 --month 2 --day 30 --hour 22" + Place + " --frames 9 --every 10" + gif, "a day of the calendar"},
        {start + " --frames 9 --every 30 --play --gif -", "--play and --gif -"},
        {start + " --frames 9 --every 30 --delay 15" + gif, "--delay \"15\""},
        {start + " --frames 9 --every 30 --gif ''", "--gif \"\""},
        {start + " --frames 9 --every 30 --png '" + path("one.png") + "'" + gif, "--png writes one chart"},
        // A night of one frame has no place for one chart's files either: they would be lost.
        {start + " --frames 1 --every 30 --png '" + path("one.png") + "'", "--png writes one chart"},
        {start + " --frames 1 --every 30 --svg '" + path("one.svg") + "'", "--svg writes one chart"},
        {start + " --frames 9 --every 30 --gif - --json", "--gif - and --json"},
        {start + " --frames 9 --every 30 --delay 200", "--delay is the time each frame shows"},
        // The red look is the terminal's: a file's pictures keep the screen's white.
        {start + " --red", "--red is the look of --play"},
        {start + " --frames 9 --every 30 --red" + gif, "--red is the look of --play"},
    };
    for (const auto& c : cases) {
        const ToolResult result = RunChartTool(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
        EXPECT_NE(result.err.find(c.named), std::string::npos) << c.arguments << "\n" << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_FALSE(fs::exists(path("refused.gif"))) << c.arguments;
    }
}

TEST_F(ChartNight, AGifThatCannotBeWrittenLeavesNothing) {
    fs::create_directory(path("folder.gif"));
    const ToolResult result = RunChartTool(Night + " --gif '" + path("folder.gif") + "'");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "") << "refused before any output";
    EXPECT_NE(result.err.find("cannot write"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace zenovar

// The object list read on threads gives what one pass gives: the same pixels, the same record
// of marks in the same order with the same count left out, the same pen, the same fault at
// the same code location. Files are generated with
// a fixed seed so that every boundary case lands on block edges again and again: blocks of a
// few bytes make nearly every separator, number and record cross one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "astronomy/sidereal_time.hpp"
#include "chart/glyph_queue.hpp"
#include "chart/object_marks.hpp"
#include "common/fault.hpp"
#include "chart_runs/chart_placing_copies.hpp"
#include "objects/object_list.hpp"
#include "objects/threaded_reading.hpp"
#include "platform/attention.hpp"
#include "platform/display.hpp"
#include "platform/leaving.hpp"
#include "tests/support/graphics_contents.hpp"
#include "tests/support/march_1985.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

using testing::TempFolder;
using testing::WithoutCatalogueFolders;

using Chart = testing::March1985Chart;

// Everything a reading leaves behind that one pass and the threads must agree on.
struct Outcome {
    std::vector<std::uint8_t> pixels;
    std::vector<std::array<int, 3>> marks;  // x, y, class
    std::size_t marksLeftOut = 0;
    std::vector<std::string> texts;
    PenPosition pen;
    std::string fault;
    CodeLocation where;
};

// The chart's placing copies as a test changes them; none when it does not.
using CopiesChange = std::function<std::unique_ptr<PlacingCopies>(PlacingCopies&)>;

Outcome Read(const Chart& chart, const std::string& fileName, ObjectListMode mode, const ReadingThreads& threading,
             Attention* attention = nullptr, const CopiesChange& change = {}) {
    Display display;
    display.selectGraphicsMode();
    GlyphQueue queue;
    CurrentObject current;
    ChartPlacingCopies chartCopies(chart.parameters, chart.sky);
    const std::unique_ptr<PlacingCopies> changed = change ? change(chartCopies) : nullptr;
    PlacingCopies& copies = changed ? *changed : chartCopies;
    Files files = WithoutCatalogueFolders();
    if (attention != nullptr) files.listenTo(*attention);
    Outcome outcome;
    try {
        PlotObjectListOnThreads(files, fileName, mode, current,
                                ChartPlacing(chart.parameters, chart.sky, queue, display), display, copies, threading);
    } catch (const FatalFault& fault) {
        outcome.fault = fault.what();
        outcome.where = fault.where();
    }
    const GraphicsScreen& screen = display.graphics();
    outcome.pixels = testing::Pixels(screen);
    for (const DrawnMark& mark : screen.marks()) outcome.marks.push_back({mark.x, mark.y, mark.markClass});
    outcome.marksLeftOut = screen.marksLeftOut();
    for (const DrawnText& text : screen.texts()) outcome.texts.emplace_back(text.text());
    outcome.pen = screen.pen();
    return outcome;
}

// Reports the first difference, so a failure says what the threads got wrong.
void ExpectSame(const Outcome& onePass, const Outcome& threads, const std::string& what) {
    EXPECT_EQ(threads.fault, onePass.fault) << what;
    EXPECT_EQ(threads.where.module, onePass.where.module) << what;
    EXPECT_EQ(threads.where.step, onePass.where.step) << what;
    EXPECT_TRUE(threads.pixels == onePass.pixels) << what;
    EXPECT_EQ(threads.marks.size(), onePass.marks.size()) << what;
    EXPECT_TRUE(threads.marks == onePass.marks) << what;
    EXPECT_EQ(threads.marksLeftOut, onePass.marksLeftOut) << what;
    EXPECT_EQ(threads.texts, onePass.texts) << what;
    EXPECT_EQ(threads.pen, onePass.pen) << what;
}

ReadingThreads OnePass() { return ReadingThreads{1, 64 * 1024, 0}; }
ReadingThreads Threads(int threads, std::size_t blockSize) { return ReadingThreads{threads, blockSize, 0}; }

// Numbers in every form the rules know, most of them placing an object somewhere on the dome.
std::string RandomNumber(std::mt19937& random, int field) {
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int form = pick(random);
    char text[64];
    if (form < 55) {
        // A value that lands on the chart's half of the sky more often than not.
        double value = 0.0;
        if (field == 0) value = 24.0 * unit(random);
        else if (field == 2) value = -40.0 + 130.0 * unit(random);
        else if (field == 4) value = static_cast<double>(std::uniform_int_distribution<int>(0, 21)(random));
        else value = 60.0 * unit(random);
        if (field == 4 && pick(random) < 60) value = 5.0;
        std::snprintf(text, sizeof text, field == 4 ? "%.0f" : "%.4f", value);
        return text;
    }
    if (form < 62) return "";  // an empty item, read as 0
    if (form < 66) return std::to_string(std::uniform_int_distribution<int>(0, 9)(random));
    if (form < 70) return "1.25E1";
    if (form < 72) return "-3D-1";
    if (form < 74) return "&H1F";
    if (form < 75) return "&O17";
    if (form < 76) return "&7";
    if (form < 78) return "12%";
    if (form < 79) return "7#";
    if (form < 80) return "3.5!";
    if (form < 82) return "12abc";
    if (form < 84) return std::string("1\0" "2", 3);  // an ignored NUL inside a number
    if (form < 86) return "4\t5";
    if (form < 88) return "999.00001";  // 999 in single precision: an end record when first
    if (form < 90) {
        // Past the 255 bytes of one number: the rest is the next number.
        std::string digits = "0.";
        const int length = std::uniform_int_distribution<int>(240, 270)(random);
        while (static_cast<int>(digits.size()) < length) digits += static_cast<char>('0' + pick(random) % 10);
        return digits;
    }
    if (form < 92) return "+2.5e+1";
    if (form < 94) return "-0";
    std::snprintf(text, sizeof text, "%d", std::uniform_int_distribution<int>(-30, 30)(random));
    return text;
}

std::string RandomSeparator(std::mt19937& random) {
    static const std::vector<std::string> separators = {
        ",", ",", ",", " ", "   ", "\r\n", "\r\n", "\r", "\n", "\n\r", " ,", "  \r\n", " \r", " \n",
        "\r\n\r\n", ",\r\n", "\t,", std::string("\0,", 2), "\r\r", "\n\n", " , ", ",,"};
    std::uniform_int_distribution<std::size_t> pick(0, separators.size() - 1);
    if (std::uniform_int_distribution<int>(0, 199)(random) == 0) return std::string(300, ' ');  // a long blank run
    if (std::uniform_int_distribution<int>(0, 299)(random) == 0) return std::string(200, '\0') + ",";
    return separators[pick(random)];
}

// A file of records split over lines at random, with now and then an end record, a byte 26,
// a number out of range or garbage; often cut short.
std::string RandomList(std::mt19937& random, int records) {
    std::uniform_int_distribution<int> pick(0, 999);
    std::string bytes;
    for (int r = 0; r < records; ++r) {
        const int event = pick(random);
        if (event < 4) bytes += "999,0,0,0,0\r\n";
        else if (event < 7) bytes += '\x1a';
        else if (event < 10) bytes += "1e39,";
        else if (event < 13) bytes += "-4E+38 ";
        else if (event < 20) bytes += static_cast<char>(pick(random) % 256);
        for (int field = 0; field < 5; ++field) {
            bytes += RandomNumber(random, field);
            bytes += RandomSeparator(random);
        }
    }
    const int ending = pick(random);
    if (ending < 500) bytes += "999,0,0,0,0\r\n";
    else if (ending < 600) bytes += "999,0,0,0,0";
    else if (ending < 700) bytes += "999";
    else if (ending < 800) bytes.resize(bytes.size() - std::min(bytes.size(), static_cast<std::size_t>(pick(random) % 40)));
    if (pick(random) < 300) bytes += "\r\n5,0,30,0,5\r\n";  // after the end, never read
    return bytes;
}

// How many lists to generate: ZENOVAR_GENERATED_LISTS when set (the ThreadSanitizer run, where
// every hand-over between threads is slow, takes fewer), else 300.
int GeneratedLists() {
    const char* asked = std::getenv("ZENOVAR_GENERATED_LISTS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 300;
}

TEST(ThreadedReading, GeneratedListsReadAsInOnePass) {
    const Chart chart;
    TempFolder folder;
    std::mt19937 random(18u);
    const std::vector<std::size_t> blockSizes = {1, 2, 3, 5, 7, 16, 29, 64, 100, 256, 1000};
    const int lists = GeneratedLists();
    for (int list = 0; list < lists; ++list) {
        const int records = std::uniform_int_distribution<int>(0, list % 10 == 0 ? 400 : 60)(random);
        const std::string bytes = RandomList(random, records);
        const std::string name = folder.write("list.dat", bytes);
        const ObjectListMode mode = list % 3 == 0 ? ObjectListMode::Catalogue : ObjectListMode::User;
        const Outcome onePass = Read(chart, name, mode, OnePass());
        for (int trial = 0; trial < 2; ++trial) {
            const std::size_t blockSize = blockSizes[std::uniform_int_distribution<std::size_t>(0, blockSizes.size() - 1)(random)];
            const int threads = std::uniform_int_distribution<int>(2, 6)(random);
            const std::string what = "list " + std::to_string(list) + " of " + std::to_string(bytes.size()) +
                                     " bytes, blocks of " + std::to_string(blockSize) + ", " + std::to_string(threads) +
                                     " threads: " + ::testing::PrintToString(bytes.substr(0, 200));
            ExpectSame(onePass, Read(chart, name, mode, Threads(threads, blockSize)), what);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Faults and ends at every place a block edge can be: the same list read with every block
// size from 1 to 40 bytes.
TEST(ThreadedReading, EveryBlockEdgeOfShortLists) {
    const Chart chart;
    TempFolder folder;
    const std::vector<std::pair<const char*, std::string>> lists = {
        {"an end record", "3.6,0,30,0,5\r\n3.7,0,35,0,3\r\n3.5,0,45,0,20\r\n999,0,0,0,0\r\n4,0,30,0,5\r\n"},
        {"no end record", "3.6,0,30,0,5\r\n3.7,0,35,0,3\r\n3.5,0,45,0,20\r\n"},
        {"a short last record", "3.6,0,30,0,5\r\n3.7,0,35,0,3\r\n999\r\n"},
        {"an overflow", "3.6,0,30,0,5\r\n3.7,0,35,0,3\r\n3.5,1e39,45,0,20\r\n999,0,0,0,0\r\n"},
        {"a byte 26", "3.6,0,30,0,5\r\n3.7,0,35,0,3\r\n\x1a" "999,0,0,0,0\r\n"},
        {"a byte 26 in a number", "3.6,0,30,0,5\r\n3.7,0,35,0,3\x1a"},
        {"blank runs and line ends", "3.6   0    30 ,  0\r\n\r\n5\n\r3.7  \r\n 0 35 0 3    ,999 0 0 0 0"},
        {"records over lines", "3.6\r\n0\r\n30\r\n0\r\n5\r\n3.7\r\n0\r\n35\r\n0\r\n3\r\n999\r\n0\r\n0\r\n0\r\n0\r\n"},
        {"ignored bytes", std::string("3.6\0\0,0,3\t0,0,5\r\n\t\t3.7,0,35,0,3\0\r\n999,0,0,0,0", 45)},
        {"lone line feeds", "3.6,0,30,0,5\n3.7,0,35,0,3\n999,0,0,0,0\n"},
        {"a number of 255 bytes and more", "3.6,0," + std::string(254, '3') + "0,0,5\r\n3.7,0,35,0,3\r\n999,0,0,0,0"},
        {"empty items", ",,,,\r\n3.6,,30,,5\r\n,,,,,\r\n999,,,,"},
        {"nothing", ""},
        {"blanks only", "      "},
    };
    for (const auto& [what, bytes] : lists) {
        const std::string name = folder.write("list.dat", bytes);
        const Outcome onePass = Read(chart, name, ObjectListMode::User, OnePass());
        for (std::size_t blockSize = 1; blockSize <= 40; ++blockSize) {
            ExpectSame(onePass, Read(chart, name, ObjectListMode::User, Threads(3, blockSize)),
                       std::string(what) + ", blocks of " + std::to_string(blockSize));
        }
    }
}

// Numbers of 255 bytes of text and about it, in blocks large enough to hold them whole with
// what comes before and after: a number of exactly 255 bytes ends on its last byte, and the
// next byte begins another number.
TEST(ThreadedReading, NumbersOfTheLongestLengthInLargeBlocks) {
    const Chart chart;
    TempFolder folder;
    std::string records;
    for (int i = 0; i < 60; ++i) records += "3.6,0," + std::to_string(20 + i % 30) + ",0," + (i % 3 == 0 ? "3" : "5") + "\r\n";
    for (const std::size_t length : {254u, 255u, 256u, 509u, 510u, 511u}) {
        for (const std::size_t lead : {0u, 7u, 100u}) {
            // The long number is a record's second field (ignored in user mode), so that how
            // many numbers it makes decides where every later record begins.
            const std::string bytes = records.substr(0, lead * 14 % records.size()) + "3.6," + std::string(length, '0') +
                                      ",25,0,3\r\n" + records + "999,0,0,0,0\r\n";
            const std::string name = folder.write("list.dat", bytes);
            const Outcome onePass = Read(chart, name, ObjectListMode::User, OnePass());
            for (const std::size_t blockSize : {256u, 257u, 300u, 512u, 1000u, 4096u}) {
                ExpectSame(onePass, Read(chart, name, ObjectListMode::User, Threads(3, blockSize)),
                           "a number of " + std::to_string(length) + " bytes after " + std::to_string(lead) +
                               " records, blocks of " + std::to_string(blockSize));
            }
        }
    }
}

// Counts how often the reading heeds the user, and asks for the break at the count given.
class CountingAttention final : public Attention {
public:
    explicit CountingAttention(int breakAt = 0) : breakAt_(breakAt) {}
    std::array<int, 2> watched() const override { return {-1, -1}; }
    void heed() override {
        if (++heeded_ == breakAt_) throw BreakRequest{};
    }
    int heeded() const { return heeded_; }

private:
    const int breakAt_;
    int heeded_ = 0;
};

std::string Repeated(const std::string& part, std::size_t times) {
    std::string whole;
    whole.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) whole += part;
    return whole;
}

// A number of a million digits, and a run of a million blanks, each across many blocks: the
// threads read them as one pass does, one look at each byte, and the calling thread heeds the
// user at every block it reads. The time allowed only tells a reading that looks at the
// bytes again and again (seconds to minutes) from one that does not (milliseconds).
TEST(ThreadedReading, LongRunsOfOneKindOfByteAcrossManyBlocks) {
    const Chart chart;
    TempFolder folder;
    const std::string records = "3.6,0,30,0,5\r\n3.7,0,35,0,3\r\n";
    const std::vector<std::pair<const char*, std::string>> lists = {
        {"a million digits", records + "3.5," + std::string(1 << 20, '0') + ",45,0,20\r\n" + records + "999,0,0,0,0\r\n"},
        {"a million zeros in records of their own", records + std::string(1 << 20, '0') + "\r\n" + records + "999,0,0,0,0\r\n"},
        {"a million blanks", records + "3.5," + std::string(1 << 20, ' ') + "0,45,0,20\r\n" + records + "999,0,0,0,0\r\n"},
        {"a million blanks between records", records + std::string(1 << 20, ' ') + records + "999,0,0,0,0\r\n"},
        // Where a block may begin inside a number of any length, or just after one: followed
        // from the one place its reading really begins in.
        {"zeros broken by tabs", records + "3.5," + Repeated("0\t", 1 << 19) + ",45,0,20\r\n" + records + "999,0,0,0,0\r\n"},
    };
    constexpr std::size_t Block = 64 * 1024;
    for (const auto& [what, bytes] : lists) {
        const std::string name = folder.write("list.dat", bytes);
        const Outcome onePass = Read(chart, name, ObjectListMode::User, OnePass());
        CountingAttention attention;
        const auto began = std::chrono::steady_clock::now();
        const Outcome threads = Read(chart, name, ObjectListMode::User, Threads(4, Block), &attention);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << what;
        ExpectSame(onePass, threads, what);
        EXPECT_GE(attention.heeded(), static_cast<int>(bytes.size() / Block)) << what;

        // The break asked for while the threads are at it ends the reading at once.
        CountingAttention breaking(3);
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_THROW(Read(chart, name, ObjectListMode::User, Threads(4, Block), &breaking), BreakRequest) << what;
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5)) << what;
    }
}

// More marks than the record holds: the record keeps the first 65536 in file order and counts
// the rest, however the blocks fall.
TEST(ThreadedReading, TheMarkRecordsCapInFileOrder) {
    const Chart chart;
    TempFolder folder;
    std::string bytes;
    // Right ascension near the sidereal time, declination 0 to 30: high in the south.
    for (int i = 0; i < 70000; ++i) {
        bytes += std::to_string(3.0 + (i % 97) * 0.01) + "," + std::to_string(i % 3) + "," +
                 std::to_string(i % 31) + ",0," + (i % 7 == 0 ? "3" : "5") + "\r\n";
    }
    bytes += "999,0,0,0,0\r\n";
    const std::string name = folder.write("list.dat", bytes);
    const Outcome onePass = Read(chart, name, ObjectListMode::User, OnePass());
    ASSERT_EQ(onePass.marks.size(), GraphicsScreen::MarkCapacity);
    ASSERT_EQ(onePass.marksLeftOut, 70000u - GraphicsScreen::MarkCapacity);
    ExpectSame(onePass, Read(chart, name, ObjectListMode::User, Threads(4, 4096)), "70000 marks");
    // One block holding them all: its own record overflows before it is laid.
    ExpectSame(onePass, Read(chart, name, ObjectListMode::User, Threads(2, 4 << 20)), "70000 marks in one block");
}

// A file shorter than threadsFrom, or a display in text mode, is read in one pass.
TEST(ThreadedReading, ShortFilesAndTextModeInOnePass) {
    const Chart chart;
    TempFolder folder;
    const std::string name = folder.write("list.dat", "3.6,0,30,0,5\r\n3.7,0,35,0,3\r\n999,0,0,0,0\r\n");
    const Outcome onePass = Read(chart, name, ObjectListMode::User, OnePass());
    ExpectSame(onePass, Read(chart, name, ObjectListMode::User, ReadingThreads{4, 8, 1 << 20}), "short file");
    EXPECT_EQ(onePass.marks.size(), 2u);
}

// A pipe is read as far as its bytes have come: a writer that waits after the end record does
// not hold the reading up.
TEST(ThreadedReading, APipeWhoseWriterWaitsAfterTheEndRecord) {
    const Chart chart;
    TempFolder folder;
    const std::string fifo = (folder.path() / "list.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += "3.6,0," + std::to_string(30 + i % 20) + ",0,5\r\n";
    bytes += "999,0,0,0,0\r\n";
    const std::string file = folder.write("list.dat", bytes);
    const Outcome onePass = Read(chart, file, ObjectListMode::User, OnePass());
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    std::thread writer([&] {
        std::ofstream out(fifo, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        char any;
        // Holds the pipe open until the reading is over.
        (void)::read(release[0], &any, 1);
    });
    const Outcome threads = Read(chart, fifo, ObjectListMode::User, Threads(4, 1000));
    (void)::write(release[1], "x", 1);
    writer.join();
    ::close(release[0]);
    ::close(release[1]);
    ExpectSame(onePass, threads, "through a pipe");
}

// A list written into a named pipe whose writer then holds it open: the reading, which must
// end at the end record without waiting for the writer, runs on this thread while another
// writes and then waits to be told the reading is over. It gives up after `patience` and
// closes the pipe, which ends a reading that waited for it; `heldUp` then tells so.
struct PipeReading {
    Outcome outcome;
    bool heldUp = false;
};

PipeReading ReadFromAnOpenPipe(const Chart& chart, const std::string& bytes, const ReadingThreads& threading) {
    TempFolder folder;
    const std::string fifo = (folder.path() / "list.fifo").string();
    PipeReading reading;
    if (::mkfifo(fifo.c_str(), 0600) != 0) {
        ADD_FAILURE() << "mkfifo failed";
        return reading;
    }
    int release[2];
    if (::pipe(release) != 0) {
        ADD_FAILURE() << "pipe failed";
        return reading;
    }
    std::thread writer([&] {
        const int out = ::open(fifo.c_str(), O_WRONLY);
        for (std::size_t at = 0; out >= 0 && at < bytes.size();) {
            const ssize_t wrote = ::write(out, bytes.data() + at, bytes.size() - at);
            if (wrote <= 0) break;
            at += static_cast<std::size_t>(wrote);
        }
        pollfd done{release[0], POLLIN, 0};
        reading.heldUp = ::poll(&done, 1, 10000) == 0;
        if (out >= 0) ::close(out);
    });
    reading.outcome = Read(chart, fifo, ObjectListMode::User, threading);
    (void)::write(release[1], "x", 1);
    writer.join();
    ::close(release[0]);
    ::close(release[1]);
    return reading;
}

// The end record ends the reading as soon as its fifth number has ended, whatever separator
// follows: the rest of a line end or a blank run is never waited for. The lists are shorter
// than a block of 64 KiB, and longer than the small blocks, so that the read-ahead of a block
// from the pipe is tried both ways.
TEST(ThreadedReading, AnEndRecordNeverWaitsForThePipesWriter) {
    const Chart chart;
    TempFolder folder;
    for (const char* after : {"\n", "\r", " ", ",", "\r\n", "\n\r", "   "}) {
        const std::string bytes = std::string("3.6,0,30,0,5\n3.7,0,35,0,3\n999,0,0,0,0") + after;
        const Outcome onePass = Read(chart, folder.write("list.dat", bytes), ObjectListMode::User, OnePass());
        ASSERT_EQ(onePass.marks.size(), 2u);
        for (const ReadingThreads threading : {OnePass(), Threads(4, 64 * 1024), Threads(3, 8)}) {
            const std::string what = "end record followed by " + ::testing::PrintToString(std::string(after)) + " on " +
                                     std::to_string(threading.threads) + " threads, blocks of " +
                                     std::to_string(threading.blockSize);
            const PipeReading reading = ReadFromAnOpenPipe(chart, bytes, threading);
            EXPECT_FALSE(reading.heldUp) << what;
            ExpectSame(onePass, reading.outcome, what);
        }
    }
}

// A placing whose copies fail in placing the record at declination 33.
template <class Failure>
class FailingCopies final : public PlacingCopies {
public:
    explicit FailingCopies(PlacingCopies& copies) : copies_(copies) {}
    std::unique_ptr<PlacingCopy> copyOnto(Display& display) override {
        return std::make_unique<Copy>(copies_.copyOnto(display));
    }

private:
    class Copy final : public PlacingCopy {
    public:
        explicit Copy(std::unique_ptr<PlacingCopy> copy) : copy_(std::move(copy)) {}
        void place(CurrentObject& object) override {
            if (object.declination == 33.0f) throw Failure();
            copy_->place(object);
        }

    private:
        std::unique_ptr<PlacingCopy> copy_;
    };
    PlacingCopies& copies_;
};

struct ProgramFailure : std::runtime_error {
    ProgramFailure() : std::runtime_error("refused") {}
};

template <class Failure>
std::unique_ptr<PlacingCopies> FailingAt(PlacingCopies& copies) {
    return std::make_unique<FailingCopies<Failure>>(copies);
}

// What a thread meets is carried to the calling thread, never ending the process: memory
// refused to a thread leaves the calling thread to read on alone, in one pass, with the same
// result; any other failure is thrown there. The list is long enough for many blocks, the
// failing record in one of the middle.
TEST(ThreadedReading, AThreadsFailureIsCarriedToTheCallingThread) {
    const Chart chart;
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += "3.6,0," + std::to_string(i == 12000 ? 33 : 20 + i % 10) + ",0,5\r\n";
    bytes += "999,0,0,0,0\r\n";
    const std::string name = folder.write("list.dat", bytes);
    const Outcome onePass = Read(chart, name, ObjectListMode::User, OnePass());
    ExpectSame(onePass, Read(chart, name, ObjectListMode::User, Threads(4, 4096), nullptr, FailingAt<std::bad_alloc>),
               "memory refused");
    EXPECT_THROW(Read(chart, name, ObjectListMode::User, Threads(4, 4096), nullptr, FailingAt<ProgramFailure>),
                 ProgramFailure);
}

// The user at the keyboard while a thread is slow: the break is asked for while the thread
// places its first record, and that thread takes its time until the break has been answered,
// or gives up after `patience` (which tells a reading that did not heed the user meanwhile).
class BreakWhileAThreadIsSlow final : public Attention, public PlacingCopies {
public:
    BreakWhileAThreadIsSlow(PlacingCopies& copies, std::chrono::seconds patience) : copies_(copies), patience_(patience) {}
    std::array<int, 2> watched() const override { return {-1, -1}; }
    void heed() override {
        if (asked_ && !answered_.exchange(true)) throw BreakRequest{};
    }
    std::unique_ptr<PlacingCopy> copyOnto(Display& display) override {
        return std::make_unique<Copy>(*this, copies_.copyOnto(display));
    }
    bool asked() const { return asked_; }
    bool gaveUp() const { return gaveUp_; }

private:
    class Copy final : public PlacingCopy {
    public:
        Copy(BreakWhileAThreadIsSlow& user, std::unique_ptr<PlacingCopy> copy) : user_(user), copy_(std::move(copy)) {}
        void place(CurrentObject& object) override {
            if (!user_.asked_.exchange(true)) {
                const auto until = std::chrono::steady_clock::now() + user_.patience_;
                while (!user_.answered_ && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                user_.gaveUp_ = !user_.answered_;
            }
            copy_->place(object);
        }

    private:
        BreakWhileAThreadIsSlow& user_;
        std::unique_ptr<PlacingCopy> copy_;
    };
    PlacingCopies& copies_;
    const std::chrono::seconds patience_;
    std::atomic<bool> asked_{false};
    std::atomic<bool> answered_{false};
    std::atomic<bool> gaveUp_{false};
};

// The calling thread heeds the user while it waits for the threads, whatever they do: a
// break asked for while a thread is slow over its block ends the reading before that thread
// is done. The list holds many more blocks than are held at once, so that the calling thread
// has nothing to read while it waits; and a record running across blocks is waited for too.
TEST(ThreadedReading, TheUserIsHeededWhileTheThreadsAreSlow) {
    const Chart chart;
    TempFolder folder;
    std::string records;
    for (int i = 0; i < 12000; ++i) records += "3.6,0," + std::to_string(20 + i % 30) + ",0,5\r\n";
    const std::vector<std::pair<const char*, std::string>> lists = {
        {"records", records + "999,0,0,0,0\r\n"},
        {"a long blank run", "3.6,0,30," + std::string(1 << 18, ' ') + "0,5\r\n" + records + "999,0,0,0,0\r\n"},
    };
    for (const auto& [what, bytes] : lists) {
        const std::string name = folder.write("list.dat", bytes);
        Display display;
        display.selectGraphicsMode();
        GlyphQueue queue;
        CurrentObject current;
        ChartPlacingCopies chartCopies(chart.parameters, chart.sky);
        BreakWhileAThreadIsSlow user(chartCopies, std::chrono::seconds(10));
        Files files = WithoutCatalogueFolders();
        files.listenTo(user);
        EXPECT_THROW(PlotObjectListOnThreads(files, name, ObjectListMode::User, current,
                                             ChartPlacing(chart.parameters, chart.sky, queue, display), display, user,
                                             Threads(2, 4096)),
                     BreakRequest)
            << what;
        EXPECT_TRUE(user.asked()) << what;
        EXPECT_FALSE(user.gaveUp()) << what << ": the break was answered only after the thread was done";
    }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZENOVAR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZENOVAR_SANITIZED 1
#endif
#endif

// The process's address space in bytes, from the kernel's count of its pages.
[[maybe_unused]] std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The status of a child that reads the list on threads with `room` bytes of address space
// beyond what it has: 0 when it gives what one pass gave, 2 when it threw, 3 when it differs.
[[maybe_unused]] int ReadInLimitedSpace(const Chart& chart, const std::string& name, std::size_t room, const Outcome& onePass) {
    Display display;
    display.selectGraphicsMode();
    GlyphQueue queue;
    CurrentObject current;
    ChartPlacingCopies copies(chart.parameters, chart.sky);
    const Files files = WithoutCatalogueFolders();
    const PlaceOperation place = ChartPlacing(chart.parameters, chart.sky, queue, display);
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    const rlimit saved = limit;
    limit.rlim_cur = AddressSpaceInUse() + room;
    ::setrlimit(RLIMIT_AS, &limit);
    int status = 0;
    try {
        PlotObjectListOnThreads(files, name, ObjectListMode::User, current, place, display, copies, Threads(8, 64 * 1024));
    } catch (...) {
        status = 2;
    }
    ::setrlimit(RLIMIT_AS, &saved);
    std::vector<std::array<int, 3>> marks;
    for (const DrawnMark& mark : display.graphics().marks()) marks.push_back({mark.x, mark.y, mark.markClass});
    if (status == 0 && marks != onePass.marks) status = 3;
    return status;
}

// With the address space limited to a little more than the process has (in a child process,
// so that nothing else feels it), threads cannot be had, nor, below that, the blocks' memory:
// the reading is then done in one pass and gives what one pass gives.
TEST(ThreadedReadingDeathTest, WithoutMemoryForThreadsOrBlocksTheReadingIsOnePass) {
#ifdef ZENOVAR_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#else
    ::testing::FLAGS_gtest_death_test_style = "fast";
    const Chart chart;
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 30000; ++i) bytes += "3.6,0," + std::to_string(20 + i % 30) + ",0," + (i % 5 == 0 ? "3" : "5") + "\r\n";
    bytes += "999,0,0,0,0\r\n";
    const std::string name = folder.write("list.dat", bytes);
    const Outcome onePass = Read(chart, name, ObjectListMode::User, OnePass());
    for (const std::size_t room : {std::size_t{4} << 20, std::size_t{256} << 10}) {
        EXPECT_EXIT(std::_Exit(ReadInLimitedSpace(chart, name, room, onePass)), ::testing::ExitedWithCode(0), "")
            << "with room for " << room << " bytes more";
    }
#endif
}

}  // namespace
}  // namespace zenovar

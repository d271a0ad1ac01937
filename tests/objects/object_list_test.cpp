#include "objects/object_list.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/fault.hpp"
#include "objects/locations.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

using testing::TempFolder;
using testing::WithoutCatalogueFolders;
using namespace std::string_literals;

struct Placed {
    float rightAscension;
    float declination;
    float markClass;
};

struct ListCase {
    const char* what;
    std::string bytes;
    ObjectListMode mode;
    std::vector<Placed> placed;
    std::string fault;  // the fatal fault's message, empty when the end record is reached
};

constexpr ObjectListMode Catalogue = ObjectListMode::Catalogue;
constexpr ObjectListMode User = ObjectListMode::User;

struct Outcome {
    std::vector<Placed> placed;
    std::string fault;
    CodeLocation where;
};

Outcome Read(const std::string& fileName, ObjectListMode mode) {
    Outcome outcome;
    CurrentObject current;
    const PlaceOperation place = [&](CurrentObject& object) {
        outcome.placed.push_back({object.rightAscension, object.declination, object.markClass});
    };
    try {
        PlotObjectList(WithoutCatalogueFolders(), fileName, mode, current, place);
    } catch (const FatalFault& fault) {
        outcome.fault = fault.what();
        outcome.where = fault.where();
    }
    return outcome;
}

void ExpectOutcome(const ListCase& c) {
    TempFolder folder;
    const Outcome outcome = Read(folder.write("list.dat", c.bytes), c.mode);
    EXPECT_EQ(outcome.fault, c.fault) << c.what;
    if (!c.fault.empty()) {
        EXPECT_EQ(outcome.where.module, modules::ObjectList) << c.what;
    }
    ASSERT_EQ(outcome.placed.size(), c.placed.size()) << c.what;
    for (std::size_t i = 0; i < c.placed.size(); ++i) {
        EXPECT_FLOAT_EQ(outcome.placed[i].rightAscension, c.placed[i].rightAscension) << c.what << ", object " << i;
        EXPECT_FLOAT_EQ(outcome.placed[i].declination, c.placed[i].declination) << c.what << ", object " << i;
        EXPECT_FLOAT_EQ(outcome.placed[i].markClass, c.placed[i].markClass) << c.what << ", object " << i;
    }
}

void ExpectOutcomes(const std::vector<ListCase>& cases) {
    for (const ListCase& c : cases) ExpectOutcome(c);
}

// The worked example: 14 + 12/60 = 14.2 h, 22 + 30/60 = 22.5 degrees, class 2 + 1; 0 degrees
// counts as southern, so 0 degrees 30 minutes is -0.5; 7 + 40/60 = 7.666667 h, -12 - 18/60 =
// -12.3 degrees.
TEST(PlotObjectList, WorkedExamplesInBothModes) {
    ExpectOutcomes({
        {"catalogue example", "14,12,22,30,2\r\n0,15,0,30,4\r\n7 40 -12 18 0\r\n999,0,0,0,0\r\n", Catalogue,
         {{14.2f, 22.5f, 3.0f}, {0.25f, -0.5f, 5.0f}, {7.666667f, -12.3f, 1.0f}}, ""},
        {"user example", "14,12,22,30,2\r\n5.5,30,-20.25,15,20\r\n999,0,0,0,0\r\n", User,
         {{14.0f, 22.0f, 2.0f}, {5.5f, -20.25f, 20.0f}}, ""},
        // The catalogue read as a user's file: minutes ignored, every class one lower.
        {"catalogue example in user mode", "14,12,22,30,2\r\n0,15,0,30,4\r\n7 40 -12 18 0\r\n999,0,0,0,0\r\n", User,
         {{14.0f, 22.0f, 2.0f}, {0.0f, 0.0f, 4.0f}, {7.0f, -12.0f, 0.0f}}, ""},
    });
}

// Northern declinations below 1 degree are written with decimal degrees and no minutes;
// negative degrees take the minutes southward; -0 is not above 0.
TEST(PlotObjectList, CatalogueDeclinationSides) {
    ExpectOutcomes({
        {"declination sides",
         "1,0,0.75,0,0\r\n1,0,-0,30,0\r\n1,0,-5,30,0\r\n1,0,5,30,0\r\n1,30,0,0,19\r\n999,0,0,0,0\r\n", Catalogue,
         {{1.0f, 0.75f, 1.0f}, {1.0f, -0.5f, 1.0f}, {1.0f, -5.5f, 1.0f}, {1.0f, 5.5f, 1.0f}, {1.5f, 0.0f, 20.0f}}, ""},
    });
}

// Records are five numbers wherever the line ends fall.
TEST(PlotObjectList, RecordsFollowTheNumberStreamNotTheLines) {
    ExpectOutcomes({
        {"record split over two lines", "14,12\r\n22,30,2\r\n999,0,0,0,0\r\n", Catalogue, {{14.2f, 22.5f, 3.0f}}, ""},
        {"several records on one line", "1,0,2,0,3,4,0,5,0,6,999,0,0,0,0", User, {{1, 2, 3}, {4, 5, 6}}, ""},
        // Stream 1,0,2,0,3,9 | 4,0,5,0,6 | 999,0,0,0,0: records [1,0,2,0,3], [9,4,0,5,0],
        // [6,999,0,0,0], and then one number before the end of the file.
        {"six numbers on a line", "1,0,2,0,3,9\r\n4,0,5,0,6\r\n999,0,0,0,0\r\n", User,
         {{1, 2, 3}, {9, 0, 0}, {6, 0, 0}}, "Input past end"},
    });
}

TEST(PlotObjectList, TheEndRecordAndTheEndOfTheFile) {
    ExpectOutcomes({
        {"no end record", "1,0,2,0,3\r\n", User, {{1, 2, 3}}, "Input past end"},
        {"999 alone at the end", "1,0,2,0,3\r\n999\r\n", User, {{1, 2, 3}}, "Input past end"},
        {"end record short of one number", "1,0,2,0,3\r\n999,0,0,0\r\n", User, {{1, 2, 3}}, "Input past end"},
        {"empty file", "", User, {}, "Input past end"},
        {"blanks only", "    ", User, {}, "Input past end"},
        {"lines after the end record are never read", "999,0,0,0,0\r\n1e99,x\r\n", User, {}, ""},
        {"end record without a line end", "1,0,2,0,3\r\n999,0,0,0,0", User, {{1, 2, 3}}, ""},
        // The bytes read so far form the last number: "3" and then the end of the file.
        {"file ends inside a number", "1,0,2,0,3", User, {{1, 2, 3}}, "Input past end"},
        {"Ctrl-Z before the end record", std::string("1,0,2,0,3\r\n\x1a" "999,0,0,0,0\r\n"), User, {{1, 2, 3}},
         "Input past end"},
        {"Ctrl-Z inside a number ends it", "1,0,2,0,3\r\n99\x1a" "9,0,0,0,0\r\n", User, {{1, 2, 3}}, "Input past end"},
        // 999.00001 rounds to the float 999 (its neighbours are 1/16384 apart there).
        {"999.00001 ends the file", "999.00001,0,0,0,0\r\n1,0,2,0,3\r\n", User, {}, ""},
        {"998.9 does not", "998.9,0,0,0,0\r\n999,0,0,0,0\r\n", User, {{998.9f, 0, 0}}, ""},
        // All five are read before the first is tested, so a bad fifth number still stops.
        {"the end record is read whole", "999,0,0,0,1e39\r\n", User, {}, "Overflow"},
    });
}

TEST(PlotObjectList, Separators) {
    ExpectOutcomes({
        {"blanks", "1 0 2 0 3\r\n999 0 0 0 0\r\n", User, {{1, 2, 3}}, ""},
        {"blank runs with commas and line ends", "  1  ,0 ,   2,0   \r\n3   ,\t\r\n", User, {{1, 2, 3}}, "Input past end"},
        {"trailing blanks add nothing", "1,0,2,0,3   \r\n999,0,0,0,0   \r\n", User, {{1, 2, 3}}, ""},
        // The comma at the line's end leaves an empty item: stream 1,0,2,0,3,0,999,0,0,0,0.
        {"trailing comma adds a zero", "1,0,2,0,3,\r\n999,0,0,0,0\r\n", User, {{1, 2, 3}, {0, 0, 0}},
         "Input past end"},
        {"two commas make an empty item", "1,,2,,3\r\n999,0,0,0,0\r\n", User, {{1, 2, 3}}, ""},
        {"empty line is one zero", "1,0,2,0\r\n\r\n999,0,0,0,0\r\n", User, {{1, 2, 0}}, ""},
        {"all-blank line is one zero", "1,0,2,0\r\n     \r\n999,0,0,0,0\r\n", User, {{1, 2, 0}}, ""},
        {"carriage return alone ends a line", "1,0,2,0,3\r999,0,0,0,0\r", User, {{1, 2, 3}}, ""},
        {"NUL and tab are ignored, even inside a number", "1\t2,0,\0" "3,0,\t4\0\r\n999,0,0,0,0"s, User,
         {{12, 3, 4}}, ""},
    });
}

// Before this reader, a line feed that did not follow a carriage return was ignored, so the
// numbers at each line join of such a file merged (3 and 13 read as 313). A lone line feed now
// ends a number as a carriage return does, and a carriage return right after it belongs to it.
TEST(PlotObjectList, LineFeedAloneEndsANumberAsACarriageReturnDoes) {
    ExpectOutcomes({
        {"line feed line ends", "14,12,22,30,2\n0,15,0,30,4\n7 40 -12 18 0\n999,0,0,0,0\n", Catalogue,
         {{14.2f, 22.5f, 3.0f}, {0.25f, -0.5f, 5.0f}, {7.666667f, -12.3f, 1.0f}}, ""},
        {"line feed then carriage return is one line end", "1,0,2,0,3\n\r999,0,0,0,0\n\r", User, {{1, 2, 3}}, ""},
        {"trailing blanks before a line feed add nothing", "1 0 2 0 3  \n999 0 0 0 0 \n", User, {{1, 2, 3}}, ""},
        {"empty line is one zero", "1,0,2,0\n\n999,0,0,0,0\n", User, {{1, 2, 0}}, ""},
        {"the join no longer merges", "1,0,2,0,3\n13,0,4,0,5\n999,0,0,0,0\n", User, {{1, 2, 3}, {13, 4, 5}}, ""},
        // Carriage return and line feed files read as before: the pair is one line end.
        {"carriage return and line feed", "1,0,2,0,3\r\n13,0,4,0,5\r\n\r\n999,0,0,0,0\r\n", User,
         {{1, 2, 3}, {13, 4, 5}, {0, 0, 0}}, "Input past end"},
    });
}

TEST(PlotObjectList, DecimalNotation) {
    ExpectOutcomes({
        {"signs, points and exponents", "+1.5E1,0,-2.5d-1,0,1e0\r\n-.5,0,2D2,0,1.2.3\r\n999,0,0,0,0\r\n", User,
         {{15, -0.25f, 1}, {-0.5f, 200, 1.2f}}, ""},
        {"trailing type letters", "12%,0,3#,0,4!\r\n999,0,0,0,0\r\n", User, {{12, 3, 4}}, ""},
        {"conversion stops at the first byte that does not fit", "12abc,0,-3x5,0,2e\r\n999,0,0,0,0\r\n", User,
         {{12, -3, 2}}, ""},
        {"text that is not a number is 0", "abc,0,-,0,.\r\n999,0,0,0,0\r\n", User, {{0, 0, 0}}, ""},
        {"too small becomes 0", "1E-50,0,-1D-60,0,1\r\n999,0,0,0,0\r\n", User, {{0, 0, 1}}, ""},
        // 2^127 = 1.7014118e38 is the first magnitude out of range; 1.7014117e38 rounds below it.
        {"largest magnitude in range", "1.7014117e38,0,-1.7014117e38,0,1\r\n999,0,0,0,0\r\n", User,
         {{1.7014117e38f, -1.7014117e38f, 1}}, ""},
        {"beyond 1.7E+38", "1,0,1.8E+38,0,1\r\n999,0,0,0,0\r\n", User, {}, "Overflow"},
        {"just above 2^127", "1,0,-1.701412E+38,0,1\r\n999,0,0,0,0\r\n", User, {}, "Overflow"},
        // 2^127 = 170141183460469231731687303715884105728; 1.70141183E+38 lies 4.6e29 below it,
        // far less than half the gap of 2^103 = 1.0e31 to the float below: it rounds to 2^127.
        {"exactly 2^127", "1,0,1.70141183E+38,0,1\r\n999,0,0,0,0\r\n", User, {}, "Overflow"},
        {"objects before an overflow are placed", "1,0,2,0,3\r\n1e39\r\n", User, {{1, 2, 3}}, "Overflow"},
    });
}

// Whole numbers in other bases are 16-bit values with their sign: &HFFFF = 65535 - 65536.
TEST(PlotObjectList, HexadecimalAndOctalWholeNumbers) {
    ExpectOutcomes({
        {"&H and &O", "&H10,0,&O17,0,&HFFFF\r\n999,0,0,0,0\r\n", User, {{16, 15, -1}}, ""},
        {"a lone & is octal", "&17,0,&177777,0,&O100000\r\n999,0,0,0,0\r\n", User, {{15, -1, -32768}}, ""},
        {"letters in either case", "&hff,0,&o7,0,&HaB\r\n999,0,0,0,0\r\n", User, {{255, 7, 171}}, ""},
        {"stop at the first digit outside the base", "&H1G,0,&O78,0,&9\r\n999,0,0,0,0\r\n", User, {{1, 7, 0}}, ""},
        {"no digits", "&H,0,&,0,&O\r\n999,0,0,0,0\r\n", User, {{0, 0, 0}}, ""},
        // 0x12345 keeps its low 16 bits, 0x2345 = 9029.
        {"high digits shift out", "&H12345,0,1,0,1\r\n999,0,0,0,0\r\n", User, {{9029, 1, 1}}, ""},
        // &H3E7 = 999: the end record in another notation.
        {"end record in hexadecimal", "&H3E7,0,0,0,0\r\n", User, {}, ""},
    });
}

// At most 255 bytes make a number; the rest is read as the next number, so a separator right
// after the 255th byte closes an empty item.
TEST(PlotObjectList, NumbersEndAfterTheir255thByte) {
    const std::string zeros254(254, '0');
    ExpectOutcomes({
        // "0...01" (255 bytes) is 1, the "2" after it the next number: 1,2,2,0,3.
        {"256 bytes are two numbers", zeros254 + "12,2,0,3\r\n999,0,0,0,0\r\n", User, {{1, 2, 3}}, ""},
        // Stream 1,0(empty),0,2,0 | 3,999,0,0,0 | 0 and the end of the file.
        {"a comma after the 255th byte", zeros254 + "1,0,2,0,3\r\n999,0,0,0,0\r\n", User, {{1, 0, 0}, {3, 0, 0}},
         "Input past end"},
        {"ignored bytes are not counted", std::string(300, '\t') + zeros254 + "1,0,2,0,3\r\n999,0,0,0,0\r\n", User,
         {{1, 0, 0}, {3, 0, 0}}, "Input past end"},
        {"254 bytes and a comma", std::string(253, '0') + "1,0,2,0,3\r\n999,0,0,0,0\r\n", User, {{1, 2, 3}}, ""},
    });
}

// The file is read a buffer at a time; a number, a separator or a 255-byte run that straddles
// two buffers reads as one that does not. Leading blanks are skipped, so they move the
// record's bytes across the buffer's end one position at a time.
TEST(PlotObjectList, NumbersAcrossTheEndOfABufferReadAsAnyOther) {
    const std::size_t buffer = InputFile::BufferSize;
    for (std::size_t before = 1; before <= 24; ++before) {
        const std::string blanks(buffer - before, ' ');
        ExpectOutcome({"record across buffers", blanks + "12345.5,0,-7.25  ,\t0,3\r\n999,0,0,0,0\r\n", User,
                       {{12345.5f, -7.25f, 3}}, ""});
    }
    const std::string zeros254(254, '0');
    for (std::size_t before = 1; before <= 260; before += 37) {
        ExpectOutcome({"255 bytes across buffers", std::string(buffer - before, ' ') + zeros254 + "12,2,0,3\r\n999,0,0,0,0",
                       User, {{1, 2, 3}}, ""});
    }
}

TEST(PlotObjectList, FilesThatCannotBeReadEndTheProgram) {
    TempFolder folder;
    const std::string plain = folder.write("plain.dat", "999,0,0,0,0\r\n");
    struct NameCase {
        std::string name;
        std::string fault;
    };
    const NameCase cases[] = {
        {(folder.path() / "absent.dat").string(), "File not found"},
        {"", "File not found"},
        {folder.path().string(), "Is a directory"},
        {plain + "/inner.dat", "Not a directory"},
        {plain, ""},
    };
    for (const NameCase& c : cases) {
        const Outcome outcome = Read(c.name, Catalogue);
        EXPECT_EQ(outcome.fault, c.fault) << c.name;
        EXPECT_TRUE(outcome.placed.empty()) << c.name;
        if (!c.fault.empty()) {
            EXPECT_EQ(outcome.where.module, modules::ObjectList) << c.name;
        }
    }
}

// A terminal named as the list: the program's own one (/dev/tty, /dev/stdin) would give the
// keys typed at it, the break key among them, as the list's bytes. It is refused with "Device
// Fault" when it is opened, before anything is read: the list typed at the terminal here
// (a pseudo-terminal of the test's own) is never placed. Named through a link too, as
// /dev/stdin names it.
TEST(PlotObjectList, ATerminalIsRefusedAsADevice) {
    TempFolder folder;
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::string name = ::ptsname(terminal);
    const std::string typed = "3.6,0,30,0,5\r999,0,0,0,0\r";
    ASSERT_EQ(::write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    const std::filesystem::path link = folder.path() / "stdin";
    std::filesystem::create_symlink(name, link);
    for (const std::string& named : {name, link.string()}) {
        for (const ObjectListMode mode : {Catalogue, User}) {
            const Outcome outcome = Read(named, mode);
            EXPECT_EQ(outcome.fault, "Device Fault") << named;
            EXPECT_EQ(outcome.where.module, modules::ObjectList) << named;
            EXPECT_EQ(outcome.where.step, object_list_steps::OpenRefused) << named;
            EXPECT_TRUE(outcome.placed.empty()) << named;
        }
    }
    ::close(terminal);
}

// Each kind of failure has its own step, so a report tells which one stopped the program.
TEST(PlotObjectList, EachFailureReportsItsOwnStep) {
    TempFolder folder;
    const std::uint16_t notFound = Read((folder.path() / "absent.dat").string(), User).where.step;
    const std::uint16_t refused = Read(folder.path().string(), User).where.step;
    const std::uint16_t pastEnd = Read(folder.write("a.dat", "1"), User).where.step;
    const std::uint16_t overflow = Read(folder.write("b.dat", "1e39"), User).where.step;
    const std::set<std::uint16_t> steps{notFound, refused, pastEnd, overflow};
    EXPECT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps.count(0), 0u);
}

}  // namespace
}  // namespace zenovar

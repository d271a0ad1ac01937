#include "chart/pen_path.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/chart/pixels.hpp"

namespace zenovar {
namespace {

using testing::Column;
using testing::Difference;
using testing::Pixels;
using testing::Row;
using testing::SetPixels;
using testing::Union;

struct PathCase {
    const char* name;
    PenPosition start;
    std::vector<std::string> paths;  // run one after another
    PenPosition pen;                 // after the last
    Pixels pixels;
    PenPathStatus status = PenPathStatus::Completed;  // of the last
};

// Each expectation is worked from the command table: U y-n, D y+n, L x-n, R x+n, E (+n,-n),
// F (+n,+n), G (-n,+n), H (-n,-n); strokes include both ends; B makes one move blank.
TEST(RunPenPath, FollowsEveryRuleOfTheCommandFormat) {
    const PathCase cases[] = {
        {"absolute blank move", {320, 100}, {"BM 5, 194"}, {5, 194}, {}},
        {"relative blank move", {10, 10}, {"BM+3,-1"}, {13, 9}, {}},
        {"relative zero move", {10, 10}, {"BM+0,0"}, {10, 10}, {}},
        {"absolute move off the screen", {10, 10}, {"BM 3,-1"}, {3, -1}, {}},
        // The sign after blanks still makes the move relative.
        {"relative after blanks", {10, 10}, {"BM -3,5"}, {7, 15}, {}},
        {"runs of signs", {10, 10}, {"BM+--3,+-+2"}, {13, 8}, {}},
        {"drawn absolute move", {0, 0}, {"M3,0"}, {3, 0}, Row(0, 0, 3)},
        {"each direction", {10, 10}, {"U2"}, {10, 8}, Column(10, 8, 10)},
        {"down", {10, 10}, {"D2"}, {10, 12}, Column(10, 10, 12)},
        {"left", {10, 10}, {"L2"}, {8, 10}, Row(10, 8, 10)},
        {"up right", {10, 10}, {"E2"}, {12, 8}, {{10, 10}, {11, 9}, {12, 8}}},
        {"down right", {10, 10}, {"F2"}, {12, 12}, {{10, 10}, {11, 11}, {12, 12}}},
        {"down left", {10, 10}, {"G2"}, {8, 12}, {{10, 10}, {9, 11}, {8, 12}}},
        {"up left", {10, 10}, {"H2"}, {8, 8}, {{10, 10}, {9, 9}, {8, 8}}},
        // A letter followed by a letter, or by the end, counts 1.
        {"implicit counts", {10, 10}, {"UR"}, {11, 9}, {{10, 10}, {10, 9}, {11, 9}}},
        {"implicit count at the end", {10, 10}, {"BR2D"}, {12, 11}, {{12, 10}, {12, 11}}},
        {"blanks and ; between digits", {0, 0}, {"R 1;2"}, {12, 0}, Row(0, 0, 12)},
        {"lower case", {0, 0}, {"bm+1,0r2"}, {3, 0}, Row(0, 1, 3)},
        // The prefix makes only the next move blank.
        {"blank for one move", {0, 0}, {"BR2R2"}, {4, 0}, Row(0, 2, 4)},
        {"blank never carries into the next path", {0, 0}, {"R1B", "R2"}, {3, 0}, Row(0, 0, 3)},
        {"four digits", {0, 5}, {"BR1000"}, {1000, 5}, {}},
        {"leading zeros count as digits", {0, 5}, {"R0002"}, {2, 5}, Row(5, 0, 2)},
        {"empty path", {7, 7}, {""}, {7, 7}, {}},
        {"only blanks and ;", {7, 7}, {" ; ;"}, {7, 7}, {}},
        // Wholly above the screen: both ends pulled to row 0.
        {"stroke above the screen", {100, -5}, {"R3"}, {103, -5}, Row(0, 100, 103)},
        {"stroke beyond the right edge", {630, 100}, {"M650,80", "BM+0,0"}, {650, 80}, {}},
        // Refusals: what came before is drawn, the pen stands before the refused command.
        {"unknown command", {0, 0}, {"R2X3R2"}, {2, 0}, Row(0, 0, 2), PenPathStatus::UnknownCommand},
        {"a comma as a command", {0, 0}, {"R2,R2"}, {2, 0}, Row(0, 0, 2), PenPathStatus::UnknownCommand},
        {"a signed count", {0, 0}, {"R1U-2"}, {1, 0}, Row(0, 0, 1), PenPathStatus::UnknownCommand},
        {"five-digit count", {0, 0}, {"R1R10000"}, {1, 0}, Row(0, 0, 1), PenPathStatus::CountTooLong},
        {"five-digit M number", {0, 0}, {"M10000,0"}, {0, 0}, {}, PenPathStatus::CountTooLong},
        {"M without comma", {0, 0}, {"R1M5 6R1"}, {1, 0}, Row(0, 0, 1), PenPathStatus::MissingComma},
        {"M at the end", {0, 0}, {"BM"}, {0, 0}, {}, PenPathStatus::MissingDigits},
        {"M number of signs only", {0, 0}, {"M+,3"}, {0, 0}, {}, PenPathStatus::MissingDigits},
        {"M without second number", {0, 0}, {"M3,"}, {0, 0}, {}, PenPathStatus::MissingDigits},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsScreen screen;
        screen.setPen(c.start);
        PenPathResult result;
        for (const std::string& path : c.paths) result = RunPenPath(screen, path);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(screen.pen(), c.pen) << screen.pen().x << "," << screen.pen().y;
        if (std::string(c.name) == "stroke beyond the right edge") {
            // One pixel per row from 100 up to 80 (dy 20 > dx 9), from (630,100) to (639,80).
            const Pixels got = SetPixels(screen);
            EXPECT_EQ(got.size(), 21u);
            EXPECT_TRUE(got.count({630, 100}) && got.count({639, 80}));
        } else {
            EXPECT_EQ(Difference(c.pixels, SetPixels(screen)), "");
        }
    }
}

TEST(RunPenPath, TellsWhereARefusedPathStopped) {
    GraphicsScreen screen;
    EXPECT_EQ(RunPenPath(screen, "R2 X").stoppedAt, 3u);
    EXPECT_EQ(RunPenPath(screen, "BR2").stoppedAt, 3u);
}

// Arbitrary paths from the command alphabet and beyond: every run ends, stays within the
// bitmap (the sanitizer build watches), and leaves the pen where a 16-bit pen can be.
TEST(RunPenPath, SurvivesRandomPaths) {
    const std::string alphabet = "UDLRHEFGMBudlrm0123456789,+- ;x?\x7f";
    std::mt19937 random(20261222);
    GraphicsScreen screen;
    for (int round = 0; round < 20000; ++round) {
        std::string path(random() % 40, ' ');
        for (char& c : path) c = alphabet[random() % alphabet.size()];
        const PenPathResult result = RunPenPath(screen, path);
        EXPECT_LE(result.stoppedAt, path.size());
        if (result.status == PenPathStatus::Completed) {
            EXPECT_EQ(result.stoppedAt, path.size());
        }
    }
    // Four-digit counts run the pen past 32767; it wraps as 16-bit numbers do. Each round
    // moves x by 9999 + 9999 and y by 9999 + 9999: 100 rounds are 1999800 = 30 * 65536 + 33720,
    // and 33720 as a signed 16-bit number is 33720 - 65536 = -31816.
    screen.setPen({0, 0});
    for (int round = 0; round < 100; ++round) RunPenPath(screen, "R9999F9999D9999");
    EXPECT_EQ(screen.pen(), (PenPosition{-31816, -31816}));
}

}  // namespace
}  // namespace zenovar

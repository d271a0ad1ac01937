#include "chart/glyph_queue.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "chart/glyph_table.hpp"
#include "chart/path_metrics.hpp"
#include "chart/pen_path.hpp"
#include "tests/chart/pixels.hpp"

namespace zenovar {
namespace {

using testing::Difference;
using testing::Pixels;
using testing::Row;
using testing::SetPixels;

struct GlyphExtent {
    int advance = 0;
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
};

// Runs one glyph from (100, 100) on a blank screen and measures its strokes relative to it.
GlyphExtent Measure(char c) {
    GraphicsScreen screen;
    screen.setPen({100, 100});
    EXPECT_EQ(RunPenPath(screen, GlyphPathOf(c)).status, PenPathStatus::Completed) << c;
    GlyphExtent extent;
    EXPECT_EQ(screen.pen().y, 100) << "glyph " << c << " must end on the baseline";
    extent.advance = screen.pen().x - 100;
    for (const auto& [x, y] : SetPixels(screen)) {
        extent.minX = std::min(extent.minX, x - 100);
        extent.maxX = std::max(extent.maxX, x - 100);
        extent.minY = std::min(extent.minY, y - 100);
        extent.maxY = std::max(extent.maxY, y - 100);
    }
    return extent;
}

// The font's stated geometry: each glyph advances the pen by its metric (the advances
// themselves are stated in path_metrics_test.cpp); strokes 3 to 7 pixels right of the start
// (the full stop's at 2 and 3) and from 6 above the baseline down to it; only the Q's tail
// reaches one pixel further right and one below.
TEST(GlyphTable, EveryGlyphHasItsAdvanceAndStaysInItsCell) {
    const std::string characters = " -.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    ASSERT_EQ(characters.size(), 39u);
    for (const char c : characters) {
        SCOPED_TRACE(std::string("glyph '") + c + "'");
        const GlyphExtent e = Measure(c);
        EXPECT_EQ(e.advance, GlyphAdvance(c));
        if (c == ' ') {
            EXPECT_EQ(e.maxX, -1000) << "the blank draws nothing";
            continue;
        }
        const int left = c == '.' ? 2 : 3;
        const int right = c == '.' ? 3 : c == 'Q' ? 8 : 7;
        const int low = c == 'Q' ? 1 : 0;
        EXPECT_GE(e.minX, left);
        EXPECT_LE(e.maxX, right);
        EXPECT_GE(e.minY, -6);
        EXPECT_LE(e.maxY, low);
    }
    // Exactly those 39 codes have glyphs; lower case, "+", ":" and "," among the rest.
    int filled = 0;
    for (const std::string_view path : GlyphTable) filled += path.empty() ? 0 : 1;
    EXPECT_EQ(filled, 39);
    EXPECT_TRUE(GlyphPathOf('a').empty() && GlyphPathOf('+').empty() && GlyphPathOf(':').empty() && GlyphPathOf(',').empty());
    EXPECT_TRUE(GlyphPathOf(static_cast<char>(0xC3)).empty());
}

// A few glyphs traced by hand from their paths, stroke by stroke, each from (100, 100): the
// picture's left column is x 100, its top row y 94 (6 above the baseline). E.g. "3":
// BM+3,-5 to (3,-5); E1 (4,-6); R2 (6,-6); F1 (7,-5); D1 (7,-4); G1 (6,-3); L1 (5,-3); blank
// to (7,-2); D1 (7,-1); G1 (6,0); L2 (4,0); H1 (3,-1); blank to (7,0).
TEST(GlyphTable, GlyphsDrawTheStrokesOfTheirPaths) {
    struct Case {
        char c;
        Pixels pixels;
    };
    const Case cases[] = {
        {'3', testing::Art(100, 94, {"....###.",
                                     "...#...#",
                                     ".......#",
                                     ".....##.",
                                     ".......#",
                                     "...#...#",
                                     "....###."})},
        // The tail: H2 from (7,0) to (5,-2), then F3 down to (8,1), H1 back to (7,0).
        {'Q', testing::Art(100, 94, {"....###..",
                                     "...#...#.",
                                     "...#...#.",
                                     "...#...#.",
                                     "...#.#.#.",
                                     "...#..##.",
                                     "....####.",
                                     "........#"})},
        // BG4 jumps back from (7,-5) to (3,-1) without drawing; U1 L1 F1 make the bar.
        {'G', testing::Art(100, 94, {"....###.",
                                     "...#...#",
                                     "...#....",
                                     "...#....",
                                     "...#..##",
                                     "...#...#",
                                     "....###."})},
        // The right arm ends at (6,-2); BD2 and BR1 only move to (7,0).
        {'V', testing::Art(100, 94, {"...#...#",
                                     "...#...#",
                                     "...#...#",
                                     "....#.#.",
                                     "....#.#.",
                                     ".....#..",
                                     ".....#.."})},
        {'N', testing::Art(100, 94, {"...#...#",
                                     "...##..#",
                                     "...##..#",
                                     "...#.#.#",
                                     "...#..##",
                                     "...#..##",
                                     "...#...#"})},
        {'.', testing::Art(100, 100, {"..##"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("glyph '") + c.c + "'");
        GraphicsScreen screen;
        screen.setPen({100, 100});
        RunPenPath(screen, GlyphPathOf(c.c));
        EXPECT_EQ(Difference(c.pixels, SetPixels(screen)), "");
    }
}

TEST(GlyphTable, MinusIsOneStrokeThreeAboveTheBaseline) {
    GraphicsScreen screen;
    screen.setPen({50, 50});
    RunPenPath(screen, GlyphPathOf('-'));
    EXPECT_EQ(Difference(Row(47, 54, 57), SetPixels(screen)), "");
}

struct TextCase {
    std::string text;
    int width;
};

TEST(DrawTextAt, AdvancesByTheGlyphsOfTheText) {
    const TextCase cases[] = {
        {"DONE", 28},  // four glyphs of 7
        {"12.5", 26},  // 7 + 7 + 5 + 7
        {"-3", 15},    // 8 + 7
        {"", 0},
        {"done", 0},   // lower case has no glyphs
        {"A+B", 14},   // "+" draws nothing and the letters close up
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        Display display;
        GlyphQueue queue;
        DrawTextAt(queue, display, 550, 153, c.text);
        EXPECT_EQ(display.graphics().pen(), (PenPosition{static_cast<std::int16_t>(550 + c.width), 153}));
        if (c.width == 0) {
            EXPECT_EQ(display.graphics().setPixelCount(), 0);
        }
        ASSERT_EQ(display.graphics().texts().size(), 1u);
        EXPECT_EQ(display.graphics().texts()[0].text(), c.text);
        EXPECT_EQ(display.graphics().texts()[0].x, 550);
        EXPECT_EQ(display.graphics().texts()[0].y, 153);
    }
}

// Any bytes at all, those above 127 included: every glyph ends on the baseline and the
// record keeps the text as given (to its 80-character capacity).
TEST(DrawTextAt, TakesAnyBytes) {
    std::mt19937 random(8);
    Display display;
    GlyphQueue queue;
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 100, ' ');
        for (char& c : text) c = static_cast<char>(random() % 256);
        display.selectTextMode();
        DrawTextAt(queue, display, 10, 100, text);
        EXPECT_EQ(display.graphics().pen().y, 100);
        ASSERT_EQ(display.graphics().texts().size(), 1u);
        EXPECT_EQ(display.graphics().texts()[0].text(), text.substr(0, DrawnText::Capacity));
    }
}

TEST(DrawTextAt, DrawsTheGlyphsAtTheBaseline) {
    // "L" at (10, 20): BM+3,0 then U6 (13,20)-(13,14), D6 back, R3 (13,20)-(16,20).
    Display display;
    GlyphQueue queue;
    DrawTextAt(queue, display, 10, 20, "L");
    const Pixels expected = testing::Union({testing::Column(13, 14, 20), Row(20, 13, 16)});
    EXPECT_EQ(Difference(expected, SetPixels(display.graphics())), "");
    EXPECT_EQ(display.mode(), ScreenMode::Graphics);
}

TEST(GlyphQueue, HoldsTheMovePathAndTheGlyphsInOrder) {
    GlyphQueue queue;
    QueueMoveTo(queue, 5, 194);
    QueueText(queue, "Ab");
    ASSERT_EQ(queue.count, 3u);
    EXPECT_EQ(GlyphQueuePath(queue, 1), "BM 5, 194");
    EXPECT_EQ(GlyphQueuePath(queue, 2), GlyphPathOf('A'));
    EXPECT_EQ(GlyphQueuePath(queue, 3), "");  // an empty entry is an entry all the same
    QueueText(queue, "");
    EXPECT_EQ(queue.count, 3u);
    ResetGlyphQueue(queue);
    EXPECT_EQ(queue.count, 0u);
}

TEST(GlyphQueue, HoldsItsOwnCopyOfAQueuedPath) {
    GlyphQueue queue;
    {
        std::string path = "R5";
        QueuePath(queue, path);
        path = "XX";
    }
    EXPECT_EQ(GlyphQueuePath(queue, 1), "R5");
}

TEST(GlyphQueue, RefusesThe501stEntry) {
    GlyphQueue queue;
    for (int i = 0; i < 499; ++i) {
        QueueText(queue, "A");
        ASSERT_EQ(queue.count, static_cast<std::size_t>(i + 1));
    }
    QueuePath(queue, "R1");
    EXPECT_EQ(queue.count, 500u);
    const std::size_t storageUsed = queue.storageUsed;
    QueueText(queue, "A");
    QueuePath(queue, "R1");
    QueueMoveTo(queue, 1, 1);
    EXPECT_EQ(queue.count, 500u);
    EXPECT_EQ(queue.storageUsed, storageUsed);
    EXPECT_EQ(GlyphQueuePath(queue, 500), "R1");
    // A text longer than the room left keeps what fitted.
    ResetGlyphQueue(queue);
    QueueText(queue, std::string(600, 'A'));
    EXPECT_EQ(queue.count, 500u);
    EXPECT_EQ(GlyphQueuePath(queue, 500), GlyphPathOf('A'));
}

TEST(GlyphQueue, RefusesPathsBeyondItsStorage) {
    GlyphQueue queue;
    const std::string path(GlyphQueue::StorageCapacity / 2 + 1, ';');
    QueuePath(queue, path);
    EXPECT_EQ(queue.count, 1u);
    QueuePath(queue, path);
    EXPECT_EQ(queue.count, 1u);
    EXPECT_EQ(queue.storageUsed, path.size());
}

// A mark's path is copied into the storage once per object; a chart of a few hundred such
// marks fills the storage many times over, so each reset must give all of it back.
TEST(GlyphQueue, ResetGivesBackTheWholeStorage) {
    std::string path = "BM20,30R5";  // (20, 30) to (25, 30); the blanks after it draw nothing
    path.resize(GlyphQueue::StorageCapacity, ';');
    GlyphQueue queue;
    QueuePath(queue, path);
    ASSERT_EQ(queue.count, 1u);
    ResetGlyphQueue(queue);
    QueuePath(queue, path);
    ASSERT_EQ(queue.count, 1u);
    Display display;
    DrawGlyphQueue(queue, display);
    EXPECT_EQ(Difference(Row(30, 20, 25), SetPixels(display.graphics())), "");
}

TEST(DrawGlyphQueue, DrawingTheSameQueueTwiceChangesNothing) {
    Display display;
    GlyphQueue queue;
    QueueMoveTo(queue, 20, 30);
    QueueText(queue, "Q8");
    DrawGlyphQueue(queue, display);
    const Pixels once = SetPixels(display.graphics());
    DrawGlyphQueue(queue, display);
    EXPECT_EQ(Difference(once, SetPixels(display.graphics())), "");
    EXPECT_FALSE(once.empty());
}

TEST(DrawGlyphQueue, EntersTheGraphicsModeClearingTheScreenOnlyFromTextMode) {
    Display display;
    display.selectGraphicsMode();
    display.graphics().point({0, 0});
    GlyphQueue queue;
    DrawGlyphQueue(queue, display);  // already in graphics mode: nothing cleared
    EXPECT_TRUE(display.graphics().pixel(0, 0));
    display.selectTextMode();
    DrawGlyphQueue(queue, display);
    EXPECT_FALSE(display.graphics().pixel(0, 0));
    EXPECT_EQ(display.graphics().pen(), (PenPosition{320, 100}));
}

}  // namespace
}  // namespace zenovar

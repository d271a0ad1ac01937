#include "platform/graphics_screen.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/display.hpp"

namespace zenovar {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels SetPixels(const GraphicsScreen& screen) {
    Pixels out;
    for (int y = 0; y < GraphicsHeight; ++y)
        for (int x = 0; x < GraphicsWidth; ++x)
            if (screen.pixel(x, y)) out.insert({x, y});
    return out;
}

struct LineCase {
    PenPosition from, to;
    Pixels expected;
};

// Each expected set is worked by hand from the stepping rule: one pixel per step along the
// larger extent (the vertical one on a tie), the error starting at half the larger extent
// rounded down, growing by the smaller after each pixel, stepping the other axis when it
// reaches the larger.
TEST(GraphicsScreenLine, RasterisesFromTheFirstEndToTheSecond) {
    const LineCase cases[] = {
        // dx 4, dy 1: error 2 -> 3 -> 4 (step y, 0) -> 1 -> 2.
        {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        // The same stroke drawn the other way round steps y after its second pixel too, so
        // its middle pixel differs: the direction is part of the rule.
        {{4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},
        {{10, 10}, {13, 7}, {{10, 10}, {11, 9}, {12, 8}, {13, 7}}},
        {{5, 5}, {5, 5}, {{5, 5}}},
        {{3, 0}, {3, 3}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        // Steep strokes step along y: dx 2, dy 4, error 2 -> 4 (step x, 0) -> 2 -> 4 (step x).
        {{0, 0}, {2, 4}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        // Drawn the other way the same steps start from the other end, so the pixels between
        // the ends lie on the other side.
        {{2, 4}, {0, 0}, {{2, 4}, {1, 3}, {1, 2}, {0, 1}, {0, 0}}},
        // Wholly above the screen: both ends pulled to row 0.
        {{100, -20}, {103, -5}, {{100, 0}, {101, 0}, {102, 0}, {103, 0}}},
        // Across the corner: each end pulled on its own, (-3, 5) to (0, 5) and (4, -2) to
        // (4, 0), not the stroke cut where it leaves the screen (which would be (0,1)-(1,0)).
        // dx 4, dy 5: error 2 -> 6 (x) 1 -> 5 (x) 0 -> 4 -> 8 (x) 3 -> 7 (x) 2.
        {{-3, 5}, {4, -2}, {{0, 5}, {1, 4}, {2, 3}, {2, 2}, {3, 1}, {4, 0}}},
        // (630, 100) to (650, 80): the second end pulled to (639, 80); dx 9, dy 20. The error
        // starts at 10 and grows by 9, so x steps after the 2nd, 4th, 6th, 8th and 10th pixel
        // (y 99, 97, 95, 93, 91), then after the 13th, 15th, 17th and 19th (y 88, 86, 84, 82).
        {{630, 100}, {650, 80}, {{630, 100}, {630, 99}, {631, 98}, {631, 97}, {632, 96}, {632, 95},
                                 {633, 94}, {633, 93}, {634, 92}, {634, 91}, {635, 90}, {635, 89},
                                 {635, 88}, {636, 87}, {636, 86}, {637, 85}, {637, 84}, {638, 83},
                                 {638, 82}, {639, 81}, {639, 80}}},
    };
    for (const LineCase& c : cases) {
        GraphicsScreen screen;
        screen.line(c.from, c.to);
        EXPECT_EQ(screen.pen(), c.to);  // the pen keeps the unpulled end
        EXPECT_EQ(SetPixels(screen), c.expected);
    }
}

TEST(GraphicsScreenPoint, SetsOnePixelAndMovesThePen) {
    GraphicsScreen screen;
    screen.point({639, 199});
    EXPECT_EQ(SetPixels(screen), (Pixels{{639, 199}}));
    EXPECT_EQ(screen.pen(), (PenPosition{639, 199}));
    EXPECT_FALSE(screen.pixel(-1, 0));
    EXPECT_FALSE(screen.pixel(640, 0));
}

TEST(GraphicsScreenRecord, KeepsTextsAndMarksWithinItsCapacity) {
    GraphicsScreen screen;
    screen.noteText({550, 153}, "DONE");
    ASSERT_EQ(screen.texts().size(), 1u);
    EXPECT_EQ(screen.texts()[0].text(), "DONE");
    EXPECT_EQ(screen.texts()[0].x, 550);
    for (std::size_t i = 0; i < GraphicsScreen::MarkCapacity + 10; ++i) screen.noteMark({1, 2}, 5);
    EXPECT_EQ(screen.marks().size(), GraphicsScreen::MarkCapacity);
    EXPECT_EQ(screen.marksLeftOut(), 10u);
    // DONE and TextCapacity + 2 more: three too many.
    for (std::size_t i = 0; i < GraphicsScreen::TextCapacity + 2; ++i) screen.noteText({0, 0}, "N");
    EXPECT_EQ(screen.texts().size(), GraphicsScreen::TextCapacity);
    EXPECT_EQ(screen.textsLeftOut(), 3u);
    EXPECT_EQ(screen.texts()[0].text(), "DONE");
    screen.clear();
    EXPECT_TRUE(screen.marks().empty());
    EXPECT_TRUE(screen.texts().empty());
    EXPECT_EQ(screen.marksLeftOut(), 0u);
    EXPECT_EQ(screen.textsLeftOut(), 0u);
}

// A layer laid over a screen adds what it left out to the screen's counts, and what does not
// fit beside the screen's own record.
TEST(GraphicsScreenRecord, ALayerLaidOverAScreenCountsWhatNeitherCouldKeep) {
    GraphicsScreen drawn;
    for (std::size_t i = 0; i < GraphicsScreen::TextCapacity + 1; ++i) drawn.noteText({0, 0}, "A");
    DrawingLayer layer;
    drawn.takeLayer(layer);
    EXPECT_EQ(drawn.textsLeftOut(), 0u);
    GraphicsScreen screen;
    screen.noteText({0, 0}, "B");
    screen.lay(layer);
    // The screen's one text and the layer's TextCapacity: one too many, and the layer's one.
    EXPECT_EQ(screen.texts().size(), GraphicsScreen::TextCapacity);
    EXPECT_EQ(screen.texts()[0].text(), "B");
    EXPECT_EQ(screen.textsLeftOut(), 2u);
}

// The strokes a recording screen keeps: the ends as pulled onto the screen (the pixels set
// are those of a line between them), a single pixel with both ends alike, in the order drawn.
TEST(GraphicsScreenStrokes, KeptWithTheirPulledEndsOnlyWhenRecorded) {
    GraphicsScreen quiet;
    quiet.line({0, 0}, {5, 5});
    quiet.point({7, 7});
    EXPECT_TRUE(quiet.strokes().empty());

    GraphicsScreen screen;
    screen.recordStrokes(true);
    screen.line({10, 10}, {13, 7});
    screen.line({-3, 5}, {4, -2});    // each end pulled alone: (0, 5) and (4, 0)
    screen.line({630, 100}, {650, 80});  // (639, 80)
    screen.point({700, -1});          // (639, 0)
    screen.line({5, 5}, {5, 5});
    const std::vector<DrawnStroke> expected{{{10, 10}, {13, 7}}, {{0, 5}, {4, 0}}, {{630, 100}, {639, 80}},
                                            {{639, 0}, {639, 0}}, {{5, 5}, {5, 5}}};
    EXPECT_EQ(screen.strokes(), expected);
    // The pen keeps the unpulled end, as without recording.
    EXPECT_EQ(screen.pen(), (PenPosition{5, 5}));
    screen.clear();
    EXPECT_TRUE(screen.strokes().empty());
    EXPECT_TRUE(screen.recordsStrokes());
}

TEST(GraphicsScreenStrokes, RecordingLeavesEveryPixelAsItWas) {
    // Strokes of every kind the screen rasterises: rows, columns, diagonals, shallow and
    // steep lines both ways, ends off the screen.
    const std::pair<PenPosition, PenPosition> lines[] = {
        {{0, 0}, {639, 0}}, {{3, 0}, {3, 199}}, {{20, 20}, {60, 60}}, {{0, 0}, {4, 1}}, {{4, 1}, {0, 0}},
        {{0, 0}, {2, 4}},   {{-30, 150}, {700, 10}}, {{100, -20}, {103, -5}}, {{320, 100}, {321, 180}},
    };
    GraphicsScreen plain;
    GraphicsScreen recording;
    recording.recordStrokes(true);
    for (const auto& [from, to] : lines) {
        plain.line(from, to);
        recording.line(from, to);
    }
    plain.point({639, 199});
    recording.point({639, 199});
    EXPECT_EQ(SetPixels(recording), SetPixels(plain));
    EXPECT_EQ(recording.strokes().size(), std::size(lines) + 1);
}

// A layer drawn on one screen and laid on another carries its strokes after those already
// there, so a chart drawn in stretches (the catalogue read on threads) keeps them all.
TEST(GraphicsScreenStrokes, TravelWithALayerToARecordingScreen) {
    GraphicsScreen part;
    part.recordStrokes(true);
    part.line({1, 1}, {4, 1});
    part.point({9, 9});
    auto layer = std::make_unique<DrawingLayer>();
    part.takeLayer(*layer);
    EXPECT_TRUE(part.strokes().empty());

    GraphicsScreen whole;
    whole.recordStrokes(true);
    whole.line({0, 0}, {0, 3});
    whole.lay(*layer);
    const std::vector<DrawnStroke> expected{{{0, 0}, {0, 3}}, {{1, 1}, {4, 1}}, {{9, 9}, {9, 9}}};
    EXPECT_EQ(whole.strokes(), expected);

    // A screen that does not record takes the pixels alone.
    GraphicsScreen plain;
    plain.lay(*layer);
    EXPECT_TRUE(plain.strokes().empty());
    EXPECT_TRUE(plain.pixel(9, 9));
}

TEST(Display, GraphicsModeClearsOnlyWhenEnteredFromAnotherMode) {
    Display display;
    EXPECT_EQ(display.mode(), ScreenMode::Text);
    display.selectGraphicsMode();
    EXPECT_EQ(display.graphics().pen(), (PenPosition{320, 100}));
    display.graphics().line({0, 0}, {10, 0});
    display.selectGraphicsMode();  // already active: picture and pen stay
    EXPECT_TRUE(display.graphics().pixel(10, 0));
    EXPECT_EQ(display.graphics().pen(), (PenPosition{10, 0}));
    display.selectTextMode();
    EXPECT_EQ(display.mode(), ScreenMode::Text);
    display.selectGraphicsMode();
    EXPECT_FALSE(display.graphics().pixel(10, 0));
    EXPECT_EQ(display.graphics().pen(), (PenPosition{320, 100}));
}

}  // namespace
}  // namespace zenovar

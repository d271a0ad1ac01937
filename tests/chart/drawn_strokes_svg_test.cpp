// The chart's own drawing (every glyph of its font, every mark class, a body's second place)
// recorded as strokes and drawn again by librsvg from the SVG of them: every pixel the screen
// set is set in the drawing, at half the ink or more, and the drawing sets none more than a
// pixel from one of the screen's. The font's glyphs run the pen back over its own strokes
// ("L" goes up six and down six again), which is where a drawing joined stroke to stroke can
// leave the turning pixel half covered.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/glyph_queue.hpp"
#include "chart/glyph_table.hpp"
#include "chart/mark_table.hpp"
#include "chart/object_marks.hpp"
#include "images/bitmap_encodings.hpp"
#include "images/svg_picture.hpp"
#include "platform/display.hpp"
#include "tests/support/svg_drawing.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

using testing::DrawSvg;
using testing::Inked;
using testing::Joined;
using testing::PixelPicture;
using testing::StrayPixels;
using testing::TempFolder;
using testing::UncoveredPixels;

PixelPicture ScreenPixels(const GraphicsScreen& screen) {
    PixelPicture picture{GraphicsWidth, GraphicsHeight,
                         std::vector<unsigned char>(static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight)};
    for (int y = 0; y < GraphicsHeight; ++y)
        for (int x = 0; x < GraphicsWidth; ++x)
            picture.set[static_cast<std::size_t>(y) * GraphicsWidth + x] = screen.pixel(x, y) ? 1 : 0;
    return picture;
}

// Every character that has a glyph, in code order.
std::string EveryGlyph() {
    std::string glyphs;
    for (int code = 0; code < GlyphCodes; ++code)
        if (!GlyphTable[static_cast<std::size_t>(code)].empty()) glyphs += static_cast<char>(code);
    return glyphs;
}

// The screen's pixels against librsvg's drawing of its strokes at 640 x 200, both ways.
void ExpectDrawingHoldsThePixels(const GraphicsScreen& screen, const std::string& what) {
    ASSERT_GT(screen.setPixelCount(), 0) << what;
    const TempFolder folder;
    const std::string file = folder.write("strokes.svg", SvgPicture(screen, SvgShape::Screen, PictureColours::Screen));
    const PixelPicture drawn = Inked(DrawSvg(file, GraphicsWidth, GraphicsHeight), GraphicsWidth, GraphicsHeight, false);
    const PixelPicture bitmap = ScreenPixels(screen);
    ASSERT_EQ(drawn.set.size(), bitmap.set.size()) << what;
    EXPECT_EQ(UncoveredPixels(bitmap, drawn), std::vector<std::string>{}) << what << ": " << Joined(UncoveredPixels(bitmap, drawn));
    EXPECT_EQ(StrayPixels(drawn, bitmap), std::vector<std::string>{}) << what << ": " << Joined(StrayPixels(drawn, bitmap));
}

TEST(DrawnStrokesSvg, EveryGlyphOfTheFontWhereverTheChartCouldWriteIt) {
    const std::string glyphs = EveryGlyph();
    ASSERT_EQ(glyphs.size(), 39u);  // the space, "-", ".", the ten digits and the 26 letters
    // Each glyph alone (so that no neighbour covers for it), then all of them on lines of
    // their own, at the bottom line's place, against the edges (pulled onto the screen there),
    // and one pixel apart in x and y (the font's strokes at every place on the pixel grid are
    // whole pixels, so this only shows that nothing depends on where a glyph starts).
    for (const char c : glyphs) {
        Display display;
        display.selectGraphicsMode();
        display.graphics().recordStrokes(true);
        GlyphQueue queue;
        DrawTextAt(queue, display, 100, 100, std::string(1, c));
        if (display.graphics().setPixelCount() == 0) continue;  // the space
        ExpectDrawingHoldsThePixels(display.graphics(), std::string("glyph ") + c);
    }
    Display display;
    display.selectGraphicsMode();
    display.graphics().recordStrokes(true);
    GlyphQueue queue;
    const struct {
        int x, y;
    } places[] = {{5, 194}, {6, 185}, {0, 6}, {-2, 3}, {330, 120}, {331, 131}, {300, 199}, {320, 202}, {-8, 60}};
    for (const auto& place : places) DrawTextAt(queue, display, place.x, place.y, glyphs);
    DrawTextAt(queue, display, 640 - 7 * 8, 40, glyphs);  // its end beyond the right edge
    ExpectDrawingHoldsThePixels(display.graphics(), "every glyph");
}

TEST(DrawnStrokesSvg, EveryMarkClassAndABodysSecondPlace) {
    Display display;
    display.selectGraphicsMode();
    display.graphics().recordStrokes(true);
    GlyphQueue queue;
    // Every class from 0 to 20 and some between, in a row of their own and at the edges,
    // where their strokes are pulled onto the screen.
    for (int markClass = 0; markClass <= LastMarkClass; ++markClass) {
        DrawMark(queue, display, 20 + markClass * 28, 60, static_cast<float>(markClass));
        DrawMark(queue, display, 20 + markClass * 28, 100, static_cast<float>(markClass) + 0.4f);
        DrawMark(queue, display, 20 + markClass * 28, 1, static_cast<float>(markClass));
        DrawMark(queue, display, 20 + markClass * 28, 198, static_cast<float>(markClass));
        DrawMark(queue, display, 0, 10 + markClass * 9, static_cast<float>(markClass));
        DrawMark(queue, display, 638, 10 + markClass * 9, static_cast<float>(markClass));
    }
    // The single-pixel class as the chart places it.
    for (const PenPosition at : {PenPosition{300, 140}, PenPosition{0, 0}, PenPosition{639, 199}})
        display.graphics().point(at);
    // A body's second place, joined to its first by lines of every slope.
    for (const PenPosition first : {PenPosition{100, 150}, PenPosition{140, 160}, PenPosition{180, 190}, PenPosition{60, 185}})
        DrawSecondPlace(display, first, PenPosition{110, 170});
    DrawSecondPlace(display, std::nullopt, PenPosition{639, 100});
    ExpectDrawingHoldsThePixels(display.graphics(), "every mark");
}

}  // namespace
}  // namespace zenovar

// The SVG drawn from a screen's strokes, drawn again by librsvg: the pixels the screen set,
// each within a pixel, in the screen's shape and the 4:3 one, and on paper the same picture
// with its two colours exchanged.
#include "images/svg_picture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "images/bitmap_encodings.hpp"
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
using testing::WellFormedXml;

PixelPicture ScreenPixels(const GraphicsScreen& screen, int height = GraphicsHeight) {
    const PackedPicture packed = PackScreen(screen, height);
    PixelPicture picture{GraphicsWidth, height, std::vector<unsigned char>(static_cast<std::size_t>(GraphicsWidth) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < GraphicsWidth; ++x)
            picture.set[static_cast<std::size_t>(y) * GraphicsWidth + x] = (packed.row(y)[x / 8] >> (7 - x % 8)) & 1;
    return picture;
}

// Strokes of every kind the chart draws and some it never does: rows, columns and diagonals
// (its glyphs and marks), shallow and steep lines either way, lines along and beyond the
// edges, pen paths run back on themselves (straight back, as the font's "L" and "E" do, and
// turning back at angles either side of where a join of the two would be bevelled, about 29
// degrees), and single pixels, at the corners too.
void DrawEveryKind(GraphicsScreen& screen) {
    screen.recordStrokes(true);
    const std::pair<PenPosition, PenPosition> lines[] = {
        {{0, 0}, {639, 0}},      {{0, 199}, {639, 199}},   {{0, 0}, {0, 199}},     {{639, 0}, {639, 199}},
        {{20, 20}, {60, 60}},    {{100, 60}, {60, 100}},   {{200, 30}, {260, 41}}, {{260, 60}, {200, 49}},
        {{300, 20}, {309, 90}},  {{330, 90}, {320, 20}},   {{-30, 150}, {700, 10}}, {{400, 150}, {400, 150}},
        {{500, 100}, {510, 100}}, {{510, 100}, {510, 110}}, {{510, 110}, {500, 100}}, {{500, 100}, {505, 100}},
        {{520, 120}, {530, 130}}, {{530, 130}, {540, 120}},
        {{42, 194}, {42, 188}},   {{42, 188}, {42, 194}},   {{60, 180}, {64, 180}}, {{64, 180}, {60, 180}},
        {{80, 150}, {80, 144}},   {{80, 144}, {80, 149}},   {{100, 170}, {110, 170}}, {{110, 170}, {100, 166}},
        {{120, 170}, {130, 170}}, {{130, 170}, {120, 164}}, {{140, 170}, {150, 170}}, {{150, 170}, {140, 162}},
        {{160, 170}, {170, 170}}, {{170, 170}, {160, 160}}, {{180, 150}, {183, 147}}, {{183, 147}, {180, 144}},
        {{190, 150}, {193, 147}}, {{193, 147}, {190, 150}},
    };
    for (const auto& [from, to] : lines) screen.line(from, to);
    for (const PenPosition dot : {PenPosition{1, 1}, PenPosition{638, 198}, PenPosition{450, 170}, PenPosition{452, 170}})
        screen.point(dot);
}

TEST(SvgPicture, DrawnByLibrsvgItCoversThePixelsTheScreenSet) {
    GraphicsScreen screen;
    DrawEveryKind(screen);
    const TempFolder folder;
    struct Case {
        SvgShape shape;
        int height;    // what it is drawn at, and the bitmap stretched to it
        int rowReach;  // one screen row: 480 / 200 = 2.4 picture rows, so 3 of the 4:3 one's
    };
    for (const Case c : {Case{SvgShape::Screen, GraphicsHeight, 1}, Case{SvgShape::Aspect, AspectImageHeight, 3}}) {
        const std::string file = folder.write("chart.svg", SvgPicture(screen, c.shape, PictureColours::Screen));
        EXPECT_TRUE(WellFormedXml(file));
        const PixelPicture drawn = Inked(DrawSvg(file, GraphicsWidth, c.height), GraphicsWidth, c.height, false);
        const PixelPicture bitmap = ScreenPixels(screen, c.height);
        ASSERT_EQ(drawn.set.size(), bitmap.set.size());
        // At the screen's own size every pixel the screen set is set in the drawing; stretched,
        // a screen row's edges fall within picture rows, so there it is only near one.
        if (c.shape == SvgShape::Screen) {
            EXPECT_EQ(UncoveredPixels(bitmap, drawn), std::vector<std::string>{}) << Joined(UncoveredPixels(bitmap, drawn));
        }
        EXPECT_EQ(StrayPixels(bitmap, drawn, c.rowReach), std::vector<std::string>{}) << c.height << " rows: " << Joined(StrayPixels(bitmap, drawn, c.rowReach));
        EXPECT_EQ(StrayPixels(drawn, bitmap, c.rowReach), std::vector<std::string>{}) << c.height << " rows: " << Joined(StrayPixels(drawn, bitmap, c.rowReach));
    }
}

// Rows, columns and single pixels (the frame, the ticks, the stars) lie on whole pixels: drawn
// at the screen's size they cover exactly the screen's pixels, each wholly or not at all, where
// half a pixel off in any direction, or an end without its square cap, would leave pixels half
// covered.
TEST(SvgPicture, RowsColumnsAndDotsCoverExactlyTheirPixels) {
    GraphicsScreen screen;
    screen.recordStrokes(true);
    screen.line({0, 0}, {639, 0});
    screen.line({10, 5}, {10, 199});
    screen.line({30, 40}, {20, 40});  // drawn leftwards
    screen.line({50, 60}, {50, 50});  // and upwards
    screen.line({70, 70}, {70, 70});  // a line of one pixel
    screen.point({639, 199});
    screen.point({100, 100});
    const TempFolder folder;
    const std::string file = folder.write("exact.svg", SvgPicture(screen, SvgShape::Screen, PictureColours::Screen));
    const std::vector<unsigned char> greys = DrawSvg(file, GraphicsWidth, GraphicsHeight);
    const PixelPicture bitmap = ScreenPixels(screen);
    ASSERT_EQ(greys.size(), bitmap.set.size());
    std::vector<std::string> wrong;
    for (std::size_t i = 0; i < greys.size(); ++i)
        if (greys[i] != (bitmap.set[i] != 0 ? 255 : 0) && wrong.size() < 20)
            wrong.push_back("(" + std::to_string(i % GraphicsWidth) + "," + std::to_string(i / GraphicsWidth) +
                            ")=" + std::to_string(greys[i]));
    EXPECT_EQ(wrong, std::vector<std::string>{}) << Joined(wrong);
}

TEST(SvgPicture, OnPaperTheSamePictureWithItsColoursExchanged) {
    GraphicsScreen screen;
    DrawEveryKind(screen);
    const TempFolder folder;
    const std::string light = folder.write("screen.svg", SvgPicture(screen, SvgShape::Screen, PictureColours::Screen));
    const std::string dark = folder.write("paper.svg", SvgPicture(screen, SvgShape::Screen, PictureColours::Paper));
    EXPECT_TRUE(WellFormedXml(dark));
    const std::vector<unsigned char> screenGreys = DrawSvg(light, GraphicsWidth, GraphicsHeight);
    const std::vector<unsigned char> paperGreys = DrawSvg(dark, GraphicsWidth, GraphicsHeight);
    ASSERT_EQ(screenGreys.size(), paperGreys.size());
    ASSERT_FALSE(screenGreys.empty());
    int differing = 0;
    // Each grey the other's complement, allowing the rounding of the smoothing's blend.
    for (std::size_t i = 0; i < screenGreys.size(); ++i)
        if (std::abs(screenGreys[i] + paperGreys[i] - 255) > 2) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(StrayPixels(ScreenPixels(screen), Inked(paperGreys, GraphicsWidth, GraphicsHeight, true)),
              std::vector<std::string>{});
}

TEST(SvgPicture, AnEmptyScreenIsTheBackgroundAlone) {
    GraphicsScreen screen;
    screen.recordStrokes(true);
    const TempFolder folder;
    for (const PictureColours colours : {PictureColours::Screen, PictureColours::Paper}) {
        const std::string file = folder.write("empty.svg", SvgPicture(screen, SvgShape::Screen, colours));
        EXPECT_TRUE(WellFormedXml(file));
        const std::vector<unsigned char> greys = DrawSvg(file, GraphicsWidth, GraphicsHeight);
        ASSERT_EQ(greys.size(), static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight);
        const unsigned char background = colours == PictureColours::Paper ? 255 : 0;
        EXPECT_EQ(std::count(greys.begin(), greys.end(), background), static_cast<std::ptrdiff_t>(greys.size()));
    }
}

TEST(ExchangeColours, EveryPixelOfTheRowsAndNoneBeyondTheirWidth) {
    // 10 pixels a row: the second byte holds two pixels and six bits beyond the row.
    PackedPicture picture{10, 2, 2, {0xA0, 0x40, 0x00, 0xC0}};
    ExchangeColours(picture);
    // 1010 0000 01|00 0000 -> 0101 1111 10|00 0000; 0000 0000 11|00 0000 -> 1111 1111 00|00 0000.
    EXPECT_EQ(picture.bytes, (std::vector<unsigned char>{0x5F, 0x80, 0xFF, 0x00}));
}

}  // namespace
}  // namespace zenovar

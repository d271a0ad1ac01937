// The canvas frame painted from the display: cells in the PC colours, blinking and the cursor
// by the blink clock, the chart's bitmap, and a paint only when something changed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/pc_colours.hpp"
#include "web/pc_font.hpp"
#include "web/screen_frame.hpp"

namespace zenovar {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

Rgb PixelAt(const ScreenFrame& frame, int x, int y) {
    const std::uint8_t* at = frame.pixels() + (static_cast<std::size_t>(y) * FrameWidth + static_cast<std::size_t>(x)) * 4;
    EXPECT_EQ(at[3], 0xFF) << "every pixel opaque";
    return {at[0], at[1], at[2]};
}

Rgb Colour(int number) {
    const PcColour& c = PcColours[static_cast<std::size_t>(number)];
    return {c.red, c.green, c.blue};
}

// The cell's pixels as lit (not black) or dark, one row a byte, leftmost pixel highest.
Glyph LitPixelsOfCell(const ScreenFrame& frame, int row, int column) {
    Glyph lit{};
    for (int y = 0; y < GlyphSize; ++y)
        for (int x = 0; x < GlyphSize; ++x)
            if (PixelAt(frame, (column - 1) * 8 + x, (row - 1) * 8 + y) != Colour(0))
                lit[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(lit[static_cast<std::size_t>(y)] | (0x80 >> x));
    return lit;
}

constexpr BlinkState AllShown{true, true};
constexpr BlinkState NoneShown{false, false};

TEST(ScreenFrame, CellsAreTheirGlyphsInTheirColourOnBlack) {
    Display display;
    display.text().locate(3, 10);
    display.text().selectColour(14);
    display.text().write("Az");
    display.text().selectColour(4);
    display.text().write("~");
    ScreenFrame frame;
    ASSERT_TRUE(frame.update(display, NoneShown));
    EXPECT_EQ(LitPixelsOfCell(frame, 3, 10), GlyphOf('A'));
    EXPECT_EQ(LitPixelsOfCell(frame, 3, 11), GlyphOf('z'));
    EXPECT_EQ(LitPixelsOfCell(frame, 3, 12), GlyphOf('~'));
    EXPECT_EQ(LitPixelsOfCell(frame, 1, 1), Glyph{});
    // 'A' of the VGA font: its top row is ..###... (0x38), so x = 2 of the cell is lit.
    ASSERT_EQ(GlyphOf('A')[0], 0x38);
    EXPECT_EQ(PixelAt(frame, 9 * 8 + 2, 2 * 8), Colour(14));
    EXPECT_EQ(PixelAt(frame, 9 * 8 + 1, 2 * 8), Colour(0));
    EXPECT_EQ(PixelAt(frame, 11 * 8 + 1, 2 * 8), Colour(4));  // '~' starts .###.##.
    // The last cell of the screen, bottom right.
    display.text().locate(25, 80);
    display.text().selectColour(15);
    display.text().write("#");
    ASSERT_TRUE(frame.update(display, NoneShown));
    EXPECT_EQ(LitPixelsOfCell(frame, 25, 80), GlyphOf('#'));
}

TEST(ScreenFrame, BlinkingCellsFollowTheBlinkPhaseInTheirColourLessSixteen) {
    Display display;
    display.text().selectColour(13 + BlinkColourOffset);
    display.text().write("P");
    display.text().locate(10, 1);  // the cursor away from the cell
    ScreenFrame frame;
    frame.update(display, {false, true});
    EXPECT_EQ(LitPixelsOfCell(frame, 1, 1), GlyphOf('P'));
    const int x = 1;  // 'P' of the VGA font begins ######..: x = 1 lit
    EXPECT_EQ(PixelAt(frame, x, 0), Colour(13));
    ASSERT_TRUE(frame.update(display, {false, false}));
    EXPECT_EQ(LitPixelsOfCell(frame, 1, 1), Glyph{});
}

TEST(ScreenFrame, TheCursorIsTheCellsTwoBottomRowsInTheCharactersColour) {
    Display display;
    display.text().selectColour(10);
    display.text().write("ab");  // the cursor waits at row 1, column 3
    ScreenFrame frame;
    frame.update(display, {true, true});
    EXPECT_EQ(LitPixelsOfCell(frame, 1, 3), (Glyph{0, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
    EXPECT_EQ(PixelAt(frame, 2 * 8 + 4, 7), Colour(7));  // a blank cell's colour: the default 7
    EXPECT_EQ(LitPixelsOfCell(frame, 1, 2), GlyphOf('b'));
    ASSERT_TRUE(frame.update(display, {false, true}));
    EXPECT_EQ(LitPixelsOfCell(frame, 1, 3), Glyph{});
}

TEST(ScreenFrame, TheGraphicsModeIsTheBitmapWhiteOnBlackWithoutCursor) {
    Display display;
    display.selectGraphicsMode();
    display.graphics().point({0, 0});
    display.graphics().point({639, 199});
    display.graphics().line({10, 100}, {20, 100});
    ScreenFrame frame;
    ASSERT_TRUE(frame.update(display, AllShown));
    int lit = 0;
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x) {
            const Rgb pixel = PixelAt(frame, x, y);
            ASSERT_EQ(pixel, display.graphics().pixel(x, y) ? Colour(15) : Colour(0)) << x << "," << y;
            lit += pixel == Colour(15);
        }
    EXPECT_EQ(lit, 2 + 11);
}

TEST(ScreenFrame, PaintsOnlyWhenTheShownPictureCanHaveChanged) {
    Display display;
    ScreenFrame frame;
    EXPECT_TRUE(frame.update(display, AllShown));  // the first paint
    EXPECT_FALSE(frame.update(display, AllShown));
    display.text().write("x");
    EXPECT_TRUE(frame.update(display, AllShown));
    EXPECT_TRUE(frame.update(display, {false, true}));  // the cursor blinked
    display.selectGraphicsMode();
    EXPECT_TRUE(frame.update(display, {false, true}));
    EXPECT_FALSE(frame.update(display, AllShown));  // blinking means nothing to the bitmap
    display.graphics().point({5, 5});
    EXPECT_TRUE(frame.update(display, AllShown));
    display.selectTextMode();
    EXPECT_TRUE(frame.update(display, AllShown));  // the text screen shown again, unchanged
    EXPECT_EQ(LitPixelsOfCell(frame, 1, 1), GlyphOf('x'));
}

// A run that ends over a chart: the chart moves up by the rows the text screen got, and those
// rows stand below it, as the terminal scrolls its picture and prints the rows under it.
TEST(ScreenFrame, AnEndedChartMakesRoomBelowForTheTextScreensRows) {
    Display display;
    display.text().clear();
    display.selectGraphicsMode();
    display.graphics().point({3, 16});    // character row 3 of the chart
    display.graphics().point({600, 199});  // its last pixel row
    display.text().lineEnd();
    display.text().selectColour(7);
    display.text().write("File not found at address 0401:0001");
    display.text().lineEnd();
    display.text().lineEnd();
    ScreenFrame frame;
    frame.update(display, AllShown);
    EXPECT_EQ(PixelAt(frame, 3, 16), Colour(15));
    frame.endRun();
    ASSERT_TRUE(frame.update(display, AllShown));
    // One text row (row 2 alone holds text): the chart one row, 8 pixels, higher.
    EXPECT_EQ(PixelAt(frame, 3, 8), Colour(15));
    EXPECT_EQ(PixelAt(frame, 3, 16), Colour(0));
    EXPECT_EQ(PixelAt(frame, 600, 191), Colour(15));
    EXPECT_EQ(LitPixelsOfCell(frame, 25, 1), GlyphOf('F'));
    EXPECT_EQ(LitPixelsOfCell(frame, 25, 35), GlyphOf('1'));
    EXPECT_EQ(PixelAt(frame, 600, 199), Colour(0));  // below the chart now: the text row, blank there
    EXPECT_FALSE(frame.update(display, NoneShown));  // no cursor, no blinking after the end
}

// The PC's clock: 60 frames a second, the cursor turning every 8, blinking characters every 16.
TEST(BlinkClock, PhasesTurnEveryEightAndSixteenFrames) {
    struct Case {
        double milliseconds;
        BlinkState state;
        double toNext;
    } cases[] = {
        {0.0, {true, true}, 400.0 / 3.0},
        {100.0, {true, true}, 100.0 / 3.0},
        {140.0, {false, true}, 400.0 / 3.0 * 2 - 140.0},
        {270.0, {true, false}, 400.0 - 270.0},
        {410.0, {false, false}, 400.0 / 3.0 * 4 - 410.0},
        {1066.7, {true, true}, 1200.0 - 1066.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(BlinkState::At(c.milliseconds), c.state);
        EXPECT_NEAR(MillisecondsToNextBlink(c.milliseconds), c.toNext, 1e-6);
    }
}

}  // namespace
}  // namespace zenovar

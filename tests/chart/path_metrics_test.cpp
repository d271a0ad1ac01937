#include "chart/path_metrics.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/chart/pixels.hpp"

namespace zenovar {
namespace {

using testing::SetPixels;

// A path run on the screen from (300, 100): the bounding box of the pixels it sets, relative
// to the start, and where it leaves the pen.
PathExtent Drawn(std::string_view path) {
    GraphicsScreen screen;
    screen.setPen({300, 100});
    const PenPathResult result = RunPenPath(screen, path);
    PathExtent extent;
    extent.complete = result.status == PenPathStatus::Completed;
    for (const auto& [x, y] : SetPixels(screen)) extent.include(x - 300, y - 100);
    extent.endX = screen.pen().x - 300;
    extent.endY = screen.pen().y - 100;
    return extent;
}

void ExpectSameExtent(const PathExtent& measured, const PathExtent& drawn) {
    EXPECT_EQ(measured.complete, drawn.complete);
    EXPECT_EQ(measured.draws, drawn.draws);
    EXPECT_EQ(measured.left, drawn.left);
    EXPECT_EQ(measured.right, drawn.right);
    EXPECT_EQ(measured.top, drawn.top);
    EXPECT_EQ(measured.bottom, drawn.bottom);
    EXPECT_EQ(measured.endX, drawn.endX);
    EXPECT_EQ(measured.endY, drawn.endY);
}

// The compile-time measure against the pixels the screen sets for the same path: every glyph
// code and every mark class (the single pixel's class aside, which has no path).
TEST(PathMetrics, EveryGlyphAndMarkMeasuresAsItDraws) {
    for (int code = 0; code < GlyphCodes; ++code) {
        SCOPED_TRACE("glyph code " + std::to_string(code));
        ExpectSameExtent(GlyphExtents[static_cast<std::size_t>(code)], Drawn(GlyphTable[static_cast<std::size_t>(code)]));
        EXPECT_EQ(GlyphAdvance(static_cast<char>(code)), Drawn(GlyphTable[static_cast<std::size_t>(code)]).endX);
    }
    for (int markClass = 0; markClass <= LastMarkClass; ++markClass) {
        if (markClass == static_cast<int>(PixelMarkClass)) continue;
        SCOPED_TRACE("mark class " + std::to_string(markClass));
        ExpectSameExtent(MarkExtentOf(markClass), Drawn(MarkTable[static_cast<std::size_t>(markClass)]));
    }
}

// Paths of every kind measured as the screen draws them: blank moves draw nothing, relative
// moves, counts, lower case, a path cut off at a refused command.
TEST(PathMetrics, AnyPathMeasuresAsItDraws) {
    for (const std::string_view path : {"", "BM+3,-4BR7", "R5D2", "BM-2,+1;U3 L4", "bm+1,1e2g2", "R2X9", "D12345",
                                        "BM--3,+-2F3", "R3BU2L3"}) {
        SCOPED_TRACE(std::string(path));
        ExpectSameExtent(MeasurePenPath(path), Drawn(path));
    }
    EXPECT_FALSE(MeasurePenPath("BM+1,0BR7").draws);
    EXPECT_FALSE(MeasurePenPath("R2X9").complete);
}

// The font as its design states it: advance 7, except 8 for the blank and the minus sign, 5 for
// the full stop and the I, 6 for the L, and none for a code without a glyph; strokes from 6
// above the baseline down to it, only the Q's tail one pixel below it and one past its advance.
TEST(PathMetrics, TheFontsAdvancesAndHeight) {
    const std::string characters = " -.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const bool drawn = characters.find(c) != std::string::npos;
        const int advance = !drawn ? 0 : (c == ' ' || c == '-') ? 8 : (c == '.' || c == 'I') ? 5 : c == 'L' ? 6 : 7;
        EXPECT_EQ(GlyphAdvance(c), advance) << "code " << code;
    }
    EXPECT_EQ(FontExtent.top, -6);
    EXPECT_EQ(FontExtent.bottom, 1);
    EXPECT_EQ(GlyphExtents['Q'].right - GlyphExtents['Q'].endX, 1);
}

// The single pixel's class sets the object's pixel alone; the empty classes and those outside
// 0 to 20 draw nothing.
TEST(PathMetrics, TheSinglePixelAndTheEmptyClasses) {
    const PathExtent pixel = MarkExtentOf(static_cast<int>(PixelMarkClass));
    EXPECT_TRUE(pixel.draws);
    EXPECT_EQ(pixel.left, 0);
    EXPECT_EQ(pixel.right, 0);
    EXPECT_EQ(pixel.top, 0);
    EXPECT_EQ(pixel.bottom, 0);
    for (const int markClass : {0, 13, 21, -1, 1000}) EXPECT_FALSE(MarkExtentOf(markClass).draws) << markClass;
}

}  // namespace
}  // namespace zenovar

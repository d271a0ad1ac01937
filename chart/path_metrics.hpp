#pragma once
// How far the chart's constant paths reach: each glyph's advance, each mark's extent and the
// font's height, measured from the paths themselves at compile time, so that whatever shows
// the chart's texts and marks in some other form follows the paths when they change.
#include <array>
#include <cstddef>
#include <string_view>

#include "chart/glyph_table.hpp"
#include "chart/mark_table.hpp"
#include "chart/pen_path.hpp"

namespace zenovar {

// The pixels a path's strokes set, relative to where it starts (a stroke sets the pixels
// between its ends, so its ends bound it), and where the path leaves the pen.
struct PathExtent {
    bool draws = false;  // whether any stroke is drawn; the bounds are 0 when none is
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int endX = 0;
    int endY = 0;
    bool complete = true;  // the whole path was read

    constexpr void include(int x, int y) {
        if (!draws) {
            left = right = x;
            top = bottom = y;
            draws = true;
            return;
        }
        left = x < left ? x : left;
        right = x > right ? x : right;
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
    }
    constexpr void include(const PathExtent& other) {
        if (!other.draws) return;
        include(other.left, other.top);
        include(other.right, other.bottom);
    }
};

// Measured from (0, 0): relative to the start for a path that moves only relatively, as every
// glyph and mark does.
constexpr PathExtent MeasurePenPath(std::string_view path) {
    PathExtent extent;
    const PenPathResult result = WalkPenPath(path, PenPosition{0, 0}, [&extent](PenPosition from, PenPosition to, bool drawn) {
        if (drawn) {
            extent.include(from.x, from.y);
            extent.include(to.x, to.y);
        }
        extent.endX = to.x;
        extent.endY = to.y;
    });
    extent.complete = result.status == PenPathStatus::Completed;
    return extent;
}

namespace detail {

constexpr std::array<PathExtent, GlyphCodes> MeasureGlyphs() {
    std::array<PathExtent, GlyphCodes> extents{};
    // The codes without a glyph are not copied out of the table: GCC 12 refuses, at compile
    // time, a copy of a value-initialized string_view of a constant array.
    for (std::size_t code = 0; code < extents.size(); ++code)
        if (!GlyphTable[code].empty()) extents[code] = MeasurePenPath(GlyphTable[code]);
    return extents;
}

constexpr std::array<PathExtent, LastMarkClass + 1> MeasureMarks() {
    std::array<PathExtent, LastMarkClass + 1> extents{};
    for (std::size_t markClass = 0; markClass < extents.size(); ++markClass) extents[markClass] = MeasurePenPath(MarkTable[markClass]);
    // The single pixel's class has no path: it sets the object's pixel alone.
    extents[static_cast<std::size_t>(PixelMarkClass)].include(0, 0);
    return extents;
}

constexpr PathExtent MeasureFont(const std::array<PathExtent, GlyphCodes>& glyphs) {
    PathExtent font;
    for (const PathExtent& glyph : glyphs) font.include(glyph);
    return font;
}

}  // namespace detail

// Each glyph's extent from the left end of its baseline and its advance (endX).
inline constexpr std::array<PathExtent, GlyphCodes> GlyphExtents = detail::MeasureGlyphs();
// Each mark class's extent from the object's pixel.
inline constexpr std::array<PathExtent, LastMarkClass + 1> MarkExtents = detail::MeasureMarks();
// What all glyphs together reach from their baseline's left end.
inline constexpr PathExtent FontExtent = detail::MeasureFont(GlyphExtents);

// How far a character moves the pen along its baseline; 0 for one the font does not draw.
constexpr int GlyphAdvance(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < GlyphCodes ? GlyphExtents[code].endX : 0;
}

// The extent of a mark class's drawing around the object's pixel; draws is false for a class
// that draws nothing or lies outside 0 to 20.
constexpr PathExtent MarkExtentOf(int markClass) {
    return markClass >= 0 && markClass <= LastMarkClass ? MarkExtents[static_cast<std::size_t>(markClass)] : PathExtent{};
}

namespace detail {
constexpr bool AllComplete() {
    for (const PathExtent& glyph : GlyphExtents)
        if (!glyph.complete || glyph.endY != 0) return false;
    for (std::size_t markClass = 0; markClass < MarkExtents.size(); ++markClass)
        if (!MarkExtents[markClass].complete) return false;
    return true;
}
}  // namespace detail
// Every constant path reads to its end, and every glyph ends on its baseline.
static_assert(detail::AllComplete());

}  // namespace zenovar

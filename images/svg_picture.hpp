#pragma once
// The chart as an SVG picture drawn from its own strokes, not from its pixels: every line a
// line, every single pixel a square one pixel wide, in the screen's 640 x 200 coordinates, so
// that it stays sharp at any size.
#include <string>

#include "images/bitmap_encodings.hpp"
#include "platform/graphics_screen.hpp"

namespace zenovar {

enum class SvgShape {
    Screen,  // 640 x 200, the screen's own pixels square
    Aspect,  // 640 x 480 with the drawing stretched to fill it: the original's 4:3 look
};

// The SVG document of the strokes the screen recorded since it was last cleared (it must
// record them: GraphicsScreen::recordStrokes), each pixel's centre at its coordinates plus a
// half, the strokes one pixel wide (sloping ones a fifth wider) with square ends, so that drawn
// at 640 x 200 they cover at least half of every pixel the screen set and half of none more
// than a pixel from one. Reads the screen's strokes.
std::string SvgPicture(const GraphicsScreen& screen, SvgShape shape, PictureColours colours);

}  // namespace zenovar

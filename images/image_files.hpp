#pragma once
// The graphics screen written as image files: the chart as a picture outside the terminal.
#include <string>

#include "platform/graphics_screen.hpp"

namespace zenovar {

enum class ImageFormat {
    Pbm,        // binary netpbm (P4), 640 x 200, 1 = a set pixel
    Png,        // one-bit greyscale, 640 x 200, set pixels white on black
    PngAspect,  // the same, 640 x 480: output row r shows screen row floor(r * 200 / 480)
};

// Writes the screen to `path` whole or not at all: into a new file beside it, renamed over
// the path once complete. An existing path must be a regular file (or a link to one, which is
// kept). Returns an empty text on success, else what went wrong (without
// the path).
std::string WriteImageFile(const GraphicsScreen& screen, const std::string& path, ImageFormat format);

}  // namespace zenovar

#pragma once
// The graphics screen as the bytes of image files: the chart as a picture outside the terminal.
#include <string>

#include "images/bitmap_encodings.hpp"
#include "platform/graphics_screen.hpp"

namespace zenovar {

enum class ImageFormat {
    Pbm,        // binary netpbm (P4), 640 x 200, 1 = a set pixel
    Png,        // one-bit greyscale, 640 x 200, set pixels white on black
    PngAspect,  // the same, 640 x 480: output row r shows screen row floor(r * 200 / 480)
};

// The file's bytes of the screen in that format and colours, to be written whole (WriteReplacingFile,
// platform/replaced_files.hpp) or to standard output. Throws std::runtime_error when the
// encoder fails.
// The PBM's 1 is black already, so it shows the chart black on white in either colours.
std::string ImageBytes(const GraphicsScreen& screen, ImageFormat format, PictureColours colours);

}  // namespace zenovar

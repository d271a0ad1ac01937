#pragma once
// The chart as a picture for terminals that show images: the 640 x 200 bitmap stretched to the
// device pixels it will occupy, and its encodings for the three image protocols. Pure: bytes
// in, bytes out, so every encoding can be decoded again in a test.
// The encoders are our own (the PNG through the one libpng encoder of images/), not libchafa's:
// for a two-colour picture each is a few lines and exact by construction. libchafa (1.12) sends kitty and iTerm2 images as uncompressed RGBA,
// some 8 MB for a chart filling a large window, with the alpha of every 128th column lowered;
// its sixel palette can turn the chart's white into a near-white grey, and its sixels of a
// large window take most of the time a chart may take to appear.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "images/bitmap_encodings.hpp"
#include "platform/graphics_screen.hpp"
#include "terminal/chart_ink.hpp"

namespace zenovar {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The device pixels the chart takes in a window of columns x rows cells of the given pixel
// size: the largest picture of the original's 4:3 look that leaves the bottom row free (so
// neither the picture nor the cursor below it ever scrolls the terminal), its height a whole
// number of six-pixel sixel bands, within the terminal's largest picture when one is known
// (0: no limit) and never more than MaxPictureSide on a side, whatever the terminal answered.
// Empty when the cell size is unknown.
inline constexpr int MaxPictureSide = 8192;
PictureSize ChartPictureSize(int columns, int rows, int cellWidth, int cellHeight, int maxWidth = 0,
                             int maxHeight = 0);

// The device pixels as bits (a picture of the largest size is 6 MB, not 48), 1 for a set
// chart pixel. A device pixel shows the chart pixel it falls on, without smoothing; only when
// the picture is narrower or lower than the chart does a device pixel stand for several chart
// pixels, and it is set when any of them is, so no stroke is lost.
PackedPicture ScaleChart(const GraphicsScreen& chart, PictureSize size);

// The two encodings of the scaled chart. Both throw std::invalid_argument for an empty or
// incomplete picture, and ChartPng std::runtime_error when libpng fails.
// A PNG of the scaled chart, one bit a pixel, compressed for speed: greyscale with set pixels
// white, or in red ink black and red.
std::string ChartPng(const PackedPicture& picture, ChartInk ink = ChartInk::White);

// Sixel data of the scaled chart in two colours, black and white (or red), every pixel painted.
std::string EncodeSixels(const PackedPicture& picture, ChartInk ink = ChartInk::White);

std::string Base64(std::string_view bytes);

// The kitty graphics commands that show a PNG at the cursor at its own pixel size, without
// moving the cursor and without any answer from the terminal; and those that delete it.
std::string KittyShowImage(std::string_view png, int imageId);
std::string KittyDeleteImage(int imageId);

// The iTerm2 inline image of a PNG at exactly the given pixel size.
std::string ITerm2ShowImage(std::string_view png, PictureSize size);

}  // namespace zenovar

#pragma once
// The 640 x 200 bitmap as picture bytes: the one bit packer, the one row mapping of a stretched
// picture (the 640 x 480 file of the original's 4:3 look and the terminals' pictures alike),
// the PBM writer and the PNG encoder (libpng), each written once for every front end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_screen.hpp"

namespace zenovar {

// A one-bit picture: eight pixels to a byte, the leftmost in the highest bit, 1 for a set
// pixel; the row layout of a P4 file and of a one-bit PNG whose 1 is white.
struct PackedPicture {
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
    std::vector<unsigned char> bytes;  // height rows of rowBytes

    const unsigned char* row(int y) const { return &bytes[static_cast<std::size_t>(y) * rowBytes]; }
};

// Which way round a picture shows the chart: set pixels light on black as the screen showed
// them, or black on white, for printing.
enum class PictureColours { Screen, Paper };

// Every pixel of the picture exchanged, set for clear: a one-bit PNG whose 1 is white then
// shows the chart black on white. Writes the picture's bytes.
void ExchangeColours(PackedPicture& picture);

// Packs a row of `width` pixels of a byte each (non-zero: set) into (width + 7) / 8 bytes.
void PackRow(const std::uint8_t* pixels, int width, unsigned char* out);

// The screen's pixels, its rows stretched to `height` (200, the screen as it is, or more), each
// picture row showing the screen row SourceSpanOf gives.
PackedPicture PackScreen(const GraphicsScreen& screen, int height = GraphicsHeight);

// The source rows (or columns) [first, last) that row d of a picture `count` rows high shows of
// a source `size` rows high: the one it falls on, floor(d * size / count), and when the picture
// is smaller than the source, every row it covers.
struct SourceSpan {
    int first;
    int last;
};
constexpr SourceSpan SourceSpanOf(int d, int count, int size) {
    const int first = static_cast<int>(static_cast<long long>(d) * size / count);
    const int end = static_cast<int>(static_cast<long long>(d + 1) * size / count);
    return {first, end > first + 1 ? end : first + 1};
}

// The height of the picture of the original's 4:3 look, 640 pixels wide.
inline constexpr int AspectImageHeight = GraphicsWidth * DisplayShapeHeight / DisplayShapeWidth;

// A binary netpbm (P4) file of the picture.
std::string EncodePbm(const PackedPicture& picture);

// How hard the PNG encoder compresses: files as small as libpng makes them by default; the
// terminals' pictures, made for every chart shown, as fast as it can.
enum class PngCompression { Default, Fastest };

// What colour a PNG's set pixels are: white, or full red (for eyes kept used to the dark), on
// black either way.
enum class PngInk { White, Red };

// A one-bit PNG of the picture, every row unfiltered: greyscale with set pixels white, or with
// red ink a palette of black and red. Throws std::runtime_error with libpng's message when
// libpng fails.
std::string EncodePng(const PackedPicture& picture, PngCompression compression, PngInk ink = PngInk::White);

}  // namespace zenovar

#include "images/bitmap_encodings.hpp"

#ifndef ZENOVAR_WITHOUT_PNG
#include <png.h>
#endif

#include <cstdio>
#include <new>
#include <stdexcept>

namespace zenovar {

#ifndef ZENOVAR_WITHOUT_PNG
namespace {

struct PngOutput {
    std::string bytes;
    char failure[200] = "";
};

// libpng requires that an error handler never returns. The message is copied first, cut to 199
// characters if longer, and the jump then lands at the setjmp in WritePng.
void PngError(png_structp png, png_const_charp message) {
    auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
    std::snprintf(output->failure, sizeof output->failure, "%s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    // No exception may pass through libpng: a full memory is its error, reported as one.
    try {
        output->bytes.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void PngFlush(png_structp) {}

// libpng reports errors by a long jump back into this function, so nothing with a destructor
// lives in it; the caller owns the output and reads its failure.
bool WritePng(const PackedPicture& picture, PngCompression compression, PngInk ink, PngOutput& output) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, PngWrite, PngFlush);
    // Red ink keeps the one bit a pixel: a palette of two, black and full red, where grey has none.
    const bool red = ink == PngInk::Red;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 1,
                 red ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{0, 0, 0}, {255, 0, 0}};
    if (red) png_set_PLTE(png, info, palette, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    if (compression == PngCompression::Fastest) png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) png_write_row(png, picture.row(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace
#endif

// The first pixel is shifted furthest up: pixels 1,0,1,1,0,0,0,0 become binary 10110000, 0xB0.
void PackRow(const std::uint8_t* pixels, int width, unsigned char* out) {
    int x = 0;
    for (; x + 8 <= width; x += 8, pixels += 8) {
        unsigned byte = 0;
        for (int bit = 0; bit < 8; ++bit) byte = byte << 1 | (pixels[bit] != 0 ? 1u : 0u);
        *out++ = static_cast<unsigned char>(byte);
    }
    // With width 10, the second byte holds two pixels in its top bits and six zeros. The bound is
    // tested before the pixel is read, so nothing beyond the row is touched.
    if (x < width) {
        unsigned byte = 0;
        for (int bit = 0; bit < 8; ++bit) byte = byte << 1 | (x + bit < width && pixels[bit] != 0 ? 1u : 0u);
        *out = static_cast<unsigned char>(byte);
    }
}

PackedPicture PackScreen(const GraphicsScreen& screen, int height) {
    PackedPicture picture{GraphicsWidth, height, GraphicsWidth / 8, {}};
    picture.bytes.resize(picture.rowBytes * static_cast<std::size_t>(height));
    // At height 480, picture rows 0 to 2 show screen row 0, rows 3 and 4 show row 1, and row 479
    // shows row 199.
    for (int y = 0; y < height; ++y)
        PackRow(screen.rowData(SourceSpanOf(y, height, GraphicsHeight).first), GraphicsWidth,
                &picture.bytes[static_cast<std::size_t>(y) * picture.rowBytes]);
    return picture;
}

void ExchangeColours(PackedPicture& picture) {
    // Rows are whole bytes here (640 pixels); the bits past a row's width stay clear.
    const int spare = static_cast<int>(picture.rowBytes * 8) - picture.width;
    const auto lastMask = static_cast<unsigned char>(0xffu << spare);
    for (int y = 0; y < picture.height; ++y) {
        unsigned char* row = &picture.bytes[static_cast<std::size_t>(y) * picture.rowBytes];
        for (std::size_t i = 0; i < picture.rowBytes; ++i) row[i] = static_cast<unsigned char>(~row[i]);
        if (picture.rowBytes > 0) row[picture.rowBytes - 1] &= lastMask;
    }
}

std::string EncodePbm(const PackedPicture& picture) {
    std::string out = "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    out.append(reinterpret_cast<const char*>(picture.bytes.data()), picture.bytes.size());
    return out;
}

#ifdef ZENOVAR_WITHOUT_PNG
std::string EncodePng(const PackedPicture&, PngCompression, PngInk) {
    throw std::runtime_error("PNG pictures are not part of this build");
}
#else
std::string EncodePng(const PackedPicture& picture, PngCompression compression, PngInk ink) {
    PngOutput output;
    if (!WritePng(picture, compression, ink, output))
        throw std::runtime_error(output.failure[0] != '\0' ? output.failure : "the PNG encoder failed");
    return std::move(output.bytes);
}
#endif

}  // namespace zenovar

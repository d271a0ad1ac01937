// The bitmap's encodings: bits packed as a P4 file and a one-bit PNG lay them out, the rows and
// columns a stretched picture shows, and PNG pictures read back with libpng's own reader.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "images/bitmap_encodings.hpp"

namespace zenovar {
namespace {

TEST(PackRow, LeftmostPixelInTheHighestBitAndALastPartByteFilledWithZeros) {
    // 1000 0001 | 110(0 0000): any non-zero byte is a set pixel.
    const std::vector<std::uint8_t> pixels{1, 0, 0, 0, 0, 0, 0, 7, 1, 255, 0};
    unsigned char out[2] = {0xAA, 0xAA};
    PackRow(pixels.data(), static_cast<int>(pixels.size()), out);
    EXPECT_EQ(out[0], 0x81);
    EXPECT_EQ(out[1], 0xC0);
}

TEST(SourceSpanOf, TheRowFallenOnAndEveryRowCoveredWhenSmaller) {
    struct Case {
        int d, count, size;
        SourceSpan expected;
    };
    // floor(d * size / count) and, when count < size, up to floor((d + 1) * size / count).
    const Case cases[] = {
        {0, 480, 200, {0, 1}},      // the 4:3 picture: 0 * 200 / 480
        {2, 480, 200, {0, 1}},      // 400 / 480 = 0.83
        {3, 480, 200, {1, 2}},      // 600 / 480 = 1.25
        {479, 480, 200, {199, 200}},
        {0, 100, 200, {0, 2}},      // half the rows: each shows two
        {1, 3, 200, {66, 133}},     // 200 / 3 = 66.7, 400 / 3 = 133.3
        {5, 640, 640, {5, 6}},      // the same size: itself
    };
    for (const Case& c : cases) {
        const SourceSpan span = SourceSpanOf(c.d, c.count, c.size);
        EXPECT_EQ(span.first, c.expected.first) << c.d << " of " << c.count;
        EXPECT_EQ(span.last, c.expected.last) << c.d << " of " << c.count;
    }
}

// Row-major pixels of a byte each, packed row by row: pictures of any size for the encoders,
// which the program only hands the screen's.
PackedPicture PackPixels(const std::uint8_t* pixels, int width, int height) {
    PackedPicture picture{width, height, (static_cast<std::size_t>(width) + 7) / 8, {}};
    picture.bytes.resize(picture.rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        PackRow(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width,
                &picture.bytes[static_cast<std::size_t>(y) * picture.rowBytes]);
    return picture;
}

TEST(EncodePbm, HeaderThenThePackedRows) {
    const std::vector<std::uint8_t> pixels{1, 0, 1, 0, 0, 0, 0, 0, 0, 1,   // row 0
                                           0, 0, 0, 0, 0, 0, 0, 0, 1, 1};  // row 1
    const std::string pbm = EncodePbm(PackPixels(pixels.data(), 10, 2));
    EXPECT_EQ(pbm, std::string("P4\n10 2\n\xA0\x40\x00\xC0", 12));
}

// Each pixel as libpng reads it back: 0 or 255.
std::vector<unsigned char> ReadPng(const std::string& png, png_image& image) {
    image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_GRAY;
    std::vector<unsigned char> grey(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return {};
    return grey;
}

TEST(EncodePng, BothCompressionsReadBackPixelForPixel) {
    // A picture whose width is no multiple of 8, with a diagonal and a full row.
    const int width = 203, height = 37;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 0);
    for (int y = 0; y < height; ++y) pixels[static_cast<std::size_t>(y * width + (y * 5) % width)] = 1;
    for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(20 * width + x)] = 1;
    const PackedPicture picture = PackPixels(pixels.data(), width, height);
    for (const PngCompression compression : {PngCompression::Default, PngCompression::Fastest}) {
        const std::string png = EncodePng(picture, compression);
        EXPECT_EQ(static_cast<unsigned char>(png[24]), 1) << "bit depth";
        EXPECT_EQ(static_cast<unsigned char>(png[25]), 0) << "greyscale";
        png_image image;
        const std::vector<unsigned char> grey = ReadPng(png, image);
        ASSERT_EQ(grey.size(), pixels.size());
        EXPECT_EQ(image.width, static_cast<png_uint_32>(width));
        for (std::size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(grey[i], pixels[i] ? 255 : 0) << i;
    }
}

TEST(EncodePng, AFailureOfLibpngIsAnException) {
    const PackedPicture none;  // no pixels: libpng refuses an image of width 0
    EXPECT_THROW(EncodePng(none, PngCompression::Fastest), std::runtime_error);
}

}  // namespace
}  // namespace zenovar

// The animated GIF read back with giflib's decoder: what each frame leaves on the canvas, and
// the bytes of one animation made in memory and made straight into a file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <cstring>
#include <string>
#include <vector>

#include "images/bitmap_encodings.hpp"
#include "images/gif_animation.hpp"
#include "platform/graphics_screen.hpp"
#include "tests/support/gif_decoding.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

constexpr int Width = GraphicsWidth;
constexpr int Height = AspectImageHeight;

using testing::DecodedGif;
using testing::GifFrame;

DecodedGif Decode(const std::string& bytes) { return testing::DecodeGif(bytes); }

// The canvas a screen should leave: picture row r is screen row floor(r * 200 / 480), the
// stretch of the 4:3 picture, worked out here from that rule alone.
std::vector<unsigned char> ExpectedCanvas(const GraphicsScreen& screen) {
    std::vector<unsigned char> canvas(static_cast<std::size_t>(Width) * Height);
    for (int r = 0; r < Height; ++r)
        for (int x = 0; x < Width; ++x)
            canvas[static_cast<std::size_t>(r) * Width + x] = screen.pixel(x, r * GraphicsHeight / Height) ? 1 : 0;
    return canvas;
}

GraphicsScreen ScreenWithLine(PenPosition from, PenPosition to) {
    GraphicsScreen screen;
    screen.line(from, to);
    return screen;
}

TEST(GifAnimation, FramesLikeTheLastKeepTheirDelayAndTheCanvas) {
    // A night whose frames are all the same chart: every frame after the first changes
    // nothing, yet each must still be a frame of its own, showing the same picture.
    const GraphicsScreen same = ScreenWithLine({100, 20}, {500, 180});
    GifAnimation animation(7, PictureColours::Screen);
    for (int k = 0; k < 4; ++k) ASSERT_NO_THROW(animation.add(same)) << "frame " << k;
    const DecodedGif gif = Decode(animation.finish());
    ASSERT_EQ(gif.problem, "");
    ASSERT_EQ(gif.frames.size(), 4u);
    const std::vector<unsigned char> expected = ExpectedCanvas(same);
    for (std::size_t k = 0; k < gif.frames.size(); ++k) {
        EXPECT_EQ(gif.frames[k].delay, 7) << "frame " << k;
        EXPECT_TRUE(gif.frames[k].canvas == expected) << "frame " << k;
    }
    EXPECT_EQ(gif.frames[0].width * gif.frames[0].height, Width * Height) << "the first frame is the whole canvas";
    for (std::size_t k = 1; k < gif.frames.size(); ++k)
        EXPECT_EQ(gif.frames[k].width * gif.frames[k].height, 1) << "frame " << k << " changes nothing";
}

TEST(GifAnimation, ALaterFrameHoldsTheChangedRectangle) {
    const GraphicsScreen first = ScreenWithLine({10, 10}, {20, 10});
    GraphicsScreen second = first;
    second.point({300, 50});  // screen row 50 is picture rows 120 to 122 (r * 200 / 480 == 50)
    second.point({310, 60});  // screen row 60 is picture rows 144 to 146
    GifAnimation animation(10, PictureColours::Screen);
    animation.add(first);
    animation.add(second);
    const DecodedGif gif = Decode(animation.finish());
    ASSERT_EQ(gif.problem, "");
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.width, Width);
    EXPECT_EQ(gif.height, Height);
    const GifFrame& changed = gif.frames[1];
    EXPECT_EQ(changed.left, 300);
    EXPECT_EQ(changed.width, 11);
    EXPECT_EQ(changed.top, 120);
    EXPECT_EQ(changed.height, 147 - 120);
    EXPECT_TRUE(gif.frames[0].canvas == ExpectedCanvas(first));
    EXPECT_TRUE(changed.canvas == ExpectedCanvas(second));
}

std::string ReadAll(const std::string& file) {
    std::string bytes;
    if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
        std::fclose(in);
    }
    return bytes;
}

// Written into a file as it is made: the header is there before any frame, each frame's bytes
// as soon as it is added, and in the end the very bytes the animation made in memory has.
TEST(GifAnimation, WrittenAsItIsMadeIntoAFile) {
    testing::TempFolder folder;
    const std::string name = (folder.path() / "night.gif").string();
    const GraphicsScreen frames[] = {ScreenWithLine({0, 0}, {639, 199}), ScreenWithLine({0, 199}, {639, 0}),
                                     ScreenWithLine({0, 199}, {639, 0}), ScreenWithLine({320, 0}, {320, 199})};
    GifAnimation kept(25, PictureColours::Screen);
    for (const GraphicsScreen& frame : frames) kept.add(frame);
    const std::string expected = kept.finish();

    std::FILE* out = std::fopen(name.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    GifAnimation written(25, PictureColours::Screen, out);
    ASSERT_EQ(std::fflush(out), 0);
    const std::string header = ReadAll(name);
    EXPECT_EQ(header.substr(0, 6), "GIF89a");
    EXPECT_EQ(expected.compare(0, header.size(), header), 0) << "the header, and the loop extension";
    std::size_t before = header.size();
    for (const GraphicsScreen& frame : frames) {
        written.add(frame);
        ASSERT_EQ(std::fflush(out), 0);
        const std::size_t now = ReadAll(name).size();
        EXPECT_GT(now, before) << "each frame in the file once added";
        before = now;
    }
    EXPECT_EQ(written.finish(), "");
    ASSERT_EQ(std::fclose(out), 0);
    EXPECT_TRUE(ReadAll(name) == expected) << "the same bytes as made in memory";
    EXPECT_EQ(Decode(ReadAll(name)).frames.size(), std::size(frames));
}

// A stream that takes no bytes (here one open for reading only, unbuffered so the first write
// meets it) ends the animation with the system's words for it.
TEST(GifAnimation, AFailedWriteIsToldInTheSystemsWords) {
    testing::TempFolder folder;
    const std::string name = folder.write("read_only.gif", "");
    std::FILE* in = std::fopen(name.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::setvbuf(in, nullptr, _IONBF, 0);
    try {
        GifAnimation animation(10, PictureColours::Screen, in);
        animation.add(GraphicsScreen());
        animation.finish();
        ADD_FAILURE() << "a write into a stream open for reading succeeded";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), std::strerror(EBADF));
    }
    std::fclose(in);
}

}  // namespace
}  // namespace zenovar

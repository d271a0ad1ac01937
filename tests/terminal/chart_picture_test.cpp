#include "terminal/chart_picture.hpp"

#include <gtest/gtest.h>

#include <random>

#include "chart/chart_layout.hpp"
#include "terminal/chart_presenter.hpp"
#include "tests/terminal/picture_decoders.hpp"

namespace zenovar {
namespace {

using testing::DecodedPicture;

// A chart-like bitmap: the frame's long lines, diagonals, single pixels in every corner and
// a scatter of points, so that every row and column of a scaled picture has something to
// get wrong.
GraphicsScreen DrawnChart(unsigned seed) {
    GraphicsScreen screen;
    screen.line({DomeLeft, DomeTop}, {DomeRight, DomeTop});
    screen.line({0, HorizonRow}, {DomeRight, HorizonRow});
    screen.line({DomeLeft, DomeTop}, {DomeLeft, HorizonRow});
    screen.line({DomeRight, DomeTop}, {DomeRight, TickBottom});
    screen.line({237, 2}, {296, 0});
    screen.line({100, 100}, {150, 50});
    for (const PenPosition corner : {PenPosition{0, 0}, PenPosition{639, 0}, PenPosition{0, 199}, PenPosition{639, 199}})
        screen.point(corner);
    std::mt19937 random(seed);
    for (int i = 0; i < 3000; ++i)
        screen.point({static_cast<std::int16_t>(random() % 640), static_cast<std::int16_t>(random() % 200)});
    return screen;
}

// The picture a W x H device area shows when each device pixel takes the chart pixel it falls
// on: (x * 640 / W, y * 200 / H), the plain nearest-neighbour stretch.
int ExpectedPixel(const GraphicsScreen& chart, PictureSize size, int x, int y) {
    return chart.pixel(x * GraphicsWidth / size.width, y * GraphicsHeight / size.height) ? 1 : 0;
}

// Pixel (x, y) of a scaled picture: its bit, 1 for set.
int BitAt(const PackedPicture& picture, int x, int y) {
    return (picture.row(y)[x >> 3] >> (7 - (x & 7))) & 1;
}

int MismatchesWithChart(const DecodedPicture& picture, const GraphicsScreen& chart, PictureSize size) {
    if (picture.width != size.width || picture.height != size.height) return -1;
    int mismatches = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) mismatches += picture.at(x, y) != ExpectedPixel(chart, size, x, y);
    return mismatches;
}

TEST(ChartPictureSize, TakesTheLargestFourToThreePictureAboveTheBottomRow) {
    struct Case {
        int columns, rows, cellWidth, cellHeight, maxWidth, maxHeight;
        PictureSize expected;
    };
    // Width 4k, height 3k, k the largest even number with 4k <= columns * cellWidth and
    // 3k <= (rows - 1) * cellHeight (and the terminal's limits).
    const Case cases[] = {
        {80, 25, 8, 16, 0, 0, {512, 384}},         // k = min(160, 128)
        {192, 54, 10, 20, 0, 0, {1408, 1056}},     // k = min(480, 353) = 353, made even
        {192, 54, 10, 20, 1000, 1000, {1000, 750}}, // xterm's default limit: k = min(250, 333)
        {80, 60, 10, 20, 0, 0, {800, 600}},        // narrow window: k = min(200, 393)
        {80, 25, 0, 0, 0, 0, {}},                  // cell size unknown: no picture
        {80, 1, 8, 16, 0, 0, {}},                  // no row above the bottom one
        // Absurd answers: never more than 8192 on a side, k = 2048 whatever the window.
        {80, 25, 1000, 1000, 0, 0, {8192, 6144}},          // k = min(20000, 8000)
        {80, 25, 819, 2621, 100000, 100000, {8192, 6144}},  // a 65535 x 65535 window's cells
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChartPictureSize(c.columns, c.rows, c.cellWidth, c.cellHeight, c.maxWidth, c.maxHeight), c.expected)
            << c.columns << " x " << c.rows;
    }
}

TEST(ScaleChart, EachDevicePixelTakesTheChartPixelItFallsOn) {
    const GraphicsScreen chart = DrawnChart(1);
    for (const PictureSize size : {PictureSize{640, 480}, PictureSize{1408, 1056}, PictureSize{1288, 966}, PictureSize{640, 200}}) {
        const PackedPicture pixels = ScaleChart(chart, size);
        int mismatches = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                mismatches += BitAt(pixels, x, y) != ExpectedPixel(chart, size, x, y);
        EXPECT_EQ(mismatches, 0) << size.width << " x " << size.height;
    }
}

TEST(ScaleChart, ASmallerPictureLosesNoStroke) {
    GraphicsScreen chart;
    chart.line({3, 0}, {3, 199});    // a one-pixel column
    chart.line({0, 3}, {639, 3});    // a one-pixel row
    // 320 x 150: device column d stands for chart columns 2d and 2d + 1, so column 1 holds
    // x = 3 as its second; device row d for chart rows [4d / 3, 4(d + 1) / 3) rounded down:
    // row 2 holds rows 2 and 3.
    const PictureSize size{320, 150};
    const PackedPicture pixels = ScaleChart(chart, size);
    for (int y = 0; y < size.height; ++y) EXPECT_EQ(BitAt(pixels, 1, y), 1) << y;
    for (int x = 0; x < size.width; ++x) EXPECT_EQ(BitAt(pixels, x, 2), 1) << x;
    EXPECT_EQ(BitAt(pixels, 2, 10), 0);
    EXPECT_EQ(BitAt(pixels, 5, 3), 0);
}

// The same at half width with the stroke on the first column of a pair: device column 1
// stands for chart columns 2 and 3, and x = 2 alone must light it.
TEST(ScaleChart, ASmallerPictureKeepsAStrokeOnTheFirstColumnOfAPair) {
    GraphicsScreen chart;
    chart.line({2, 0}, {2, 199});
    const PictureSize size{320, 150};
    const PackedPicture pixels = ScaleChart(chart, size);
    for (int y = 0; y < size.height; ++y) EXPECT_EQ(BitAt(pixels, 1, y), 1) << y;
}

TEST(ChartPng, DecodesBackToTheScaledChart) {
    const GraphicsScreen chart = DrawnChart(2);
    for (const PictureSize size : {PictureSize{640, 480}, PictureSize{1288, 966}, PictureSize{1003, 600}}) {
        const std::string png = ChartPng(ScaleChart(chart, size));
        EXPECT_EQ(MismatchesWithChart(testing::DecodePng(png), chart, size), 0) << size.width;
    }
}

TEST(KittyShowImage, TheTransmittedPayloadIsThePictureAndAsksForNoAnswer) {
    const GraphicsScreen chart = DrawnChart(3);
    const PictureSize size{1408, 1056};
    const std::string bytes = KittyShowImage(ChartPng(ScaleChart(chart, size)), 7);
    const std::vector<testing::KittyCommand> commands = testing::KittyCommands(bytes);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().keys.at("a"), "T");
    EXPECT_EQ(commands.front().keys.at("i"), "7");
    EXPECT_EQ(commands.front().keys.at("C"), "1");  // the cursor stays: nothing scrolls
    for (const auto& command : commands) EXPECT_LE(command.payload.size(), 4096u);
    const std::vector<DecodedPicture> images = testing::KittyImages(bytes);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(MismatchesWithChart(images[0], chart, size), 0);

    int deletes = 0;
    EXPECT_TRUE(testing::KittyImages(KittyDeleteImage(7), &deletes).empty());
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(testing::KittyCommands(KittyDeleteImage(7)).front().keys.at("i"), "7");
}

TEST(ITerm2ShowImage, CarriesThePictureAtItsPixelSize) {
    const GraphicsScreen chart = DrawnChart(4);
    const PictureSize size{800, 600};
    const std::string png = ChartPng(ScaleChart(chart, size));
    const std::string bytes = ITerm2ShowImage(png, size);
    const std::string head = "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
                             ";width=800px;height=600px;preserveAspectRatio=0:";
    ASSERT_EQ(bytes.substr(0, head.size()), head);
    ASSERT_EQ(bytes.back(), '\a');
    const std::string payload = bytes.substr(head.size(), bytes.size() - head.size() - 1);
    EXPECT_EQ(MismatchesWithChart(testing::DecodePng(testing::DecodeBase64(payload)), chart, size), 0);
}

TEST(EncodeSixels, DecodesBackToTheScaledChartEveryPixelPainted) {
    for (const unsigned seed : {5u, 6u}) {
        const GraphicsScreen chart = DrawnChart(seed);
        for (const PictureSize size : {PictureSize{640, 480}, PictureSize{1408, 1056}, PictureSize{1000, 750}, PictureSize{701, 485}}) {
            const std::string sixels = EncodeSixels(ScaleChart(chart, size));
            // Unpainted (-1) or grey (-2) pixels count as mismatches too.
            EXPECT_EQ(MismatchesWithChart(testing::DecodeSixels(sixels), chart, size), 0) << size.width << " seed " << seed;
        }
    }
}

TEST(EncodeSixels, AnEmptyAndAFullChartStayBlackAndWhite) {
    GraphicsScreen empty;
    GraphicsScreen full;
    for (int y = 0; y < GraphicsHeight; ++y) full.line({0, static_cast<std::int16_t>(y)}, {639, static_cast<std::int16_t>(y)});
    const PictureSize size{640, 480};
    EXPECT_EQ(MismatchesWithChart(testing::DecodeSixels(EncodeSixels(ScaleChart(empty, size))), empty, size), 0);
    EXPECT_EQ(MismatchesWithChart(testing::DecodeSixels(EncodeSixels(ScaleChart(full, size))), full, size), 0);
}

// Red ink for eyes used to the dark: a set pixel at least half-bright red, nothing else in it,
// every other pixel black. The pixels that break the rule; -1 for a picture of another size.
int NotRedOnBlack(const DecodedPicture& picture, const GraphicsScreen& chart, PictureSize size) {
    if (picture.width != size.width || picture.height != size.height) return -1;
    int faults = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const std::uint32_t rgb = picture.rgb[static_cast<std::size_t>(y * size.width + x)];
            const bool red = (rgb & 0x00FFFFu) == 0 && (rgb >> 16) >= 128;
            const bool painted = picture.at(x, y) != -1;
            faults += !painted || (ExpectedPixel(chart, size, x, y) == 1 ? !red : rgb != 0);
        }
    return faults;
}

TEST(RedInk, ThePngAndTheSixelsAreRedOnBlackPixelForPixel) {
    const GraphicsScreen chart = DrawnChart(8);
    for (const PictureSize size : {PictureSize{640, 480}, PictureSize{1003, 600}}) {
        const PackedPicture scaled = ScaleChart(chart, size);
        EXPECT_EQ(NotRedOnBlack(testing::DecodePng(ChartPng(scaled, ChartInk::Red)), chart, size), 0) << size.width;
        EXPECT_EQ(NotRedOnBlack(testing::DecodeSixels(EncodeSixels(scaled, ChartInk::Red)), chart, size), 0)
            << size.width;
        // White ink stays what it was: the same pixels white.
        EXPECT_EQ(MismatchesWithChart(testing::DecodePng(ChartPng(scaled)), chart, size), 0);
        EXPECT_EQ(MismatchesWithChart(testing::DecodeSixels(EncodeSixels(scaled)), chart, size), 0);
    }
}

struct PresenterCase {
    const char* what;
    ChartProtocol protocol;
};

// What each picture presenter sends in red ink: 80 x 25 cells of 10 x 20 pixels give a picture
// of 4k x 3k with k = min(800 / 4, 24 * 20 / 3) = 160, 640 x 480.
TEST(RedInk, EveryPicturePresenterShowsTheChartRedOnBlack) {
    const GraphicsScreen chart = DrawnChart(9);
    const PictureSize size{640, 480};
    ChartWindow window{80, 25, 10, 20};
    window.ink = ChartInk::Red;
    const PresenterCase cases[] = {{"kitty", ChartProtocol::Kitty},
                                   {"sixels", ChartProtocol::Sixels},
                                   {"iTerm2", ChartProtocol::ITerm2}};
    for (const PresenterCase& c : cases) {
        const std::string bytes = MakeChartPresenter(c.protocol)->show(chart, window);
        DecodedPicture picture;
        if (c.protocol == ChartProtocol::Kitty) {
            const std::vector<DecodedPicture> images = testing::KittyImages(bytes.substr(bytes.find("\x1b_G")));
            ASSERT_EQ(images.size(), 1u) << c.what;
            picture = images[0];
        } else if (c.protocol == ChartProtocol::Sixels) {
            picture = testing::DecodeSixels(bytes);
        } else {
            const std::size_t colon = bytes.find(':', bytes.find("\x1b]1337;File="));
            ASSERT_NE(colon, std::string::npos) << c.what;
            picture = testing::DecodePng(testing::DecodeBase64(bytes.substr(colon + 1, bytes.find('\a', colon) - colon - 1)));
        }
        EXPECT_EQ(NotRedOnBlack(picture, chart, size), 0) << c.what;
    }
}

TEST(Base64, EncodesTheStandardAlphabetWithPadding) {
    // RFC 4648's test vectors.
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("f"), "Zg==");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("foo"), "Zm9v");
    EXPECT_EQ(Base64("foob"), "Zm9vYg==");
    EXPECT_EQ(Base64("fooba"), "Zm9vYmE=");
    EXPECT_EQ(Base64("foobar"), "Zm9vYmFy");
}

}  // namespace
}  // namespace zenovar

#include "chart/object_marks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "chart/dome_projection.hpp"
#include "tests/chart/pixels.hpp"

namespace zenovar {
namespace {

using testing::Difference;
using testing::Pixels;
using testing::Row;
using testing::Column;
using testing::SetPixels;
using testing::Union;

struct ProjectionCase {
    const char* horizon;
    float altitude, azimuth;
    int x, y;
};

// The dome's worked examples. Centre azimuths: (90 x (589 - 2 inset) / 180 + 6) is
// 300.5 - inset, rounded down 300 - inset, plus the inset: 300 at every height.
TEST(ProjectToDome, MapsAltitudeAndAzimuthToTheDomePixel) {
    const ProjectionCase cases[] = {
        {"N", 90, 0, 300, 0},      {"E", 90, 90, 300, 0},     {"S", 90, 180, 300, 0},
        {"W", 90, 270, 300, 0},    {"N", 1, 0, 300, 154},     {"N", 1, 360, 300, 154},
        {"E", 45, 0.5f, 56, 78},   {"E", 45, 179.5f, 544, 78}, {"N", 30, 10, 330, 104},
        {"N", 30, 350, 270, 104},  {"W", 60, 200, 136, 52},   {"S", 20, 100, 47, 121},
        {"N", 10, 45, 447, 138},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(std::string(c.horizon) + " " + std::to_string(c.altitude) + " " + std::to_string(c.azimuth));
        const HorizonVariant variant = HorizonVariantOf(c.horizon);
        ASSERT_TRUE(AzimuthInside(variant, c.azimuth));
        const auto pixel = ProjectToDome(c.altitude, AzimuthInRange(variant, c.azimuth), variant.azimuthOffset);
        ASSERT_TRUE(pixel.has_value());
        EXPECT_EQ(*pixel, (PenPosition{static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)}));
    }
    for (const char* horizon : {"N", "E", "S", "W"}) {
        const HorizonVariant variant = HorizonVariantOf(horizon);
        const float centre = variant.azimuthOffset + 90.0f;
        for (float altitude = 1.0f; altitude <= 90.0f; altitude += 0.5f) {
            const auto pixel = ProjectToDome(altitude, centre, variant.azimuthOffset);
            ASSERT_TRUE(pixel.has_value());
            EXPECT_EQ(pixel->x, 300) << horizon << " " << altitude;
        }
    }
}

// The column's arithmetic in single precision, the product first, then the quotient. All on
// the E chart at altitude 1 (z 89, y 154, r 2, inset 0, width 589), worked by hand:
// - 16.502546 x 589 = 9719.99978, whose nearest single is 9720 (singles there lie 1/1024
//   apart); / 180 = 54 exactly; + 6 gives x 60. Dividing by 180 first gives 53.999996: 59.
// - 23.531408 x 589 = 13859.99949, nearest single 13859.99902; / 180 = 76.999992; + 6 is
//   82.999992: x 82. Dividing first, or multiplying by 589 / 180 = 3.2722223, gives 83.
// - 27.198641 x 589 = 16019.99944, nearest single 16019.99902; / 180 = 88.999992: x 94.
//   Multiplying by 3.2722223 gives 89 exactly: 95.
TEST(ProjectToDome, TakesTheProductBeforeTheQuotient) {
    const std::pair<float, int> cases[] = {{16.502546f, 60}, {23.531408f, 82}, {27.198641f, 94}};
    for (const auto& [azimuth, x] : cases) {
        const auto pixel = ProjectToDome(1.0f, azimuth, 0.0f);
        ASSERT_TRUE(pixel.has_value());
        EXPECT_EQ(*pixel, (PenPosition{static_cast<std::int16_t>(x), 154})) << azimuth;
    }
}

TEST(ProjectToDome, GivesNoPixelOutsideTheDome) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    for (const auto& [altitude, azimuth] : {std::pair{nan, 180.0f}, {45.0f, nan}, {90.5f, 180.0f},
                                            {-huge, 180.0f}, {huge, 180.0f}, {45.0f, huge},
                                            {45.0f, -huge}, {45.0f, 89.0f}, {45.0f, 271.0f}}) {
        EXPECT_FALSE(ProjectToDome(altitude, azimuth, 90.0f).has_value()) << altitude << " " << azimuth;
    }
}

TEST(HorizonVariant, RangeEndsAndTheOtherHalfAreDropped) {
    struct Case {
        const char* horizon;
        float azimuth;
        bool inside;
    };
    const Case cases[] = {
        {"N", 90, false}, {"N", 270, false}, {"N", 0, true},    {"N", 360, true},  {"N", 89.9f, true},
        {"N", 180, false}, {"E", 0, false},  {"E", 180, false}, {"E", 90, true},   {"E", 270, false},
        {"S", 90, false}, {"S", 270, false}, {"S", 180, true},  {"S", 0, false},   {"W", 180, false},
        {"W", 360, false}, {"W", 270, true}, {"W", 90, false},  {"N", std::nanf(""), false},
        {"S", std::nanf(""), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AzimuthInside(HorizonVariantOf(c.horizon), c.azimuth), c.inside) << c.horizon << " " << c.azimuth;
    }
    EXPECT_EQ(AzimuthInRange(HorizonVariantOf("N"), 99.0f), 459.0f);
    EXPECT_EQ(AzimuthInRange(HorizonVariantOf("N"), 271.0f), 271.0f);
    EXPECT_EQ(AzimuthInRange(HorizonVariantOf("S"), 99.0f), 99.0f);
}

// An object of the coordinate conversion's worked example: declination 20 at latitude 40 and
// hour angle 21 h (sidereal time 21, right ascension 0) has altitude 46.79 and azimuth 103.95,
// inside the S half. Its pixel: z 43.21, y = floor(43.21 x 156 / 90) = floor(74.90) = 74,
// r = 79 - 37 = 42, inset 54, x = floor(13.95 x 481 / 180 + 6) + 54 = floor(43.28) + 54 = 97.
// The worked values' last digits move neither rounding.
struct PlacingFixture : ::testing::Test {
    Display display;
    GlyphQueue queue;
    ObservingParameters parameters;
    SkyState sky;
    CurrentObject object;
    void SetUp() override {
        display.selectGraphicsMode();
        parameters.latitude = 40.0f;
        parameters.horizon = "S";
        sky.localSiderealTime = 21.0f;
    }
    Pixels place(float markClass) {
        object = CurrentObject{};
        object.rightAscension = 0.0f;
        object.declination = 20.0f;
        object.markClass = markClass;
        ChartPlacing(parameters, sky, queue, display)(object);
        return SetPixels(display.graphics());
    }
};

constexpr int X = 97;
constexpr int Y = 74;

TEST_F(PlacingFixture, ClassFiveSetsExactlyOnePixel) {
    EXPECT_EQ(Difference(Pixels{{X, Y}}, place(5.0f)), "");
    ASSERT_EQ(display.graphics().marks().size(), 1u);
    EXPECT_EQ(display.graphics().marks()[0].markClass, 5);
    EXPECT_EQ(display.graphics().marks()[0].x, X);
    EXPECT_EQ(display.graphics().marks()[0].y, Y);
    EXPECT_NEAR(object.altitude, 46.79f, 0.01f);
    EXPECT_NEAR(object.azimuth, 103.95f, 0.01f);
}

TEST_F(PlacingFixture, ClassFourIsTheSmallDiamondAboveThePixel) {
    // From (x, y - 1): H1 to (x-1, y-2), E1 to (x, y-3), F1 to (x+1, y-2), G1 back.
    EXPECT_EQ(Difference(Pixels{{X, Y - 1}, {X - 1, Y - 2}, {X, Y - 3}, {X + 1, Y - 2}}, place(4.0f)), "");
}

TEST_F(PlacingFixture, ClassTenIsTheSunsSquareFromItsLowerLeftCorner) {
    const Pixels square = Union({Column(X, Y - 5, Y), Row(Y - 5, X, X + 5), Column(X + 5, Y - 5, Y), Row(Y, X, X + 5)});
    EXPECT_EQ(Difference(square, place(10.0f)), "");
    EXPECT_EQ(display.graphics().marks()[0].markClass, 10);
}

// The marks of list objects traced by hand from their paths, each drawn at (50, 50). The
// filled diamonds are nested outlines walked from the lower tip and closed by a final stroke
// up the middle: class 1 from (0,-1) with H4 E4 F4 G4 is the outline of radius 4 around
// (0,-5), then radii 3, 2 and 1 one pixel higher each, and D4 from the centre back down;
// class 2 likewise with radius 3 around (0,-4). Class 3: H2 from (0,-1) to the left corner
// (-2,-3), R2 to the centre, L2 back, then E2 F2 G2 around. The pictures' top left pixel is
// given beside each.
TEST(DrawMark, MarksDrawTheStrokesOfTheirPaths) {
    auto diamond = [](int centreY, int radius) {
        Pixels out;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (std::abs(dx) + std::abs(dy) <= radius) out.insert({50 + dx, 50 + centreY + dy});
        return out;
    };
    struct Case {
        float markClass;
        Pixels pixels;
    };
    const Case cases[] = {
        {1, diamond(-5, 4)},
        {2, diamond(-4, 3)},
        {3, testing::Art(48, 45, {"..#..",
                                  ".#.#.",
                                  "###.#",
                                  ".#.#.",
                                  "..#.."})},
        // alpha: a loop from (2,-1) round to (3,-1), then the stem from (4,-6) to (4,0).
        {6, testing::Art(50, 44, {"....#",
                                  "..###",
                                  ".#..#",
                                  ".#..#",
                                  ".#..#",
                                  "..###",
                                  "....#"})},
        // beta: the stem at x 4, two bowls, the bottom bar and the descender at x 3 to y 2.
        {7, testing::Art(50, 44, {"...####.",
                                  "....#..#",
                                  "....#..#",
                                  "....###.",
                                  "....#..#",
                                  "....#..#",
                                  "...####.",
                                  "...#....",
                                  "...#...."})},
        {8, testing::Art(50, 46, {"#...#",
                                  ".#.#.",
                                  "..#..",
                                  "..#..",
                                  "..#.."})},
        // delta: a loop from (2,-1), blank up to (2,-4), the neck to (2,-6) and the hook.
        {9, testing::Art(50, 43, {".###.",
                                  ".##..",
                                  "..#..",
                                  "..##.",
                                  ".#..#",
                                  ".#..#",
                                  "..##."})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markClass);
        Display display;
        GlyphQueue queue;
        display.selectGraphicsMode();
        DrawMark(queue, display, 50, 50, c.markClass);
        EXPECT_EQ(Difference(c.pixels, SetPixels(display.graphics())), "");
    }
}

TEST_F(PlacingFixture, ClassesAreRoundedHalvesAwayFromZero) {
    const Pixels classTwo = place(2.0f);
    ASSERT_FALSE(classTwo.empty());
    struct Case {
        float markClass;
        int drawnAs;  // -1: nothing drawn
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {2.4f, 2},  {1.5f, 2},  {0.5f, 1},  {20.4f, 20}, {4.6f, -1}, {5.2f, -1}, {4.5f, -1},
        {0.0f, -1}, {13.0f, -1}, {-0.4f, -1}, {-0.5f, -1}, {20.5f, -1}, {21.0f, -1}, {-3.0f, -1},
        {1e30f, -1}, {-1e30f, -1}, {nan, -1}, {inf, -1}, {-inf, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markClass);
        display.selectTextMode();
        display.selectGraphicsMode();
        const Pixels got = place(c.markClass);
        if (c.drawnAs < 0) {
            EXPECT_TRUE(got.empty()) << testing::Describe(got);
            EXPECT_TRUE(display.graphics().marks().empty());
            // The pen was moved to the pixel and nothing else happened.
            EXPECT_EQ(display.graphics().pen(), (PenPosition{X, Y}));
        } else {
            Display reference;
            GlyphQueue referenceQueue;
            reference.selectGraphicsMode();
            DrawMark(referenceQueue, reference, X, Y, static_cast<float>(c.drawnAs));
            EXPECT_EQ(Difference(SetPixels(reference.graphics()), got), "");
            ASSERT_EQ(display.graphics().marks().size(), 1u);
            EXPECT_EQ(display.graphics().marks()[0].markClass, c.drawnAs);
        }
    }
    EXPECT_EQ(MarkPathOf(2.4f), MarkTable[2]);
}

TEST_F(PlacingFixture, ObjectsBelowOneDegreeAreDropped) {
    // At latitude 0 on the meridian (hour angle 0) the sine of the altitude is cos(declination):
    // declination 89.001 gives altitude 0.999, dropped; 88.9995 gives 1.0005, whose z of
    // 88.9995 makes y = floor(154.27) = 154. Both lie due north, at the N chart's centre.
    parameters.latitude = 0.0f;
    parameters.horizon = "N";
    sky.localSiderealTime = 3.0f;
    for (const auto& [declination, placed] : {std::pair{89.001f, false}, {88.9995f, true}}) {
        display.selectTextMode();
        display.selectGraphicsMode();
        object = CurrentObject{3.0f, declination, 5.0f};
        object.azimuth = -7.0f;  // the azimuth is worked out only for an object that is placed
        ChartPlacing(parameters, sky, queue, display)(object);
        if (placed) {
            // On the meridian F is about 1, so the azimuth's guard leaves it near 0.18 rather
            // than 0 (360.18 on the N chart): x = floor(90.18 x 589 / 180 + 6) = 301 at most.
            const Pixels got = SetPixels(display.graphics());
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got.begin()->second, 154);
            EXPECT_TRUE(got.begin()->first == 300 || got.begin()->first == 301) << got.begin()->first;
        } else {
            EXPECT_EQ(display.graphics().setPixelCount(), 0);
            EXPECT_LT(object.altitude, 1.0f);
            EXPECT_EQ(object.azimuth, -7.0f);
        }
    }
}

// An altitude of exactly 1 degree is placed. At latitude 89.5 on the meridian (sidereal time
// and right ascension 3) an object of declination d stands at about 0.5 + d degrees, south.
// Worked step by step in single precision, each operation rounded to nearest (sine, cosine,
// arctangent and square root correctly rounded; glibc's give the same bits), declination
// 0.49999854 gives s = 0x1.1df0b4p-6 and the arcsine 0x1.1df46ap-6 radians, whose product
// with 57.29577951 in double precision rounds to the single 1.0 exactly. Its row is
// floor(89 x 156 / 90) = 154; an azimuth within 0.18 of 180 lands on x 299 or 300.
TEST_F(PlacingFixture, AnObjectAtExactlyOneDegreeIsPlaced) {
    parameters.latitude = 89.5f;
    parameters.horizon = "S";
    sky.localSiderealTime = 3.0f;
    object = CurrentObject{3.0f, 0.49999854f, 5.0f};
    ChartPlacing(parameters, sky, queue, display)(object);
    ASSERT_EQ(object.altitude, 1.0f);
    const Pixels got = SetPixels(display.graphics());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got.begin()->second, 154);
    EXPECT_TRUE(got.begin()->first == 299 || got.begin()->first == 300) << got.begin()->first;
}

TEST_F(PlacingFixture, ObjectsOnTheOtherHalfOfTheSkyAreDropped) {
    parameters.horizon = "N";  // azimuth 103.95 is not on the northern half
    EXPECT_TRUE(place(5.0f).empty());
    parameters.horizon = "E";
    EXPECT_FALSE(place(5.0f).empty());
}

// Hostile objects from object files: nothing crashes, nothing is drawn outside the dome, and
// every noted mark stands on a dome pixel.
TEST(ChartPlacing, SurvivesHostileObjects) {
    std::mt19937 random(6);
    const float specials[] = {0.0f, -0.0f, 1e30f, -1e30f, 3.4e38f, -3.4e38f,
                              std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 1e-40f, 90.0f, -90.0f, 24.0f};
    auto value = [&](float scale) {
        if (random() % 3 == 0) return specials[random() % std::size(specials)];
        return std::uniform_real_distribution<float>(-scale, scale)(random);
    };
    Display display;
    GlyphQueue queue;
    display.selectGraphicsMode();
    ObservingParameters parameters;
    SkyState sky;
    const char* horizons[] = {"N", "E", "S", "W", "Q", ""};
    for (int round = 0; round < 20000; ++round) {
        parameters.latitude = value(90.0f);
        parameters.horizon = horizons[random() % std::size(horizons)];
        sky.localSiderealTime = value(24.0f);
        CurrentObject object{value(48.0f), value(180.0f), value(30.0f)};
        ChartPlacing(parameters, sky, queue, display)(object);
    }
    for (const DrawnMark& mark : display.graphics().marks()) {
        EXPECT_TRUE(mark.x >= 6 && mark.x <= 595 && mark.y >= 0 && mark.y <= 154) << mark.x << "," << mark.y;
        EXPECT_TRUE(mark.markClass >= 1 && mark.markClass <= 20 && mark.markClass != 13);
    }
    EXPECT_GT(display.graphics().marks().size(), 0u);
}

}  // namespace
}  // namespace zenovar

#include "chart/chart_frame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/glyph_table.hpp"
#include "tests/chart/pixels.hpp"

namespace zenovar {
namespace {

using testing::Column;
using testing::Difference;
using testing::Pixels;
using testing::Row;
using testing::SetPixelsIn;
using testing::Union;

struct FrameFixture : ::testing::Test {
    Display display;
    GlyphQueue queue;
    const GraphicsScreen& screen = display.graphics();
    void SetUp() override {
        display.selectGraphicsMode();
        DrawChartFrame(queue, display);
    }
};

TEST_F(FrameFixture, BorderHorizonAndTicks) {
    // Row 0: the top border from 5 to 595 (the outline meets it inside).
    EXPECT_EQ(Difference(Row(0, 5, 595), SetPixelsIn(screen, 0, 0, 639, 0)), "");
    // Row 158: the horizon from 0 to 595, and the right side tick at y 158 on to 600.
    EXPECT_EQ(Difference(Row(158, 0, 600), SetPixelsIn(screen, 0, 158, 639, 158)), "");
    // Rows 159 to 162: the seven bottom ticks at x = 5 + 98 k and the right border, nothing
    // else; the tick at x 5 carries the left border down to 162, the right border does so itself.
    for (int y = 159; y <= 162; ++y) {
        SCOPED_TRACE(y);
        Pixels ticks;
        for (const int x : {5, 103, 201, 299, 397, 495, 593, 595}) ticks.insert({x, y});
        EXPECT_EQ(Difference(ticks, SetPixelsIn(screen, 0, y, 639, y)), "");
    }
    // Nothing between the ticks and the title line.
    EXPECT_EQ(SetPixelsIn(screen, 0, 163, 639, 186).size(), 0u);
    // Outside the borders only the side ticks, at y = 14 + 18 k up to 158.
    Pixels sideTicks;
    for (int y = 14; y <= 158; y += 18) {
        sideTicks.merge(Row(y, 0, 4));
        sideTicks.merge(Row(y, 596, 600));
    }
    Pixels outside = SetPixelsIn(screen, 0, 0, 4, 158);
    outside.merge(SetPixelsIn(screen, 596, 0, 639, 158));
    EXPECT_EQ(Difference(sideTicks, outside), "");
    // The borders themselves.
    EXPECT_EQ(Difference(Column(5, 0, 162), SetPixelsIn(screen, 5, 0, 5, 162)), "");
    EXPECT_EQ(Difference(Column(595, 0, 162), SetPixelsIn(screen, 595, 0, 595, 162)), "");
}

TEST_F(FrameFixture, OutlineRowsAtTheHorizonAndAtTheTop) {
    // k = 1: (5,158)-(5,156) and (595,158)-(595,156), on the borders.
    for (int y = 156; y <= 158; ++y) EXPECT_TRUE(screen.pixel(5, y) && screen.pixel(595, y)) << y;
    // k = 79: (237,2) to (296,0), dx 59, dy 2, stepping along x. The error starts at 29 and
    // grows by 2 per pixel: it first reaches 59 after the 15th pixel (y 2 for x 237 to 251),
    // then after 30 more (y 1 for x 252 to 281), the last 15 on row 0. Row 0 belongs to the top
    // border anyway, and the k = 78 stroke ends at x 237, so rows 1 and 2 right of it are the
    // k = 79 stroke alone. The right half mirrors it from (363,2) to (304,0).
    EXPECT_EQ(Difference(Union({Row(2, 238, 251), Row(1, 252, 281)}), SetPixelsIn(screen, 238, 1, 300, 2)), "");
    EXPECT_EQ(Difference(Union({Row(2, 349, 362), Row(1, 319, 348)}), SetPixelsIn(screen, 300, 1, 362, 2)), "");
    // Straight up the borders while the inset is 0 (k up to 11, rows 158 down to 138), then
    // inwards: at row 136 (k = 12, inset 2) the left outline is at x 7.
    EXPECT_EQ(Difference(Row(138, 5, 5), SetPixelsIn(screen, 5, 138, 20, 138)), "");
    // k = 11 runs from (5,138) to (7,136), a diagonal (equal extents step along y); k = 12
    // starts at (7,136). The border itself stands at x 5 on every row.
    EXPECT_EQ(Difference(Pixels{{5, 137}, {6, 137}}, SetPixelsIn(screen, 5, 137, 20, 137)), "");
    EXPECT_EQ(Difference(Pixels{{5, 136}, {7, 136}}, SetPixelsIn(screen, 5, 136, 20, 136)), "");
    EXPECT_EQ(Difference(Pixels{{594, 137}, {595, 137}}, SetPixelsIn(screen, 580, 137, 595, 137)), "");
}

TEST_F(FrameFixture, TitleLineOfAtMostEightyGlyphCharacters) {
    ASSERT_EQ(screen.texts().size(), 1u);
    const DrawnText& title = screen.texts()[0];
    EXPECT_EQ(title.x, 5);
    EXPECT_EQ(title.y, 194);
    const std::string text(title.text());
    EXPECT_EQ(text.substr(0, 38), "Z E N O V A R -- PLANETARIUM SIMULATOR");
    EXPECT_EQ(text.substr(38, 3), "   ");
    EXPECT_LE(text.size(), 80u);
    for (const char c : text) EXPECT_FALSE(GlyphPathOf(c).empty()) << "no glyph for '" << c << "'";
    // The fixed part alone is 271 pixels of advance; the whole line ends inside the border.
    EXPECT_GT(screen.pen().x, 5 + 271);
    EXPECT_LT(screen.pen().x, 595);
    EXPECT_EQ(screen.pen().y, 194);
}

// Strokes of the scale line grouped into labels: columns with pixels, split where more than
// eight columns stay empty.
std::vector<std::pair<int, int>> LabelSpans(const GraphicsScreen& screen) {
    std::vector<std::pair<int, int>> spans;
    int last = -100;
    for (int x = 0; x < GraphicsWidth; ++x) {
        if (SetPixelsIn(screen, x, 163, x, 172).empty()) continue;
        if (x - last > 9) spans.push_back({x, x});
        spans.back().second = x;
        last = x;
    }
    return spans;
}

TEST(DrawAzimuthScale, LabelsLieUnderTheTicks) {
    Display display;
    GlyphQueue queue;
    display.selectGraphicsMode();
    DrawAzimuthScale(queue, display, "N");
    const std::vector<std::pair<int, int>> expected = {
        {3, 7}, {90, 108}, {191, 209}, {292, 296}, {395, 406}, {489, 500}, {591, 595}};
    EXPECT_EQ(LabelSpans(display.graphics()), expected);
    ASSERT_EQ(display.graphics().texts().size(), 1u);
    EXPECT_EQ(display.graphics().texts()[0].x, 0);
    EXPECT_EQ(display.graphics().texts()[0].y, 171);
}

TEST(DrawAzimuthScale, ChoosesTheTextByTheHorizonLetter) {
    struct Case {
        const char* horizon;
        std::vector<std::pair<std::string, int>> labels;  // label and its 1-based column
    };
    const Case cases[] = {
        {"N", {{"W", 1}, {"300", 12}, {"330", 25}, {"N", 38}, {"30", 51}, {"60", 63}, {"E", 76}}},
        {"S", {{"E", 1}, {"120", 12}, {"150", 25}, {"S", 38}, {"210", 50}, {"240", 63}, {"W", 76}}},
        {"E", {{"N", 1}, {"30", 13}, {"60", 25}, {"E", 39}, {"120", 50}, {"150", 63}, {"S", 76}}},
        {"W", {{"S", 1}, {"210", 12}, {"240", 24}, {"W", 38}, {"300", 50}, {"330", 63}, {"N", 76}}},
        {"X", {{"S", 1}, {"210", 12}, {"240", 24}, {"W", 38}, {"300", 50}, {"330", 63}, {"N", 76}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizon);
        const std::string text(AzimuthScaleText(c.horizon));
        EXPECT_EQ(text.size(), 76u);
        std::string rebuilt(76, ' ');
        for (const auto& [label, column] : c.labels) rebuilt.replace(static_cast<std::size_t>(column - 1), label.size(), label);
        EXPECT_EQ(text, rebuilt);
    }
}

struct LineCase {
    float a, b, c;
    std::string text;
    int penX;  // -1: not checked
};

std::string DrawnTextOf(const Display& display) {
    EXPECT_EQ(display.graphics().texts().size(), 1u);
    return display.graphics().texts().empty() ? "" : std::string(display.graphics().texts()[0].text());
}

TEST(DrawSettingsLine, WritesOptionLatitudeAndLongitude) {
    const LineCase cases[] = {
        {2, 40.5f, 80, "OPTION  2  LATITUDE  40.5  LONGITUDE 80", -1},
        {2, 40, -0.5f, "OPTION  2  LATITUDE  40  LONGITUDE-.5", -1},
        {1, -33.5f, 0, "OPTION  1  LATITUDE -33.5  LONGITUDE 0", -1},
        {2.5f, 40, 80, "OPTION  2.5  LATITUDE  40  LONGITUDE 80", -1},
        // 49 characters running into the time line: drawn whole, the pen at x 341.
        {2, 40.44444f, 79.99999f, "OPTION  2  LATITUDE  40.44444  LONGITUDE 79.99999", 341},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        Display display;
        GlyphQueue queue;
        display.selectGraphicsMode();
        DrawSettingsLine(queue, display, c.a, c.b, c.c);
        EXPECT_EQ(DrawnTextOf(display), c.text);
        EXPECT_EQ(display.graphics().texts()[0].x, 1);
        EXPECT_EQ(display.graphics().texts()[0].y, 182);
        if (c.penX >= 0) {
            EXPECT_EQ(display.graphics().pen(), (PenPosition{static_cast<std::int16_t>(c.penX), 182}));
        }
    }
}

// With the place's own date and clock the line is that text and the sidereal time; a line too
// long for the 40 columns from x 320 starts as far left as it must to end at x 640.
TEST(DrawTimeLine, WritesThePlacesClockWhereGiven) {
    const struct {
        const char* local;
        float lst;
        const char* text;
        int x;
    } cases[] = {
        {" 2027 7 4   21.30 UTC-6", 15.5f, " 2027 7 4   21.30 UTC-6   LST 15.5", 320},
        // 47 characters (11 + 8 + 13 + 6 + 9): 640 - 47 * 8 = 264.
        {" 2027 12 31   23.59 UTC-6.998889", 23.99999f, " 2027 12 31   23.59 UTC-6.998889   LST 23.99999", 264},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Display display;
        GlyphQueue queue;
        display.selectGraphicsMode();
        DrawTimeLine(queue, display, 1985, 3, 1, 22, c.lst, c.local);
        EXPECT_EQ(DrawnTextOf(display), c.text);
        EXPECT_EQ(display.graphics().texts()[0].x, c.x);
    }
}

TEST(DrawTimeLine, WritesDateHourAndSiderealTime) {
    struct TimeCase {
        float year, month, day, hour, lst;
        std::string text;
        int penX;
    };
    const TimeCase cases[] = {
        {1990, 6, 15, 22, 14.5432f, " 1990 6 15   UT 22   LST 14.5432", -1},
        // 40 characters ending at x 606, right of the border, within the screen.
        {1999, 12, 31, 23.99999f, 23.99999f, " 1999 12 31   UT 23.99999   LST 23.99999", 606},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        Display display;
        GlyphQueue queue;
        display.selectGraphicsMode();
        DrawTimeLine(queue, display, c.year, c.month, c.day, c.hour, c.lst);
        EXPECT_EQ(DrawnTextOf(display), c.text);
        EXPECT_EQ(display.graphics().texts()[0].x, 320);
        if (c.penX >= 0) {
            EXPECT_EQ(display.graphics().pen(), (PenPosition{static_cast<std::int16_t>(c.penX), 182}));
        }
    }
}

}  // namespace
}  // namespace zenovar

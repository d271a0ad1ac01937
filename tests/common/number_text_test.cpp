#include "common/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace zenovar {
namespace {

struct TextCase {
    float value;
    const char* text;
};

class NumberTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTable, GivesTheTextForm) { EXPECT_EQ(NumberText(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Examples, NumberTextTable,
    ::testing::Values(
        TextCase{1985.0f, " 1985"}, TextCase{-0.5f, "-.5"}, TextCase{0.0f, " 0"}, TextCase{-0.0f, " 0"},
        TextCase{14.54321f, " 14.54321"}, TextCase{1234567.0f, " 1234567"},
        TextCase{12345678.0f, " 1.234568E+07"}, TextCase{10000000.0f, " 1E+07"},
        TextCase{0.00000015f, " 1.5E-07"}, TextCase{0.0000001f, " .0000001"}, TextCase{0.5f, " .5"},
        TextCase{80.0f, " 80"}, TextCase{40.5f, " 40.5"}, TextCase{-33.5f, "-33.5"},
        TextCase{2.5f, " 2.5"}, TextCase{1000000.0f, " 1000000"}, TextCase{9999999.0f, " 9999999"},
        // half up on the exact decimal value: 1234568.5 is exact in single precision
        TextCase{1234568.5f, " 1234569"}, TextCase{-1234568.5f, "-1234569"},
        // 0.1 is 0.100000001490116...: the dropped digits are below one half
        TextCase{0.1f, " .1"}, TextCase{1.0f / 3.0f, " .3333333"}, TextCase{2.0f / 3.0f, " .6666667"},
        // carrying through nines adds a digit
        TextCase{9999999.5f, " 1E+07"}, TextCase{0.99999997f, " .9999999"},
        // 24 - 2^-19 = 23.9999980927: 2399999|8 rounds up to 2400000, its zeros dropped
        TextCase{23.999998f, " 24"},
        // the float nearest 1e11 is 12207031 * 2^13 = 99999997952: 9999999|7952 carries
        TextCase{1e11f, " 1E+11"}, TextCase{-1e11f, "-1E+11"},
        // a right ascension below 0.1 h with seven digits takes the exponent form
        TextCase{0.04523456f, " 4.523456E-02"}, TextCase{0.05f, " .05"},
        TextCase{1.70141183e38f, " 1.701412E+38"}, TextCase{-3.40282347e38f, "-3.402823E+38"},
        TextCase{1e-45f, " 1.401298E-45"}, TextCase{24.065832f, " 24.06583"},
        TextCase{1e-7f * 1.2f, " 1.2E-07"}, TextCase{0.000012f, " .000012"}));

// The same digits as NumberText's, the sign position dropped when it holds a blank.
TEST(BareNumberText, DropsOnlyTheBlankOfTheSign) {
    const std::pair<float, const char*> cases[] = {
        {22.0f, "22"}, {-0.5f, "-.5"}, {0.75f, ".75"}, {0.0f, "0"}, {-12.25f, "-12.25"}, {1e10f, "1E+10"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(BareNumberText(value), text) << value;
}

TEST(NumberText, NonFiniteValuesStillGiveAText) {
    EXPECT_EQ(NumberText(INFINITY), " INF");
    EXPECT_EQ(NumberText(-INFINITY), "-INF");
    EXPECT_EQ(NumberText(NAN), " NaN");
}

TEST(NumberText, JoinsWithoutTrailingBlank) {
    EXPECT_EQ("  LONGITUDE" + NumberText(80.0f), "  LONGITUDE 80");
    EXPECT_EQ("  LONGITUDE" + NumberText(-0.5f), "  LONGITUDE-.5");
}

// A line that records what is written to it, like a printer's line.
class RecordedLine : public LineSink {
public:
    int column() const override { return static_cast<int>(current.size()); }
    void write(std::string_view text) override { current += text; }
    void lineEnd() override {
        lines.push_back(current);
        current.clear();
    }
    std::vector<std::string> lines;
    std::string current;
};

TEST(PrintZone, EmptyItemThenNextZoneStartsAtColumnFourteen) {
    RecordedLine line;
    WriteItem(line, "");
    NextZone(line);
    EXPECT_EQ(line.column(), 14);
}

TEST(PrintZone, NamesUpToThirteenCharactersReachTheSecondZone) {
    for (const char* name : {"Sun", "Mercury", "Thirteen char"}) {
        RecordedLine line;
        WriteItem(line, name);
        NextZone(line);
        EXPECT_EQ(line.column(), 14) << name;
    }
    RecordedLine line;
    WriteItem(line, "Fourteen chars");
    NextZone(line);
    EXPECT_EQ(line.column(), 28);
}

TEST(PrintZone, NoWholeZoneLeftEndsTheLine) {
    RecordedLine line;
    line.write(std::string(57, 'x'));
    NextZone(line);  // next zone would start at 70, leaving only 10 columns
    EXPECT_EQ(line.lines.size(), 1u);
    EXPECT_EQ(line.column(), 0);
}

TEST(PrintZone, BodyRowColumnsAndTheExponentOverflowIntoTheNextZone) {
    RecordedLine line;
    WriteItem(line, "Sun");
    NextZone(line);
    WriteNumberItem(line, 0.04523456f);
    NextZone(line);
    WriteNumberItem(line, -20.07f);
    EXPECT_EQ(line.current.find("4.523456E-02"), 15u);
    // the 13 characters and the blank fill the zone, so the declination moves to column 42
    EXPECT_EQ(line.current.find("-20.07"), 42u);
}

TEST(PrintZone, AnItemThatDoesNotFitStartsANewLine) {
    RecordedLine line;
    line.write(std::string(75, 'x'));
    WriteNumberItem(line, 12345.5f);  // " 12345.5 " needs 9 columns
    ASSERT_EQ(line.lines.size(), 1u);
    EXPECT_EQ(line.current, " 12345.5 ");
    RecordedLine empty;
    WriteItem(empty, std::string(90, 'y'));  // an empty line takes any item
    EXPECT_TRUE(empty.lines.empty());
}

}  // namespace
}  // namespace zenovar

// The example object file of ZENOVAR.DOC, taken from the document itself and plotted with the
// chart tool command the document gives, so that the example and what the document says it
// draws cannot drift from the program.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/chart/pixels.hpp"
#include "tests/support/chart_tool.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

std::vector<std::string> DocumentLines() {
    std::ifstream in(std::string(ZENOVAR_SOURCE_DIR) + "/ZENOVAR.DOC", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Indented(const std::string& line) { return line.rfind("    ", 0) == 0; }

// The index of the first line at or after `from` that begins with `text`; lines.size() if none.
std::size_t Find(const std::vector<std::string>& lines, std::size_t from, const std::string& text) {
    while (from < lines.size() && lines[from].rfind(text, 0) != 0) ++from;
    return from;
}

// The paragraph from `from` to the next empty line, its line breaks and indents made single
// blanks, so that a phrase can be found wherever the lines happen to break.
std::string Paragraph(const std::vector<std::string>& lines, std::size_t from) {
    std::string text;
    for (; from < lines.size() && !lines[from].empty(); ++from) {
        std::istringstream words(lines[from]);
        for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

TEST(DocumentedObjectFile, TheExampleDrawsWhatTheDocumentSays) {
    const std::vector<std::string> doc = DocumentLines();
    ASSERT_FALSE(doc.empty());

    // The example: the indented block after its introduction, exactly as a user would copy it.
    std::size_t at = Find(doc, 0, "An example of your own file");
    ASSERT_LT(at, doc.size());
    at += 2;
    std::string example;
    for (; at < doc.size() && Indented(doc[at]); ++at) example += doc[at].substr(4) + "\n";
    ASSERT_NE(example, "");

    // What the document says of it, in the paragraph that follows.
    const std::string says = Paragraph(doc, at + 1);
    for (const char* phrase : {"an open diamond at 3.4 hours, +22.5 degrees", "the letter M at 5.5 hours, -20.25 degrees",
                               "a single dot at 0.25 hours, -0.5 degrees", "Saved as MINE.TXT",
                               "1985 March 1, 22 h UT, 80 W, 40 N, facing south"})
        EXPECT_NE(says.find(phrase), std::string::npos) << phrase << "\nnot in: " << says;

    // The command that draws it, its continuation lines joined.
    at = Find(doc, at, "    zenovar-chart ");
    ASSERT_LT(at, doc.size());
    std::string arguments = doc[at].substr(std::string("    zenovar-chart ").size());
    while (!arguments.empty() && arguments.back() == '\\' && ++at < doc.size())
        arguments = arguments.substr(0, arguments.size() - 1) + doc[at];

    // An empty catalogue here, so that the chart holds the bodies and the example's marks only;
    // the same chart with an empty file of one's own then leaves the marks alone.
    testing::TempFolder folder;
    const auto file = [&](const char* name) { return (folder.path() / name).string(); };
    std::ofstream(file("ZENOVAR.DAT"), std::ios::binary) << "999,0,0,0,0\r\n";
    std::ofstream(file("MINE.TXT"), std::ios::binary) << example;
    const testing::ToolResult with = testing::RunChartTool(arguments + " --pbm with.pbm", folder.path());
    ASSERT_EQ(with.status, 0) << arguments << "\n" << with.err;
    EXPECT_TRUE(std::filesystem::exists(file("mine.png")));
    std::ofstream(file("MINE.TXT"), std::ios::binary | std::ios::trunc) << "999,0,0,0,0\n";
    const testing::ToolResult without = testing::RunChartTool(arguments + " --pbm without.pbm", folder.path());
    ASSERT_EQ(without.status, 0) << without.err;
    const auto a = testing::ReadPbm(file("with.pbm"));
    const auto b = testing::ReadPbm(file("without.pbm"));
    ASSERT_TRUE(a && b);
    const testing::Pixels added = testing::PixelsNotIn(*a, *b);

    // Each pixel worked out in double precision, independently of the program: the hour angle
    // from the local sidereal time 3.643262 h, altitude and azimuth by the standard formulas
    // for 40 N, then y = floor((90 - altitude) * 156 / 90), r = 79 - floor(y / 2),
    // x = floor((azimuth - 90) * (589 - 2 E[r]) / 180 + 6) + E[r] with the dome edge table E.
    //   3.4 h, +22.5:    altitude 72.229, azimuth 191.107; y 30.80, r 64, E 123, x 321
    //   5.5 h, -20.25:   altitude 24.391, azimuth 151.233; y 113.72, r 23, E 16, x 211
    //   0.25 h, -0.5:    altitude 28.523, azimuth 242.031; y 106.56, r 26, E 20, x 489
    // The marks traced from their paths: the open diamond with its bar (class 3) from (x, y - 1)
    // by H2 R2 L2 E2 F2 G2; the letter M (class 20) by BM+3,0 U6 F2 E2 D6; the single dot
    // (class 5) on the pixel itself.
    const testing::Pixels diamond = testing::Art(321 - 2, 30 - 5, {"..#..",
                                                                  ".#.#.",
                                                                  "###.#",
                                                                  ".#.#.",
                                                                  "..#.."});
    const testing::Pixels letterM = testing::Art(211 + 3, 113 - 6, {"#...#",
                                                                   "##.##",
                                                                   "#.#.#",
                                                                   "#...#",
                                                                   "#...#",
                                                                   "#...#",
                                                                   "#...#"});
    const testing::Pixels dot = {{489, 106}};
    EXPECT_EQ(testing::Difference(testing::Union({diamond, letterM, dot}), added), "");
}

}  // namespace
}  // namespace zenovar

// zenovar-chart's SVG and its pictures on paper, run as a subprocess: the SVG drawn by librsvg
// is the chart of the PBM, every pixel the PBM sets set in it (at half the ink or more) and
// none of its own more than a pixel from one of the PBM's, for every plot
// option in every sky the tool lists, well-formed XML in both shapes; --paper gives the same
// pictures with their two colours exchanged, the GIF's too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/chart_tool.hpp"
#include "tests/support/svg_drawing.hpp"

namespace zenovar {
namespace {

namespace fs = std::filesystem;

using testing::DrawSvg;
using testing::Inked;
using testing::Joined;
using testing::PixelPicture;
using testing::PngGreys;
using testing::ReadWhole;
using testing::StrayPixels;
using testing::ToolResult;
using testing::UncoveredPixels;
using testing::WellFormedXml;

struct ChartSvg : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("zenovar_svg_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Objects near the meridian of the chart below, of every mark class from 0 to 20
        // (and one between), spread over the sky's southern half.
        std::ofstream objects(folder / "objects.dat", std::ios::binary);
        objects << "3.643262,0,10,0,10\n3,30,20,0,3\n4,0,30,0,7\n2,0,35,0,5\n";
        for (int markClass = 0; markClass <= 20; ++markClass)
            objects << 1 + markClass % 6 << ',' << markClass * 7 % 60 << ',' << -20 + markClass * 3 << ",0," << markClass << '\n';
        objects << "4,20,-5,0,11.6\n999,0,0,0,0\n";
    }
    void TearDown() override { fs::remove_all(folder); }

    ToolResult run(const std::string& arguments) { return testing::RunChartTool(arguments, folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
};

// A P4 file's pixels: 1 a set pixel.
PixelPicture PbmPixels(const std::string& bytes) {
    const std::string header = "P4\n640 200\n";
    PixelPicture picture{640, 200, std::vector<unsigned char>(640 * 200)};
    EXPECT_EQ(bytes.size(), header.size() + 640 / 8 * 200);
    if (bytes.compare(0, header.size(), header) != 0 || bytes.size() != header.size() + 640 / 8 * 200) return picture;
    for (std::size_t i = 0; i < picture.set.size(); ++i)
        picture.set[i] = (static_cast<unsigned char>(bytes[header.size() + i / 8]) >> (7 - i % 8)) & 1;
    return picture;
}

PixelPicture PngPixels(const std::string& file, bool paper) {
    int width = 0, height = 0;
    const std::vector<unsigned char> greys = PngGreys(ReadWhole(file), width, height);
    EXPECT_FALSE(greys.empty()) << file;
    return Inked(greys, width, height, paper);
}

// The skies the tool's --help lists for --sky, if it has that option: the "name:" words of the
// option's own line that the tool takes as a sky; without it, the one sky the tool draws.
std::vector<std::string> Skies(ChartSvg& test) {
    std::vector<std::string> skies;
    const ToolResult help = test.run("--help");
    std::istringstream lines(help.out);
    const std::regex optionLine("^ +--sky ");
    const std::regex named("([A-Za-z0-9]+):");
    for (std::string line; std::getline(lines, line);) {
        if (!std::regex_search(line, optionLine)) continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), named); it != std::sregex_iterator(); ++it) {
            const std::string sky = "--sky " + (*it)[1].str();
            if (test.run(testing::March1985Arguments + " " + sky + " --json").status == 0) skies.push_back(sky);
        }
    }
    if (skies.empty()) skies.push_back("");
    return skies;
}

TEST_F(ChartSvg, DrawnByLibrsvgItIsThePbmsChartForEveryPlotOptionAndSky) {
    const std::vector<std::string> skies = Skies(*this);
    // The program's own sky and, where the tool has them, the real sky and both together.
    EXPECT_GE(skies.size(), 1u);
    for (const std::string& sky : skies) {
        for (const std::string option : {"1", "2", "3"}) {
            const std::string what = "option " + option + (sky.empty() ? "" : " " + sky);
            const ToolResult result =
                run(testing::March1985Arguments + " " + sky + " --option " + option +
                    " --object-file objects.dat --svg chart.svg --svg-aspect aspect.svg --pbm chart.pbm "
                    "--png-aspect aspect.png");
            ASSERT_EQ(result.status, 0) << what << ": " << result.err;
            EXPECT_TRUE(WellFormedXml(path("chart.svg"))) << what;
            EXPECT_TRUE(WellFormedXml(path("aspect.svg"))) << what;

            const PixelPicture pbm = PbmPixels(ReadWhole(path("chart.pbm")));
            const PixelPicture drawn = Inked(DrawSvg(path("chart.svg"), 640, 200), 640, 200, false);
            EXPECT_EQ(UncoveredPixels(pbm, drawn), std::vector<std::string>{}) << what << ": " << Joined(UncoveredPixels(pbm, drawn));
            EXPECT_EQ(StrayPixels(drawn, pbm), std::vector<std::string>{}) << what << ": " << Joined(StrayPixels(drawn, pbm));

            // The 4:3 SVG at 640 x 480 against the 4:3 PNG: a screen row is 2.4 rows there.
            const PixelPicture tall = PngPixels(path("aspect.png"), false);
            const PixelPicture tallDrawn = Inked(DrawSvg(path("aspect.svg"), 640, 480), 640, 480, false);
            EXPECT_EQ(StrayPixels(tall, tallDrawn, 3), std::vector<std::string>{}) << what;
            EXPECT_EQ(StrayPixels(tallDrawn, tall, 3), std::vector<std::string>{}) << what;
        }
    }
}

// A long object list is read on threads, each drawing on a screen of its own: their strokes
// reach the chart's SVG as their pixels reach its bitmap, in the file's order.
TEST_F(ChartSvg, AnObjectListReadOnThreadsGivesTheSvgOfOnePass) {
    {
        std::ofstream big(path("many.dat"), std::ios::binary);
        // 40000 objects over the sky (about 600 kB, past the size read on threads), every mark
        // class the chart draws among them; a fixed sequence, so every run draws the same.
        unsigned state = 12345;
        const auto next = [&state](unsigned range) {
            state = state * 1103515245u + 12345u;
            return (state >> 16) % range;
        };
        for (int i = 0; i < 40000; ++i)
            big << next(24) << ',' << next(60) << ',' << static_cast<int>(next(120)) - 30 << ',' << next(60) << ','
                << next(21) << '\n';
        big << "999,0,0,0,0\n";
    }
    ASSERT_GT(fs::file_size(path("many.dat")), 256u * 1024u);
    const std::string chart = testing::March1985Arguments + " --option 3 --object-file many.dat";
    const char* before = std::getenv("ZENOVAR_THREADS");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("ZENOVAR_THREADS", "1", 1);
    const ToolResult alone = run(chart + " --svg alone.svg");
    ::setenv("ZENOVAR_THREADS", "4", 1);
    const ToolResult threads = run(chart + " --svg threads.svg --pbm threads.pbm");
    if (before != nullptr) ::setenv("ZENOVAR_THREADS", kept.c_str(), 1);
    else ::unsetenv("ZENOVAR_THREADS");
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_EQ(threads.status, 0) << threads.err;
    EXPECT_TRUE(ReadWhole(path("alone.svg")) == ReadWhole(path("threads.svg")));
    const PixelPicture pbm = PbmPixels(ReadWhole(path("threads.pbm")));
    const PixelPicture drawn = Inked(DrawSvg(path("threads.svg"), 640, 200), 640, 200, false);
    EXPECT_EQ(UncoveredPixels(pbm, drawn), std::vector<std::string>{}) << Joined(UncoveredPixels(pbm, drawn));
    EXPECT_EQ(StrayPixels(drawn, pbm), std::vector<std::string>{});
}

TEST_F(ChartSvg, OnPaperEveryPictureIsTheSameWithItsColoursExchanged) {
    const std::string chart = testing::March1985Arguments + " --option 2";
    ASSERT_EQ(run(chart + " --svg chart.svg --png chart.png --png-aspect aspect.png").status, 0);
    const ToolResult paper = run(chart + " --paper --svg paper.svg --png paper.png --png-aspect paper-aspect.png");
    ASSERT_EQ(paper.status, 0) << paper.err;
    EXPECT_TRUE(WellFormedXml(path("paper.svg")));

    // The SVGs drawn: each grey the other's complement (within the rounding of the smoothing).
    const std::vector<unsigned char> light = DrawSvg(path("chart.svg"), 640, 200);
    const std::vector<unsigned char> dark = DrawSvg(path("paper.svg"), 640, 200);
    ASSERT_EQ(light.size(), dark.size());
    int differing = 0;
    for (std::size_t i = 0; i < light.size(); ++i) differing += std::abs(light[i] + dark[i] - 255) > 2;
    EXPECT_EQ(differing, 0);

    // The PNGs: the light pixels of one are the dark ones of the other, every one of them.
    for (const auto& [screenFile, paperFile] : {std::pair{"chart.png", "paper.png"}, std::pair{"aspect.png", "paper-aspect.png"}}) {
        const PixelPicture lit = PngPixels(path(screenFile), false);
        const PixelPicture inked = PngPixels(path(paperFile), true);
        EXPECT_EQ(lit.width, inked.width);
        EXPECT_EQ(lit.height, inked.height);
        EXPECT_EQ(lit.set, inked.set) << paperFile;
        EXPECT_GT(std::count(lit.set.begin(), lit.set.end(), 1), 1000) << screenFile << " shows no chart";
    }
}

TEST_F(ChartSvg, OnPaperTheGifIsTheSameAnimationWithItsTwoColoursExchanged) {
    const std::string night = testing::March1985Arguments + " --option 2 --frames 3 --every 30";
    ASSERT_EQ(run(night + " --gif night.gif").status, 0);
    ASSERT_EQ(run(night + " --paper --gif paper.gif").status, 0);
    const std::string screen = ReadWhole(path("night.gif"));
    const std::string paper = ReadWhole(path("paper.gif"));
    ASSERT_EQ(screen.size(), paper.size());
    ASSERT_GT(screen.size(), 19u);
    // "GIF89a", the 7 bytes of the screen descriptor, then the global colour table of two
    // entries: black and white, or on paper white and black. Every frame's pixels index that
    // table, so nothing else may differ.
    EXPECT_EQ(screen.substr(13, 6), std::string("\x00\x00\x00\xff\xff\xff", 6));
    EXPECT_EQ(paper.substr(13, 6), std::string("\xff\xff\xff\x00\x00\x00", 6));
    EXPECT_EQ(screen.substr(0, 13), paper.substr(0, 13));
    EXPECT_EQ(screen.substr(19), paper.substr(19));
}

TEST_F(ChartSvg, StandardOutputRefusalsAndTheWholeFileRule) {
    const std::string chart = testing::March1985Arguments + " --option 2";
    ASSERT_EQ(run(chart + " --svg chart.svg").status, 0);
    // "-" is standard output, instead of the positions; the same document as the file.
    const ToolResult out = run(chart + " --svg -");
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, ReadWhole(path("chart.svg")));

    struct Case {
        std::string arguments;
        std::string says;
    } cases[] = {
        {" --svg ''", "--svg"},
        {" --svg same.svg --svg-aspect same.svg", "name the same file"},
        {" --svg - --json", "standard output"},
        {" --paper --pbm chart.pbm", "--paper"},
        {" --paper", "--paper"},
    };
    for (const Case& c : cases) {
        const ToolResult refused = run(chart + c.arguments);
        EXPECT_EQ(refused.status, 2) << c.arguments;
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << c.arguments << ": " << refused.err;
        EXPECT_FALSE(fs::exists(path("same.svg")));
        EXPECT_FALSE(fs::exists(path("chart.pbm")));
    }
    // A folder is never written, and nothing else of the run is either.
    fs::create_directory(path("folder.svg"));
    const ToolResult folderRefused = run(chart + " --png first.png --svg folder.svg");
    EXPECT_EQ(folderRefused.status, 1);
    EXPECT_NE(folderRefused.err.find("folder.svg"), std::string::npos) << folderRefused.err;
    EXPECT_FALSE(fs::exists(path("first.png")));
}

}  // namespace
}  // namespace zenovar

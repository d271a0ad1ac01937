// zenovar-chart's pictures of the chart, run as a subprocess and read back with the image
// formats' own readers.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/chart/pixels.hpp"
#include "tests/support/chart_tool.hpp"
#include "tests/support/device_nodes.hpp"

namespace zenovar {
namespace {

namespace fs = std::filesystem;

using testing::ToolResult;

struct ChartImages : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("zenovar_images_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Run in the test's folder, where the catalogue is looked for first.
    ToolResult run(const std::string& arguments) { return testing::RunChartTool(arguments, folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// 1985 March 1, 22 h UT, 80 W, 40 N, facing south, plot option 2: kept as a golden picture.
const std::string March1985 = testing::March1985Arguments + " --option 2";

struct Png {
    int width = 0, height = 0;
    int bitDepth = 0, colourType = -1;
    std::vector<unsigned char> grey;  // one byte per pixel, 0 or 255
};

Png ReadPng(const std::string& file) {
    Png png;
    // The header as stored: bit depth and colour type of the file itself.
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(26);
    in.read(reinterpret_cast<char*>(head.data()), 26);
    png.bitDepth = head[24];
    png.colourType = head[25];
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return png;
    image.format = PNG_FORMAT_GRAY;
    png.grey.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, png.grey.data(), 0, nullptr)) return png;
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    return png;
}

testing::Pixels PngPixels(const Png& png, int rowOffset = 0, int rows = GraphicsHeight) {
    testing::Pixels out;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < png.width; ++x)
            if (png.grey[static_cast<std::size_t>((y + rowOffset) * png.width + x)] == 255) out.insert({x, y});
    return out;
}

TEST_F(ChartImages, EveryFormatShowsTheSamePixels) {
    // The golden is the chart without stars: a catalogue of the end record alone.
    std::ofstream(path("ZENOVAR.DAT"), std::ios::binary) << "999,0,0,0,0\r\n";
    const ToolResult result = run(March1985 + " --pbm '" + path("c.pbm") + "' --png '" + path("c.png") +
                                  "' --png-aspect '" + path("a.png") + "'");
    fs::remove(path("ZENOVAR.DAT"));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");

    const auto golden = testing::ReadPbm(std::string(ZENOVAR_GOLDEN_DIR) + "/1985_03_01_s.pbm");
    ASSERT_TRUE(golden.has_value());
    const auto pbm = testing::ReadPbm(path("c.pbm"));
    ASSERT_TRUE(pbm.has_value());
    EXPECT_EQ(testing::Difference(*golden, *pbm), "");

    const Png png = ReadPng(path("c.png"));
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 200);
    EXPECT_EQ(png.bitDepth, 1);
    EXPECT_EQ(png.colourType, 0);  // greyscale
    EXPECT_EQ(testing::Difference(*golden, PngPixels(png)), "");  // white is a set pixel

    // 640 x 480: output row r shows chart row floor(r * 200 / 480).
    const Png aspect = ReadPng(path("a.png"));
    ASSERT_EQ(aspect.width, 640);
    ASSERT_EQ(aspect.height, 480);
    EXPECT_EQ(aspect.bitDepth, 1);
    for (int r = 0; r < 480; ++r) {
        const int source = r * 200 / 480;
        testing::Pixels expected;
        for (const auto& [x, y] : *golden)
            if (y == source) expected.insert({x, 0});
        ASSERT_EQ(testing::Difference(expected, PngPixels(aspect, r, 1)), "") << "output row " << r;
    }
    // Nothing else is left in the folder: no temporary files.
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.png", "c.pbm", "c.png"}));
}

TEST_F(ChartImages, JsonAndImagesTogether) {
    const ToolResult alone = run(March1985 + " --json");
    const ToolResult both = run(March1985 + " --json --png '" + path("c.png") + "'");
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.out, alone.out);
    EXPECT_TRUE(fs::exists(path("c.png")));
}

TEST_F(ChartImages, AnExistingFileIsReplacedWhole) {
    {
        std::ofstream old(path("c.pbm"));
        old << std::string(100000, 'x');
    }
    ASSERT_EQ(run(March1985 + " --pbm '" + path("c.pbm") + "'").status, 0);
    EXPECT_EQ(fs::file_size(path("c.pbm")), 11u + 640u / 8u * 200u);  // "P4\n640 200\n" and the raster
}

TEST_F(ChartImages, AFileThatCannotBeWrittenIsNamedInOneLine) {
    fs::create_directories(folder / "taken.png");
    // A folder that does not exist, a folder in the way, a device of the test's own (never
    // replaced: its name must survive), where one can be made. No name at all is a usage
    // error (tests/app).
    std::vector<std::string> cases = {path("missing/c.png"), path("taken.png")};
    std::vector<std::string> left = {"taken.png"};
    if (testing::MakeCharacterDevice(folder / "full", testing::FullDevice)) {
        cases.push_back(path("full"));
        left.insert(left.begin(), "full");
    }
    for (const std::string& target : cases) {
        SCOPED_TRACE(target);
        const ToolResult result = run(March1985 + " --png '" + target + "'");
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(target), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    EXPECT_TRUE(fs::is_directory(folder / "taken.png"));
    if (left.size() == 2) {
        EXPECT_TRUE(testing::IsCharacterDevice(folder / "full"));
    }
    EXPECT_EQ(entries(), left);
}

TEST_F(ChartImages, ALinkStaysALinkToTheNewPicture) {
    {
        std::ofstream old(path("target.pbm"));
        old << "old";
    }
    fs::create_symlink(path("target.pbm"), path("link.pbm"));
    ASSERT_EQ(run(March1985 + " --pbm '" + path("link.pbm") + "'").status, 0);
    EXPECT_TRUE(fs::is_symlink(path("link.pbm")));
    EXPECT_TRUE(testing::ReadPbm(path("target.pbm")).has_value());
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.pbm", "target.pbm"}));
}

TEST_F(ChartImages, HelpTellsTheRowRuleAndWhatIsDrawn) {
    const ToolResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* text : {"--png", "--pbm", "--png-aspect", "floor(r * 200 / 480)", "ZENOVAR.DAT"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace zenovar

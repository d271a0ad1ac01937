// zenovar-chart never writes over what it reads or over its own standard output: an output
// that is the object file, the catalogue the lookup finds or the file standard output goes to,
// under any name (as typed, ./name, absolute, a link, a hard link, /dev/fd/N), is a usage
// error before anything is read or written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/chart_tool.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

namespace fs = std::filesystem;

using testing::ToolResult;

// Two objects and the end record, in the object list's form.
constexpr const char* ObjectList = "3.5,20,10,0,10\r\n3.8,-5,20,0,5\r\n999,0,0,0,0\r\n";
// A catalogue of the end record alone.
constexpr const char* EmptyCatalogue = "999,0,0,0,0\r\n";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ChartToolOutputTargets : ::testing::Test {
    testing::TempFolder folder;
    // A shell command run in the folder, "@chart@" in it standing for the tool, standard error
    // kept inside the folder.
    ToolResult shell(const std::string& command) const {
        return testing::RunShellInFolder(command, folder.path(), folder.path() / "err.txt");
    }
    std::string path(const std::string& name) const { return (folder.path() / name).string(); }
    std::vector<std::string> entries() const { return testing::EntryNames(folder.path()); }
};

// Each output option, with what it needs beside it to be taken.
struct OutputOption {
    const char* option;
    const char* with;
};
constexpr OutputOption OutputOptions[] = {
    {"--png", ""}, {"--pbm", ""}, {"--png-aspect", ""}, {"--report", ""}, {"--gif", "--frames 2 --every 15"},
};

bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST_F(ChartToolOutputTargets, AnOutputOntoTheObjectFileUnderAnyNameIsRefusedAndTheFileKept) {
    folder.write("MINE.TXT", ObjectList);
    folder.write("ZENOVAR.DAT", EmptyCatalogue);
    fs::create_symlink("MINE.TXT", path("link.txt"));
    fs::create_hard_link(path("MINE.TXT"), path("hard.txt"));
    // The object file as given, then the output's name for the same file.
    const std::pair<std::string, std::string> names[] = {
        {"MINE.TXT", "MINE.TXT"},      {"MINE.TXT", "./MINE.TXT"}, {"MINE.TXT", path("MINE.TXT")},
        {"MINE.TXT", "link.txt"},      {"MINE.TXT", "hard.txt"},   {"./MINE.TXT", "MINE.TXT"},
        {"mine.txt", "MINE.TXT"},  // the lookup in any letter case finds MINE.TXT
        {"link.txt", "../" + folder.path().filename().string() + "/MINE.TXT"},
    };
    const std::vector<std::string> before = entries();
    for (const OutputOption& output : OutputOptions) {
        for (const auto& [objectFile, outputName] : names) {
            const std::string command = "@chart@ " + testing::March1985Arguments + " --option 3 --object-file '" +
                                        objectFile + "' " + output.with + " " + output.option + " '" + outputName + "'";
            const ToolResult result = shell(command);
            EXPECT_EQ(result.status, 2) << command << "\n" << result.err;
            EXPECT_TRUE(OneLine(result.err)) << command << "\n" << result.err;
            EXPECT_NE(result.err.find(output.option), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("object file"), std::string::npos) << result.err;
            EXPECT_EQ(result.out, "") << command;
            EXPECT_EQ(ReadAll(path("MINE.TXT")), ObjectList) << command;
            EXPECT_EQ(entries(), before) << command;
        }
    }
}

TEST_F(ChartToolOutputTargets, AnOutputOntoTheCatalogueTheLookupFindsIsRefused) {
    folder.write("ZENOVAR.DAT", EmptyCatalogue);
    folder.write("data/ZENOVAR.DAT", EmptyCatalogue);
    fs::create_directory(path("elsewhere"));
    // Where the tool runs, ZENOVAR_DATA_DIR, the output's name; the catalogue found is the
    // current folder's if there is one, else the data folder's.
    struct Case {
        const char* runIn;
        const char* dataDir;
        const char* output;
        const char* catalogue;  // the file that must stay as it was
    };
    const Case cases[] = {
        {".", "", "ZENOVAR.DAT", "ZENOVAR.DAT"},
        {".", "data", "./ZENOVAR.DAT", "ZENOVAR.DAT"},
        {"elsewhere", "../data", "../data/ZENOVAR.DAT", "data/ZENOVAR.DAT"},
        {"elsewhere", "../data", "$ZENOVAR_DATA_DIR/ZENOVAR.DAT", "data/ZENOVAR.DAT"},
    };
    for (const OutputOption& output : OutputOptions) {
        for (const char* option : {"1", "2"}) {
            for (const Case& c : cases) {
                const std::string command = std::string("cd ") + c.runIn + " && export ZENOVAR_DATA_DIR=" + c.dataDir +
                                            " && @chart@ " + testing::March1985Arguments + " --option " + option + " " +
                                            output.with + " " + output.option + " \"" + c.output + "\"";
                const ToolResult result = shell(command);
                EXPECT_EQ(result.status, 2) << command << "\n" << result.err;
                EXPECT_TRUE(OneLine(result.err)) << command << "\n" << result.err;
                EXPECT_NE(result.err.find("catalogue"), std::string::npos) << result.err;
                EXPECT_EQ(result.out, "") << command;
                EXPECT_EQ(ReadAll(path(c.catalogue)), EmptyCatalogue) << command;
            }
        }
    }
}

// With mine.txt and MINE.TXT both there, the object file is the one named exactly: the other
// is no input and may be written.
TEST_F(ChartToolOutputTargets, TheExactNameIsTheInputWhenNamesDifferOnlyInLetterCase) {
    folder.write("mine.txt", ObjectList);
    folder.write("MINE.TXT", "not an object list");
    folder.write("ZENOVAR.DAT", EmptyCatalogue);
    const std::string start = "@chart@ " + testing::March1985Arguments + " --option 3 --object-file ";
    const ToolResult written = shell(start + "mine.txt --report MINE.TXT");
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(ReadAll(path("mine.txt")), ObjectList);
    EXPECT_NE(ReadAll(path("MINE.TXT")).find("Solar System"), std::string::npos) << ReadAll(path("MINE.TXT"));
    const ToolResult refused = shell(start + "mine.txt --report ./mine.txt");
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_EQ(ReadAll(path("mine.txt")), ObjectList);
}

// The file standard output goes to, given to an output by a path, would hold two outputs.
TEST_F(ChartToolOutputTargets, AnOutputThatIsStandardOutputsFileIsRefused) {
    folder.write("ZENOVAR.DAT", EmptyCatalogue);
    const std::string chart = "@chart@ " + testing::March1985Arguments;
    const char* commands[] = {
        "--report /dev/stdout > o.txt",
        "--report /dev/fd/1 > o.txt",
        "--report o.txt > o.txt",
        "--png ./o.txt >> o.txt",
        "--gif o.txt --frames 2 --every 15 > o.txt",
    };
    for (const char* arguments : commands) {
        fs::remove(path("o.txt"));
        const ToolResult result = shell(chart + " " + arguments);
        EXPECT_EQ(result.status, 2) << arguments << "\n" << result.err;
        EXPECT_TRUE(OneLine(result.err)) << arguments << "\n" << result.err;
        EXPECT_NE(result.err.find("standard output"), std::string::npos) << result.err;
        EXPECT_EQ(ReadAll(path("o.txt")), "") << arguments;
    }
    // Descriptor 3 given to the tool's standard output and named as an output.
    fs::remove(path("o.txt"));
    const ToolResult third = shell("exec 3>o.txt; " + chart + " --report /dev/fd/3 >&3");
    EXPECT_EQ(third.status, 2) << third.err;
    EXPECT_EQ(ReadAll(path("o.txt")), "");
    // Another file while standard output goes to o.txt is written as ever.
    fs::remove(path("o.txt"));
    const ToolResult other = shell(chart + " --report r.prn > o.txt");
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_NE(ReadAll(path("o.txt")).find("Mercury"), std::string::npos);
    EXPECT_NE(ReadAll(path("r.prn")).find("Solar System"), std::string::npos);
}

}  // namespace
}  // namespace zenovar

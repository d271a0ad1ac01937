// zenovar-chart's own usage errors: each a single line on standard error naming what is wrong,
// exit status 2 and nothing on standard output (nor in a file standard output was sent to).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/chart_tool.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

using testing::ToolResult;

const std::string& March1985 = testing::March1985Arguments;

struct UsageCase {
    std::string arguments;
    std::string line;  // the whole message, without its line end
};

void ExpectRefused(const UsageCase& c, const ToolResult& result) {
    EXPECT_EQ(result.status, 2) << c.arguments << "\n" << result.err;
    EXPECT_EQ(result.err, "zenovar-chart: " + c.line + "\n") << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
}

// A repeated option or one the tool does not know: the tool's own line, not the parser's.
TEST(ChartToolUsage, ARepeatedOrMisspeltOptionGetsItsOwnLine) {
    const UsageCase cases[] = {
        {March1985 + " --year 1980", "--year given twice"},
        {March1985 + " --year=1980", "--year given twice"},
        {March1985 + " --json --json", "--json given twice"},
        {March1985 + " --png a.png --png=b.png", "--png given twice"},
        {"--year 1985 --yea 1980", "unknown option --yea; did you mean --year?"},
        {March1985 + " --jsno", "unknown option --jsno; did you mean --json?"},
        {March1985 + " --horizn=s", "unknown option --horizn; did you mean --horizon?"},
        {March1985 + " --fram 3 --every 15", "unknown option --fram; did you mean --frames?"},
        {March1985 + " --colour red", "unknown option --colour; see --help"},
    };
    for (const UsageCase& c : cases) ExpectRefused(c, testing::RunChartTool(c.arguments));
}

// The night's options that make no night, or whole numbers given with a fraction.
TEST(ChartToolUsage, TheNightsOptionsAreRefusedAlone) {
    const UsageCase cases[] = {
        {March1985 + " --every 15", "--every needs --frames; accepted: the number of frames, from 1 to 10000"},
        {March1985 + " --every 15 --gif n.gif", "--every needs --frames; accepted: the number of frames, from 1 to 10000"},
        {March1985 + " --frames 1.5 --every 15",
         "--frames \"1.5\" is not a whole number; accepted: a whole number from 1 to 10000"},
        {March1985 + " --frames 2 --every 15 --gif n.gif --delay 100.5",
         "--delay \"100.5\" is not a whole number; accepted: a whole number from 1 to 655350"},
        {March1985 + " --frames 2 --every 15 --play --delay 0.5",
         "--delay \"0.5\" is out of range; accepted: a whole number from 1 to 655350"},
        {March1985 + " --frames 2 --every 15 --play --json", "--play and --json both need standard output"},
    };
    for (const UsageCase& c : cases) ExpectRefused(c, testing::RunChartTool(c.arguments));
}

// The play draws escapes for a terminal: standard output that is a file or a pipe takes none.
TEST(ChartToolUsage, PlayNeedsATerminalOnStandardOutput) {
    testing::TempFolder folder;
    const UsageCase piped{March1985 + " --frames 2 --every 15 --play",
                          "--play needs a terminal on standard output; accepted: --gif FILE for a file"};
    ExpectRefused(piped, testing::RunChartTool(piped.arguments));
    const ToolResult toFile = testing::RunChartTool(piped.arguments + " > o.txt", folder.path());
    ExpectRefused(piped, toFile);
    std::ifstream written(folder.path() / "o.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << written.rdbuf();
    EXPECT_EQ(bytes.str(), "");
}

}  // namespace
}  // namespace zenovar

// Runs the zenovar-chart executable as its users do and reads back what it writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/chart_tool.hpp"
#include "tests/support/device_nodes.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using zenovar::testing::ToolResult;

// The arguments form one string that a shell splits, so quotes, $(printf ...) and a redirection
// placed in it all take effect. A value holding blanks has to bring its own quotes.
ToolResult RunTool(const std::string& arguments) { return zenovar::testing::RunChartTool(arguments); }

// Holds an accepted set of values but picks no output form, so each test appends its own. It ends
// without a blank, so whatever is appended must begin with one.
const std::string Date1980July27 =
    "--year 1980 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon s";

// The body objects of the JSON output by name, each with its slot, right ascension and
// declination.
struct Body {
    int slot;
    // Right ascension is in hours and declination in degrees: the Sun at 8.4258 h stands at about
    // 126.4 degrees, close to its longitude of 124.06 on the same date.
    double rightAscension, declination;
};

// An object that departs from the pattern in key order, spacing or number form is passed over
// without an error, and a repeated name keeps its last object. Callers therefore check the size
// and the names of the map before relying on it.
std::map<std::string, Body> BodiesOf(const std::string& json) {
    std::map<std::string, Body> bodies;
    // The number class takes signs and exponents such as 1e-05 but no other letters, so a body
    // with nan for a coordinate drops out of the map.
    const std::regex body(
        R"re(\{"slot":(\d+),"name":"(\w+)","rightAscension":(-?[0-9.e+-]+),"declination":(-?[0-9.e+-]+)\})re");
    for (std::sregex_iterator it(json.begin(), json.end(), body), end; it != end; ++it) {
        bodies[(*it)[2]] = {std::stoi((*it)[1]), std::stod((*it)[3]), std::stod((*it)[4])};
    }
    return bodies;
}

// Takes the first place in the text where the quoted name is followed by a number, which suits the
// members standing ahead of the bodies array. The name enters the pattern unescaped, so it must
// hold no regex metacharacters.
double Member(const std::string& json, const std::string& name) {
    const std::regex member("\"" + name + "\":(-?[0-9.e+-]+)");
    std::smatch match;
    // NaN equals nothing and lies in no range, so a member that is absent fails the caller's
    // EXPECT_EQ, EXPECT_NEAR or EXPECT_GE instead of passing for a zero.
    if (!std::regex_search(json, match, member)) return std::nan("");
    return std::stod(match[1]);
}

TEST(ChartTool, JsonMatchesThe1980July27Table) {
    const ToolResult r = RunTool(Date1980July27 + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // 1980 is a leap year: January to June hold 182 days, and 182 + 27 = 209.
    EXPECT_EQ(Member(r.out, "dayNumber"), 209);
    EXPECT_EQ(Member(r.out, "universalTime"), 0);
    // The years 1975 to 1979 hold 1826 days, and 1826 + 209 = 2035, so the count has 1 on 1975
    // January 1.
    EXPECT_EQ(Member(r.out, "daysSinceEpoch"), 2035);
    EXPECT_NEAR(Member(r.out, "sunMeanAnomaly"), 202.2807, 1e-4);
    EXPECT_NEAR(Member(r.out, "sunLongitude"), 124.0647, 1e-4);
    // This is 180.3995 degrees from the Sun's longitude above, not exactly 180, so the two values
    // are pinned separately and one must not be derived from the other.
    EXPECT_NEAR(Member(r.out, "earthLongitude"), 304.4642, 1e-4);
    EXPECT_NEAR(Member(r.out, "earthRadius"), 1.01547, 1e-5);
    EXPECT_GE(Member(r.out, "localSiderealTime"), 0.0);
    EXPECT_LE(Member(r.out, "localSiderealTime"), 24.0);

    struct Expected { const char* name; int slot; double ra, dec; } table[] = {
        {"Mercury", 1, 7.1302, 19.5826},  {"Venus", 2, 5.4999, 18.3807},
        {"Mars", 4, 12.5764, -3.6011},    {"Jupiter", 5, 10.8384, 8.5258},
        {"Saturn", 6, 11.6791, 4.3884},   {"Uranus", 7, 15.2664, -17.8373},
        {"Neptune", 8, 17.2933, -21.6767}, {"Pluto", 9, 13.7734, 7.2397},
        {"Sun", 10, 8.4258, 19.2322},
    };
    const auto bodies = BodiesOf(r.out);
    // Ten is the nine rows of the table plus the Moon, which is checked by name and slot further
    // down. Earth has no object, which is why slot 3 is absent.
    EXPECT_EQ(bodies.size(), 10u) << r.out;
    EXPECT_EQ(bodies.count("Earth"), 0u);
    for (const auto& e : table) {
        SCOPED_TRACE(e.name);
        // Must come before at(), which throws for a name that is not in the map.
        ASSERT_EQ(bodies.count(e.name), 1u);
        const Body& b = bodies.at(e.name);
        EXPECT_EQ(b.slot, e.slot);
        EXPECT_NEAR(b.rightAscension, e.ra, 1e-4);
        EXPECT_NEAR(b.declination, e.dec, 1e-4);
    }
    ASSERT_EQ(bodies.count("Moon"), 1u);
    EXPECT_EQ(bodies.at("Moon").slot, 11);
}

TEST(ChartTool, JsonHasExactlyTheListedMembersInSlotOrder) {
    const ToolResult r = RunTool(Date1980July27 + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // The trailing comma is optional because the last of the ten objects has none. Inside an
    // object anything but braces passes here, since BodiesOf is what checks the inner keys.
    const std::regex shape(
        R"re(\{"dayNumber":[^,]+,"universalTime":[^,]+,"localSiderealTime":[^,]+,"daysSinceEpoch":[^,]+,)re"
        R"re("sunMeanAnomaly":[^,]+,"sunLongitude":[^,]+,"earthLongitude":[^,]+,"earthRadius":[^,]+,)re"
        R"re("bodies":\[(\{[^{}]*\},?){10}\]\}\n)re");
    // regex_match has to consume the whole output, so an added member, a blank between members or
    // text after the final line feed fails, where a search would let it through.
    EXPECT_TRUE(std::regex_match(r.out, shape)) << r.out;
    std::string slots;
    const std::regex slot(R"re("slot":(\d+))re");
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), slot), end; it != end; ++it)
        slots += (*it)[1].str() + " ";
    EXPECT_EQ(slots, "1 2 4 5 6 7 8 9 10 11 ");
}

TEST(ChartTool, ValuesAreReadLikeTheDialogueAnswers) {
    // Blanks around a number are ignored and the D exponent is accepted, as in the dialogue.
    const ToolResult plain = RunTool(Date1980July27 + " --json");
    // Spells the same inputs differently: 2.7D1 is 27, 4e1 is 40, and a capital S with blanks
    // stands for s. Comparing the complete output shows that each spelling reached the calculation
    // as the same value.
    const ToolResult spelled = RunTool(
        "--year ' 1980 ' --month 7 --day 2.7D1 --hour 0 --west-longitude '' --latitude 4e1 "
        "--horizon ' S ' --json");
    ASSERT_EQ(spelled.status, 0) << spelled.err;
    EXPECT_EQ(spelled.out, plain.out);
}

TEST(ChartTool, RefusedValueEndsWithStatusTwoAndOneLine) {
    struct Case { const char* arguments; const char* option; } cases[] = {
        {"--year 2001 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon S", "--year"},
        {"--year 1974 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon S", "--year"},
        {"--year 1980 --month 13 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon S", "--month"},
        {"--year 1980 --month 7 --day 0 --hour 0 --west-longitude 0 --latitude 40 --horizon S", "--day"},
        {"--year 1980 --month 7 --day 27 --hour 25 --west-longitude 0 --latitude 40 --horizon S", "--hour"},
        {"--year 1980 --month 7 --day 27 --hour 0 --west-longitude 361 --latitude 40 --horizon S", "--west-longitude"},
        {"--year 1980 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude -91 --horizon S", "--latitude"},
        {"--year 1980 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon West", "--horizon"},
        {"--year abc --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon S", "--year"},
        {"--year 1e39 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon S", "--year"},
        {"--year 1980 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon S --option 3", "--object-file"},
    };
    // Each row spoils one thing and leaves the rest acceptable, so the option named in the message
    // can only come from that fault. In the last row 3 is itself a usable option, and the
    // complaint is about the object file it needs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolResult r = RunTool(std::string(c.arguments) + " --json");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Guards the next check: for an empty string find gives npos and size() - 1 wraps round to
        // the same value, so the two would compare equal.
        ASSERT_FALSE(r.err.empty());
        // The first line feed being the last byte means there is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("accepted"), std::string::npos) << r.err;
    }
}

// A fraction above the upper limit still counts as inside it: 2000.99 passes where 2001 is
// refused, 24.99 where 25 is, 360.99 where 361 is, and -90.99 where -91 is. Tightening a limit to
// the bare whole number would break this.
TEST(ChartTool, AcceptedEdgesOfTheRanges) {
    const ToolResult r = RunTool(
        "--year 2000.99 --month 12.99 --day 31.99 --hour 24.99 --west-longitude 360.99 "
        "--latitude -90.99 --horizon w --option 0 --json");
    EXPECT_EQ(r.status, 0) << r.err;
    // Searching the whole text works because no member or body name contains these letters in
    // lower case.
    EXPECT_EQ(r.out.find("nan"), std::string::npos);
    EXPECT_EQ(r.out.find("inf"), std::string::npos);
}

TEST(ChartTool, HelpNamesEveryOption) {
    const ToolResult r = RunTool("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--year", "--month", "--day", "--hour", "--west-longitude",
                               "--latitude", "--horizon", "--option", "--object-file", "--json", "--report"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

}  // namespace

namespace {

TEST(ChartTool, PlainTableUsesTheNumberTextInPrintZones) {
    const ToolResult result = RunTool(Date1980July27);
    ASSERT_EQ(result.status, 0) << result.err;
    // Keyed by the first word of each line, so headings get rows too, and a later line with the
    // same first word replaces the earlier one.
    std::map<std::string, std::string> rows;
    std::size_t start = 0;
    while (start < result.out.size()) {
        const std::size_t end = result.out.find('\n', start);
        const std::string line = result.out.substr(start, end - start);
        rows[line.substr(0, line.find(' '))] = line;
        // Without this case a last line lacking its line feed would make end + 1 wrap to 0 and the
        // loop would start again from the top.
        start = end == std::string::npos ? result.out.size() : end + 1;
    }
    ASSERT_EQ(rows.count("Mercury"), 1u) << result.out;
    const std::string& mercury = rows["Mercury"];
    // right ascension in the second zone, declination in the third, each with its sign blank
    EXPECT_EQ(mercury.substr(14, 4), " 7.1") << mercury;
    // Zones are 14 columns wide, so the third starts at 28. A positive 19.5826 shows as " 19."
    // there, while the minus of -3.6011 takes the blank's place and gives "-3.6" for Mars.
    EXPECT_EQ(mercury.substr(28, 4), " 19.") << mercury;
    EXPECT_EQ(rows["Mars"].substr(28, 4), "-3.6") << rows["Mars"];
    EXPECT_EQ(rows.count("Earth"), 0u);
    EXPECT_EQ(rows.count("Moon"), 1u);
}

}  // namespace

namespace {

// Exactly one line, and no byte that could drive a terminal (controls, DEL, bytes above 0x7f).
bool OnePlainLine(const std::string& text) {
    if (text.empty() || text.back() != '\n') return false;
    // Stops short of the final line feed, already checked, so that any earlier one is caught as a
    // control byte and a second line is refused.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x7f) return false;
    }
    return true;
}

// Lacks one required option on purpose: alone it is the case of a missing option, and tests that
// need a latitude append it.
const std::string AllButLatitude =
    "--year 1980 --month 7 --day 27 --hour 0 --west-longitude 0 --horizon s";

TEST(ChartToolMessages, ControlBytesOfARefusedValueAreWrittenEscaped) {
    // printf in the shell makes the raw bytes: ESC [ 2 J (clear the screen), a line feed, a
    // carriage return, a byte of UTF-8's upper half.
    struct Case { const char* bytes; const char* shown; } cases[] = {
        {"19\\033[2J85", R"(19\x1b[2J85)"},
        {"19\\n85", R"(19\n85)"},
        {"19\\r85", R"(19\r85)"},
        {"19\\302\\23385", R"(19\xc2\x9b85)"},
        {"a\\134b\\042c", R"(a\\b\"c)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The double quotes around $(...) keep a line feed or blank inside one argument. The shell
        // drops only trailing line feeds from a substitution, so the one in the middle of 19\n85
        // arrives. An octal escape ends after three digits, which leaves the 85 after \233 as
        // plain text.
        const ToolResult r = RunTool(std::string("--month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon s --year \"$(printf '") + c.bytes + "')\"");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(OnePlainLine(r.err)) << r.err;
        // The message puts the value in double quotes, which is why a quote or backslash within
        // the value has to be escaped as well.
        EXPECT_NE(r.err.find(std::string("--year \"") + c.shown + "\""), std::string::npos) << r.err;
    }
}

// Standard output on a full device of the test's own.
TEST(ChartToolMessages, AFailedWriteOfStandardOutputIsReported) {
    const zenovar::testing::TempFolder folder;
    const std::string full = (folder.path() / "full").string();
    // Creating a device node usually takes privileges an ordinary user lacks, so the test is
    // skipped there, not failed.
    if (!zenovar::testing::MakeCharacterDevice(full, zenovar::testing::FullDevice))
        GTEST_SKIP() << "no device node can be made here";
    // Covers the three kinds of text sent to standard output: JSON, the plain table and the help.
    for (const char* arguments : {" --latitude 40 --json", " --latitude 40", " --help"}) {
        SCOPED_TRACE(arguments);
        const std::string command =
            std::string(arguments) == " --help" ? "--help" : AllButLatitude + arguments;
        const ToolResult r = RunTool(command + " >'" + full + "'");
        // Status 1 marks output that could not be written; refused arguments give 2.
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(OnePlainLine(r.err)) << r.err;
        EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    }
}

TEST(ChartToolMessages, UsageErrorsAreOneLineNamingTheOption) {
    struct Case { std::string arguments; const char* option; const char* says; } cases[] = {
        // a missing value does not take the next option as its value
        {AllButLatitude + " --latitude --json", "--latitude", "needs a value"},
        {AllButLatitude + " --json --latitude", "--latitude", "needs a value"},
        {"--year --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 4 --horizon s", "--year", "needs a value"},
        {AllButLatitude, "--latitude", "required"},
        {AllButLatitude + " --latitude 4 --bogus", "--bogus", "unknown option"},
        {AllButLatitude + " --latitude 4 extra", "extra", "not expected"},
        {AllButLatitude + " --latitude 4 --year 1981", "--year", "given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolResult r = RunTool(c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(OnePlainLine(r.err)) << r.err;
        EXPECT_EQ(r.err.rfind("zenovar-chart: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("\"--json\""), std::string::npos) << r.err;
    }
    // A value that only looks like an option is still a value when joined with '='.
    const ToolResult joined = RunTool(AllButLatitude + " --latitude=--json");
    EXPECT_EQ(joined.status, 2);
    EXPECT_NE(joined.err.find("is not a number"), std::string::npos) << joined.err;
}

}  // namespace

namespace {

// The printer's bytes for 1985 March 1, 22 h UT, 80 W, 40 N, facing south: the report derived
// by hand beside the program-level tests, carriage returns included.
TEST(ChartToolReport, TheReportIsWhatThePrinterWouldReceive) {
    // The process id keeps test runs going on at the same time from writing to one another's
    // report.
    const std::string path = ::testing::TempDir() + "zenovar_chart_report_" + std::to_string(getpid()) + ".prn";
    const ToolResult r = RunTool(
        "--year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon s --option 2 "
        "--report '" + path + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // Gives an empty string when the file cannot be opened. Binary mode matters because the
    // comparison includes carriage returns.
    auto read = [](const std::string& name) {
        std::string bytes;
        if (FILE* file = fopen(name.c_str(), "rb")) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
            fclose(file);
        }
        return bytes;
    };
    const std::string expected = read(ZENOVAR_EXPECTED_REPORT);
    // Without this an unreadable expected file and an unwritten report would both read as empty
    // and compare equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(read(path), expected);
    std::remove(path.c_str());
}

TEST(ChartToolReport, AReportThatCannotBeWrittenFailsTheRunWithOneLine) {
    // The test's own folder, and a full device of its own (never written: a device is refused
    // before any write).
    const zenovar::testing::TempFolder folder;
    // A folder cannot be opened for writing as a file, so this target works without privileges and
    // the loop has at least one case even where no device can be made.
    std::vector<std::string> targets = {folder.path().string()};
    const std::string full = (folder.path() / "full").string();
    if (zenovar::testing::MakeCharacterDevice(full, zenovar::testing::FullDevice)) targets.push_back(full);
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        const ToolResult r = RunTool(Date1980July27 + " --report " + target);
        EXPECT_EQ(r.status, 1);
        // Only the text up to the colon is fixed, because the reason that follows differs between
        // a folder and a device.
        EXPECT_EQ(r.err.rfind(std::string("zenovar-chart: cannot write ") + target + ": ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

}  // namespace

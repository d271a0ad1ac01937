// Compares zenovar-chart's --json output with the reference file golden/chart_json.golden,
// every float bit for bit. The worked examples are checked to 1e-4 elsewhere; this catches
// what those pass: a constant wrong in its last digit, or one step done in double precision.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Checks the chart tool against stored results by running it as a separate process for each set of
// options. ReadGolden splits the reference file into sets, RunAll turns each set into a command
// line and returns the outputs in the order of the sets, and JsonMembers makes each output a map
// from member name to number text. FloatBits then turns the reference text and the new text into
// bit patterns to compare. A run that failed reaches the comparison as an empty string. The second
// test checks the parsing and the bit conversion on fixed text, without starting the tool.
extern char** environ;

namespace {

struct GoldenSet {
    // Counted from 1, comments and blank lines included, so a failure message points to the place
    // in the file.
    int line = 0;
    std::vector<std::string> options;  // year month day hour west-longitude latitude horizon
    std::vector<std::string> values;   // in the order of the file's member list
};

// The two lists are parallel: values[m] of each set belongs to members[m], which the test relies
// on after comparing their sizes.
struct GoldenFile {
    std::vector<std::string> members;
    std::vector<GoldenSet> sets;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

GoldenFile ReadGolden(const std::string& path) {
    GoldenFile golden;
    std::ifstream in(path);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string membersTag = "# members:";
        // This check must come before the one for '#', since the member list itself stands in a
        // line that begins with '#'.
        if (text.rfind(membersTag, 0) == 0) {
            golden.members = Words(text.substr(membersTag.size()));
        } else if (!text.empty() && text[0] != '#') {
            std::vector<std::string> words = Words(text);
            GoldenSet set;
            set.line = line;
            // A line with fewer than seven words gives a set with few options and no values; it is
            // kept, so that the test stops on it by its line number instead of passing over it.
            const std::size_t optionCount = std::min<std::size_t>(7, words.size());
            set.options.assign(words.begin(), words.begin() + optionCount);
            set.values.assign(words.begin() + optionCount, words.end());
            golden.sets.push_back(set);
        }
    }
    return golden;
}

// The numeric members of one --json output by name: the sky values by their own names, the
// bodies' as "Mars.declination".
std::map<std::string, std::string> JsonMembers(const std::string& json) {
    std::map<std::string, std::string> members;
    const std::string::size_type bodiesAt = json.find("\"bodies\":[");
    const std::string top = json.substr(0, bodiesAt);
    // The value may hold lower-case letters so that an exponent is taken whole, as in 1e-05. A
    // quoted value does not match, because its first character is the quote.
    const std::regex number(R"re("(\w+)":(-?[0-9a-z.+-]+))re");
    for (std::sregex_iterator it(top.begin(), top.end(), number), end; it != end; ++it)
        members[(*it)[1]] = (*it)[2];
    if (bodiesAt == std::string::npos) return members;
    const std::string bodies = json.substr(bodiesAt);
    // Matches an object without braces inside it, so each body must be flat to be found as one
    // piece.
    const std::regex body(R"re(\{[^{}]*\})re");
    const std::regex name(R"re("name":"(\w+)")re");
    for (std::sregex_iterator b(bodies.begin(), bodies.end(), body), end; b != end; ++b) {
        // Kept in a named string because the regex iterators and the match below refer to its
        // characters rather than holding a copy.
        const std::string object = b->str();
        std::smatch match;
        if (!std::regex_search(object, match, name)) continue;
        const std::string bodyName = match[1];
        for (std::sregex_iterator it(object.begin(), object.end(), number); it != end; ++it)
            if ((*it)[1] != "slot") members[bodyName + "." + (*it)[1].str()] = (*it)[2];
    }
    return members;
}

// Parses straight to float, without a step through double that could round twice. The whole text
// must be used up, otherwise the result is false and bits keeps its old value. Comparing patterns
// instead of values also tells 0 from -0.
bool FloatBits(const std::string& text, std::uint32_t& bits) {
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    bits = std::bit_cast<std::uint32_t>(value);
    return true;
}

// Runs the tool once per set, several at a time (the sanitizer build starts slowly), each
// writing into its own file; returns each set's output.
std::vector<std::string> RunAll(const std::vector<GoldenSet>& sets) {
    const std::string directory = ::testing::TempDir() + "zenovar_golden_" + std::to_string(getpid());
    mkdir(directory.c_str(), 0700);
    const char* const names[] = {"--year", "--month", "--day", "--hour",
                                 "--west-longitude", "--latitude", "--horizon"};
    std::vector<std::string> outputs(sets.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    auto fileOf = [&](std::size_t i) { return directory + "/" + std::to_string(i) + ".json"; };
    // Waits for whichever child ends first and files its output under the index of its set, so the
    // order of finishing does not matter. A non-zero exit or a death by signal leaves an empty
    // string, even if something was written.
    auto reap = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        const auto it = running.find(pid);
        if (it == running.end()) return;
        std::ifstream in(fileOf(it->second));
        std::ostringstream text;
        text << in.rdbuf();
        outputs[it->second] = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text.str() : "";
        std::remove(fileOf(it->second).c_str());
        running.erase(it);
    };
    while (next < sets.size() || !running.empty()) {
        // At most 16 children run at once; at that limit, or once the last set has been started,
        // the other branch waits for one to end.
        if (next < sets.size() && running.size() < 16) {
            std::vector<std::string> arguments{ZENOVAR_CHART_PATH};
            for (std::size_t k = 0; k < sets[next].options.size(); ++k) {
                arguments.push_back(names[k]);
                arguments.push_back(sets[next].options[k]);
            }
            arguments.push_back("--json");
            // The pointers are taken only after the last argument is added: a growing vector moves
            // its strings and would leave earlier pointers dangling.
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, fileOf(next).c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            pid_t pid = 0;
            // A child that could not be started is not entered in running, so nothing waits for it
            // and its output stays empty.
            if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
                running[pid] = next;
            posix_spawn_file_actions_destroy(&actions);
            ++next;
        } else {
            reap();
        }
    }
    // Removes only an empty directory, which is why reap deletes each output file once it is read.
    rmdir(directory.c_str());
    return outputs;
}

std::string Described(const GoldenSet& set) {
    std::string text = "line " + std::to_string(set.line) + " (";
    for (std::size_t k = 0; k < set.options.size(); ++k) text += (k ? " " : "") + set.options[k];
    return text + ")";
}

TEST(ChartGolden, EveryValueOfEverySetIsBitForBitTheReference) {
    const GoldenFile golden = ReadGolden(ZENOVAR_CHART_GOLDEN);
    // The minimum sizes keep an absent or cut-off reference file from passing with nothing
    // compared.
    ASSERT_GE(golden.members.size(), 28u) << "no member list in " << ZENOVAR_CHART_GOLDEN;
    ASSERT_GE(golden.sets.size(), 200u) << ZENOVAR_CHART_GOLDEN;
    const std::vector<std::string> outputs = RunAll(golden.sets);

    int differing = 0;
    std::string first;
    for (std::size_t i = 0; i < golden.sets.size(); ++i) {
        const GoldenSet& set = golden.sets[i];
        ASSERT_EQ(set.options.size(), 7u) << Described(set);
        ASSERT_EQ(set.values.size(), golden.members.size()) << Described(set);
        ASSERT_FALSE(outputs[i].empty()) << Described(set) << ": the tool failed";
        const std::map<std::string, std::string> now = JsonMembers(outputs[i]);
        for (std::size_t m = 0; m < golden.members.size(); ++m) {
            const std::string& member = golden.members[m];
            const auto found = now.find(member);
            const std::string newText = found == now.end() ? "(missing)" : found->second;
            std::uint32_t oldBits = 0, newBits = 0;
            // An unreadable reference value stops the test, while a missing or unreadable new
            // value counts as a difference.
            ASSERT_TRUE(FloatBits(set.values[m], oldBits)) << Described(set) << " " << member;
            if (found != now.end() && FloatBits(newText, newBits) && newBits == oldBits) continue;
            if (differing++ == 0) {
                first = Described(set) + " " + member + ": reference " + set.values[m] +
                        ", now " + newText;
            }
            break;  // one difference per set is enough to count it
        }
    }
    EXPECT_EQ(differing, 0) << differing << " of " << golden.sets.size()
                            << " sets differ; the first: " << first;
}

// The comparison itself must see a change in the last bit of any member.
TEST(ChartGolden, MembersAreReadWithEveryBit) {
    const std::string json =
        R"({"dayNumber":209,"sunLongitude":124.06467,"bodies":[{"slot":4,"name":"Mars",)"
        R"("rightAscension":12.576414,"declination":-3.6011267}]})";
    const auto members = JsonMembers(json);
    // Two sky values and two of Mars: slot is left out by name, and name is quoted.
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members.at("Mars.declination"), "-3.6011267");
    EXPECT_EQ(members.count("Mars.slot"), 0u);
    std::uint32_t a = 0, b = 0;
    ASSERT_TRUE(FloatBits("-3.6011267", a));
    // the next float below: the shortest text of bits + 1
    ASSERT_TRUE(FloatBits("-3.601127", b));
    // In a negative float a larger pattern means a larger magnitude, so one more bit is one step
    // down, here 2^-22 or about 0.00000024.
    EXPECT_EQ(b, a + 1);
    // The parser stops at the x after taking 12.5, and the unused rest makes the text invalid.
    EXPECT_FALSE(FloatBits("12.5x", a));
}

}  // namespace

// zenovar-chart's output files as a script meets them: standard output for "-", files written
// whole or not at all and keeping their permissions, nothing left behind by a signal, and
// every fault in the outputs' names a usage error before anything is written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/chart_tool.hpp"
#include "tests/support/device_nodes.hpp"
#include "tests/support/temp_folder.hpp"

extern char** environ;

namespace zenovar {
namespace {

namespace fs = std::filesystem;

using testing::ToolResult;

const std::string Date1985March1 = testing::March1985Arguments + " --option 2";
const std::string Date1980July27 =
    "--year 1980 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon s";

// "P4\n640 200\n" and 80 bytes to each of the 200 rows.
constexpr std::uintmax_t PbmSize = 11 + 80 * 200;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

struct ChartToolOutputs : ::testing::Test {
    testing::TempFolder folder;
    ToolResult run(const std::string& arguments) { return testing::RunChartTool(arguments, folder.path()); }
    // A shell command run in the folder, "@chart@" in it standing for the tool: its status,
    // standard output and standard error.
    ToolResult shell(const std::string& command) {
        const fs::path err = folder.path().parent_path() / (folder.path().filename().string() + ".err");
        return testing::RunShellInFolder(command, folder.path(), err);
    }
    std::string path(const std::string& name) const { return (folder.path() / name).string(); }
    std::vector<std::string> entries() const { return testing::EntryNames(folder.path()); }
    mode_t permissions(const std::string& name) const {
        struct stat status {};
        EXPECT_EQ(::stat(path(name).c_str(), &status), 0) << name;
        return status.st_mode & 07777;
    }
};

// "-" puts the very bytes of the file on standard output, and nothing else there.
TEST_F(ChartToolOutputs, ADashIsStandardOutputForEachFile) {
    for (const char* option : {"--png", "--pbm", "--png-aspect", "--report"}) {
        SCOPED_TRACE(option);
        const ToolResult file = run(Date1985March1 + " " + option + " kept");
        ASSERT_EQ(file.status, 0) << file.err;
        const ToolResult piped = run(Date1985March1 + " " + option + " -");
        ASSERT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.err, "");
        const std::string kept = ReadAll(path("kept"));
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(piped.out, kept);
        fs::remove(path("kept"));
    }
    // Into a pipe, as a script uses it; the reader sees the PNG signature first.
    const ToolResult pipe = run(Date1985March1 + " --png - | head -c 8 | od -An -c");
    EXPECT_NE(pipe.out.find("P   N   G"), std::string::npos) << pipe.out;
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

// A named pipe (which nobody reads) and a device (the test's own, where one can be made) are
// refused for the report as for the pictures, before anything is written, and are still there
// afterwards.
TEST_F(ChartToolOutputs, TheReportIsNeverWrittenIntoAPipeOrADevice) {
    ASSERT_EQ(::mkfifo(path("printer").c_str(), 0644), 0);
    std::vector<std::string> targets = {path("printer")}, left = {"printer"};
    if (testing::MakeCharacterDevice(path("null"), testing::NullDevice)) {
        targets.push_back(path("null"));
        left.insert(left.begin(), "null");
    }
    for (const std::string& target : targets) {
        for (const char* option : {"--report", "--png"}) {
            SCOPED_TRACE(target + " " + option);
            // The timeout (status 124) would end a run that waits for the pipe's reader.
            const ToolResult r = shell("timeout 10 @chart@ --json " + Date1980July27 + " " + option + " '" + target + "'");
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(OneLine(r.err)) << r.err;
            EXPECT_EQ(r.err, "zenovar-chart: cannot write " + target + ": it is not a regular file\n");
        }
    }
    struct stat status {};
    ASSERT_EQ(::stat(path("printer").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    if (left.size() == 2) {
        EXPECT_TRUE(testing::IsCharacterDevice(path("null")));
    }
    EXPECT_EQ(entries(), left);
}

// Runs writing one report at once: each run renames its own complete file over the name, so
// the file is always one of the two reports, never a mix (writing in place gave mixed files).
TEST_F(ChartToolOutputs, ReportsWrittenAtOnceNeverMix) {
    const std::string first = Date1985March1, second = Date1980July27;
    ASSERT_EQ(run(first + " --report one.prn").status, 0);
    ASSERT_EQ(run(second + " --report two.prn").status, 0);
    const std::string one = ReadAll(path("one.prn")), two = ReadAll(path("two.prn"));
    ASSERT_NE(one, two);
    for (int round = 0; round < 40; ++round) {
        const ToolResult both = shell("(@chart@ " + first + " --report same.prn & @chart@ " + second +
                                      " --report same.prn & wait)");
        ASSERT_EQ(both.status, 0) << both.err;
        const std::string same = ReadAll(path("same.prn"));
        ASSERT_TRUE(same == one || same == two) << "round " << round << ": " << same.size() << " bytes";
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"one.prn", "same.prn", "two.prn"}));
}

TEST_F(ChartToolOutputs, AReplacedFileKeepsItsPermissions) {
    std::ofstream(path("private.png")) << "old";
    ::chmod(path("private.png").c_str(), 0600);
    std::ofstream(path("shared.pbm")) << "old";
    ::chmod(path("shared.pbm").c_str(), 0664);
    std::ofstream(path("target.prn")) << "old";
    ::chmod(path("target.prn").c_str(), 0640);
    fs::create_symlink("target.prn", path("link.prn"));
    const ToolResult r = shell("umask 022; @chart@ " + Date1985March1 +
                               " --png private.png --pbm shared.pbm --report link.prn --png-aspect new.png");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(permissions("private.png"), 0600u);
    EXPECT_EQ(permissions("shared.pbm"), 0664u);
    EXPECT_EQ(fs::file_size(path("shared.pbm")), PbmSize);
    // Through the link: the file it names is replaced and keeps its bits; the link stays.
    EXPECT_TRUE(fs::is_symlink(path("link.prn")));
    EXPECT_EQ(permissions("target.prn"), 0640u);
    EXPECT_NE(ReadAll(path("target.prn")), "old");
    // A new name gets what the umask allows of 0666.
    EXPECT_EQ(permissions("new.png"), 0644u);
}

// An output through links: a link leading to a file not made yet makes that file and stays a
// link, as --help says; a loop of links is refused with the system's words, before anything is
// written; so is a file the user may not write, as the shell's > refuses it.
TEST_F(ChartToolOutputs, AnOutputThroughLinksIsTheFileTheyLeadTo) {
    fs::create_directory(path("sub"));
    fs::create_symlink("../made.prn", path("sub/ahead.prn"));
    const ToolResult made = run(Date1985March1 + " --report sub/ahead.prn");
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path("sub/ahead.prn"))));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("made.prn"))));
    EXPECT_NE(ReadAll(path("made.prn")).find("Solar System Data"), std::string::npos);
    std::string help = run("--help").out;
    std::replace(help.begin(), help.end(), '\n', ' ');
    EXPECT_NE(help.find("a link stays a link"), std::string::npos) << help;

    fs::create_symlink("loop", path("loop"));
    fs::create_symlink("round2", path("round1"));
    fs::create_symlink("round1", path("round2"));
    const std::vector<std::string> before = entries();
    for (const char* loop : {"loop", "round1"}) {
        SCOPED_TRACE(loop);
        const ToolResult r = run(Date1985March1 + " --png first.png --report " + loop);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string("zenovar-chart: cannot write ") + loop + ": Too many levels of symbolic links\n");
        EXPECT_EQ(entries(), before);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path(loop))));
    }
}

// The longest names a folder holds (255 bytes) are written like any other.
TEST_F(ChartToolOutputs, NamesUpToTheLongestAreWritten) {
    for (const std::size_t length : {249u, 252u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".prn";
        const ToolResult r = run(Date1985March1 + " --report " + name);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(entries(), std::vector<std::string>{name});
        fs::remove(path(name));
    }
}

// A file the user may not write: mode 444, or another user's file in a folder anyone may
// write. As root (who may write any file) the tool runs as the user nobody, where the system
// lets a test change its user; elsewhere only the 444 file can be tried.
TEST_F(ChartToolOutputs, AFileTheUserMayNotWriteIsRefusedBeforeAnyWrite) {
    const bool root = ::geteuid() == 0;
    std::string runAs;
    if (root) {
        if (::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") != 0)
            GTEST_SKIP() << "root, and no other user to run as";
        runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        ::chmod(folder.path().c_str(), 0777);
    }
    std::vector<std::string> refused = {"mine.prn"};
    std::ofstream(path("mine.prn")) << "old";
    ::chmod(path("mine.prn").c_str(), 0444);
    if (root) {
        ASSERT_EQ(::chown(path("mine.prn").c_str(), 65534, 65534), 0);
        std::ofstream(path("theirs.prn")) << "old";
        ::chmod(path("theirs.prn").c_str(), 0644);
        refused.push_back("theirs.prn");
    }
    const std::vector<std::string> before = entries();
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        const ToolResult r = shell(runAs + "@chart@ " + Date1985March1 + " --png first.png --report " + name);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "zenovar-chart: cannot write " + name + ": Permission denied\n");
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(ReadAll(path(name)), "old");
    }
}

// A root run writing over a user's file leaves it the user's, as the shell's > does: a 0600
// file stays readable by its owner.
TEST_F(ChartToolOutputs, AFileWrittenOverKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user; run as root to test this";
    std::ofstream(path("users.png")) << "old";
    ASSERT_EQ(::chown(path("users.png").c_str(), 65534, 65533), 0);
    ASSERT_EQ(::chmod(path("users.png").c_str(), 0600), 0);
    const ToolResult r = run(Date1985March1 + " --png users.png");
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat status {};
    ASSERT_EQ(::stat(path("users.png").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65533u);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_NE(ReadAll(path("users.png")), "old");
}

// Every output's fate is known before any work: a file the user may write but not replace
// (another user's file in a sticky folder, a file in a folder the user may not write) and a
// new name in such a folder are refused before a single frame is computed or a position
// written, saying why. Run as the user nobody, where the system lets a root test change its
// user.
TEST_F(ChartToolOutputs, AnOutputThatCannotBeReplacedIsRefusedBeforeAnyWork) {
    if (::geteuid() != 0) GTEST_SKIP() << "the folders are laid out for another user by root; run as root to test this";
    if (::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") != 0)
        GTEST_SKIP() << "root, and no other user to run as";
    const std::string runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    ::chmod(folder.path().c_str(), 0755);
    fs::create_directory(path("shared"));
    ::chmod(path("shared").c_str(), 01777);
    std::ofstream(path("shared/theirs.gif")) << "old";
    ASSERT_EQ(::chown(path("shared/theirs.gif").c_str(), 65533, 65533), 0);
    ::chmod(path("shared/theirs.gif").c_str(), 0666);
    fs::create_directory(path("closed"));
    std::ofstream(path("closed/open.png")) << "old";
    ::chmod(path("closed/open.png").c_str(), 0666);

    const std::string inPlace = ", so it cannot be replaced whole; give - and the shell's > to write it in place";
    const std::string night = Date1985March1 + " --frames 200 --every 15";
    const struct {
        std::string arguments, message;
    } cases[] = {
        {night + " --gif shared/theirs.gif",
         "shared/theirs.gif: it is another user's file in a folder that keeps each user's files their own (sticky)" +
             inPlace},
        {night + " --gif closed/new.gif", "closed/new.gif: Permission denied"},
        {night + " --gif missing/new.gif", "missing/new.gif: No such file or directory"},
        {Date1985March1 + " --png closed/open.png", "closed/open.png: its folder may not be written" + inPlace},
        {Date1985March1 + " --report shared/mine.prn --png closed/new.png", "closed/new.png: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolResult r = shell(runAs + "@chart@ " + c.arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "zenovar-chart: cannot write " + c.message + "\n");
        EXPECT_EQ(r.out.size(), 0u) << "no positions before the refusal";
    }
    EXPECT_EQ(ReadAll(path("shared/theirs.gif")), "old");
    EXPECT_EQ(ReadAll(path("closed/open.png")), "old");
    EXPECT_EQ(fs::exists(path("shared/mine.prn")), false);
    EXPECT_EQ(entries(), (std::vector<std::string>{"closed", "shared"}));
}

// A replaced file is a new file, as --help says: another hard link to the old one keeps the
// old content.
TEST_F(ChartToolOutputs, AHardLinkToTheReplacedFileKeepsTheOldContent) {
    std::ofstream(path("chart.pbm")) << "old";
    fs::create_hard_link(path("chart.pbm"), path("other.pbm"));
    ASSERT_EQ(run(Date1985March1 + " --pbm chart.pbm").status, 0);
    EXPECT_EQ(fs::file_size(path("chart.pbm")), PbmSize);
    EXPECT_EQ(ReadAll(path("other.pbm")), "old");
    std::string help = run("--help").out;
    std::replace(help.begin(), help.end(), '\n', ' ');
    EXPECT_NE(help.find("hard links to the old file keep the old content"), std::string::npos) << help;
}

// SIGINT, SIGTERM and SIGHUP at any moment of a run: afterwards only the asked-for names
// exist, each file whole. The delays spread over the whole run, most of which is writing.
TEST_F(ChartToolOutputs, ASignalAtAnyMomentLeavesNoTemporaryFile) {
    const std::vector<std::string> arguments = {
        "zenovar-chart", "--year", "1985", "--month", "3", "--day", "1", "--hour", "22", "--west-longitude", "80",
        "--latitude", "40", "--horizon", "S", "--option", "2", "--png-aspect", "k.png", "--pbm", "k.pbm",
        "--png", "k2.png", "--report", "k.prn"};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The positions go to a file in memory, not to a device.
    const int positions = ::memfd_create("positions", MFD_CLOEXEC);
    ASSERT_GE(positions, 0);
    posix_spawn_file_actions_adddup2(&actions, positions, 1);
    const testing::CurrentFolder here(folder.path());

    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, ZENOVAR_CHART_PATH, &actions, nullptr, argv.data(), environ), 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::mt19937 random(17);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    const std::vector<std::string> asked = {"k.pbm", "k.png", "k.prn", "k2.png"};
    int killed = 0;
    for (int round = 0; round < 150; ++round) {
        for (const std::string& name : asked) fs::remove(path(name));
        ASSERT_EQ(posix_spawn(&pid, ZENOVAR_CHART_PATH, &actions, nullptr, argv.data(), environ), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (wholeRun.count() + 1)));
        const int signal = signals[round % 3];
        ::kill(pid, signal);
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) {
            ASSERT_EQ(WTERMSIG(status), signal);
            ++killed;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        for (const std::string& name : entries()) {
            ASSERT_NE(std::find(asked.begin(), asked.end(), name), asked.end())
                << "round " << round << " left " << name << " behind";
        }
        if (fs::exists(path("k.pbm"))) {
            ASSERT_EQ(fs::file_size(path("k.pbm")), PbmSize) << "round " << round;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(positions);
    EXPECT_GT(killed, 0);
}

// Usage errors about the outputs: status 2, one line naming the option, no output at all.
TEST_F(ChartToolOutputs, FaultsInTheOutputsNamesAreUsageErrors) {
    std::ofstream(path("existing.png")) << "old";
    fs::create_symlink("existing.png", path("alias.png"));
    fs::create_hard_link(path("existing.png"), path("hard.png"));
    fs::create_directory(path("sub"));
    // Links to a file not made yet: the file is the link's target all the same.
    fs::create_symlink("new.pbm", path("ahead.pbm"));
    fs::create_symlink("ahead.pbm", path("ahead2.pbm"));
    fs::create_symlink("../new.pbm", path("sub/up.pbm"));
    struct Case {
        std::string arguments;
        std::string says;
    };
    const Case cases[] = {
        {"--png ''", "--png \"\" is refused"},
        {"--pbm ''", "--pbm \"\" is refused"},
        {"--png-aspect ''", "--png-aspect \"\" is refused"},
        {"--report ''", "--report \"\" is refused"},
        {"--report= --json", "--report \"\" is refused"},
        {"--png c.png --pbm c.png", "--png and --pbm name the same file"},
        {"--png c.png --report ./sub/../c.png", "--png and --report name the same file"},
        {"--png existing.png --pbm alias.png", "--png and --pbm name the same file"},
        {"--png existing.png --png-aspect hard.png", "--png and --png-aspect name the same file"},
        {"--pbm new.pbm --report ahead.pbm", "--pbm and --report name the same file"},
        {"--png ahead2.pbm --pbm new.pbm", "--png and --pbm name the same file"},
        {"--png sub/up.pbm --report ahead.pbm", "--png and --report name the same file"},
        {"--pbm - --report -", "--pbm and --report name the same file \"-\""},
        {"--json --png -", "--png - and --json both write to standard output"},
        // An empty joined value is that value: 40 is then an argument of its own.
        {"--latitude= 40", "40"},
    };
    const std::vector<std::string> before = entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string arguments = Date1985March1 + " " + c.arguments;
        if (c.arguments.rfind("--latitude", 0) == 0) arguments = "--year 1980 --month 7 --day 27 --hour 0 "
                                                                 "--west-longitude 0 --horizon s " + c.arguments;
        const ToolResult r = run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(OneLine(r.err)) << r.err;
        EXPECT_EQ(r.err.rfind("zenovar-chart: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(entries(), before);
    }
    EXPECT_EQ(ReadAll(path("existing.png")), "old");
}

// "--option=" and "--latitude=" take the empty value, which the dialogue reads as 0 (and a
// plot option of 0 becomes 2), rather than the option after them.
TEST_F(ChartToolOutputs, AnEmptyJoinedValueIsEmpty) {
    const std::string allButLatitude = "--year 1980 --month 7 --day 27 --hour 0 --west-longitude 0 --horizon s";
    const ToolResult empty = run(allButLatitude + " --latitude= --json");
    const ToolResult zero = run(allButLatitude + " --latitude 0 --json");
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(empty.out, zero.out);
    const ToolResult emptyOption = run(Date1980July27 + " --option= --json --pbm a.pbm");
    const ToolResult optionTwo = run(Date1980July27 + " --option 2 --json --pbm b.pbm");
    ASSERT_EQ(emptyOption.status, 0) << emptyOption.err;
    EXPECT_EQ(emptyOption.out, optionTwo.out);
    EXPECT_EQ(ReadAll(path("a.pbm")), ReadAll(path("b.pbm")));
}

TEST_F(ChartToolOutputs, VersionIsOneLineOnStandardOutput) {
    const ToolResult r = run("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("zenovar-chart ", 0), 0u) << r.out;
    EXPECT_TRUE(OneLine(r.out)) << r.out;
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace zenovar

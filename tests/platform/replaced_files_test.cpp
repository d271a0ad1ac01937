#include "platform/replaced_files.hpp"

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "tests/support/device_nodes.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::size_t Entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A write that fails part way (a full disk, an encoder's fault) leaves the old file as it was
// and nothing beside it.
TEST(WriteReplacingFile, AFailedWriteLeavesTheOldFileAndNoTrace) {
    testing::TempFolder folder;
    const std::string file = folder.write("chart.pbm", "old");
    const std::string problem = WriteReplacingFile(file, [](std::FILE* out) -> std::string {
        std::fputs("half of the new", out);
        return "the encoder failed";
    });
    EXPECT_EQ(problem, "the encoder failed");
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(Entries(folder.path()), 1u);

    EXPECT_EQ(WriteReplacingFile(file, [](std::FILE* out) { return std::fputs("new", out) >= 0 ? "" : "failed"; }), "");
    EXPECT_EQ(ReadAll(file), "new");
    EXPECT_EQ(Entries(folder.path()), 1u);
}

TEST(WriteReplacingFile, OnlyARegularFileIsReplaced) {
    testing::TempFolder folder;
    fs::create_directory(folder.path() / "sub");
    ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0644), 0);
    const auto never = [](std::FILE*) -> std::string {
        ADD_FAILURE() << "nothing may be written";
        return {};
    };
    EXPECT_EQ(WriteReplacingFile((folder.path() / "sub").string(), never), "it is a folder");
    EXPECT_EQ(WriteReplacingFile((folder.path() / "pipe").string(), never), "it is not a regular file");
    EXPECT_EQ(WriteReplacingFile("", never), "no file name given");
    EXPECT_EQ(ReplacementProblem((folder.path() / "pipe").string()), "it is not a regular file");
    EXPECT_EQ(ReplacementProblem((folder.path() / "new.png").string()), "");
    EXPECT_EQ(Entries(folder.path()), 2u);
}

// A device of the test's own, with the null device's numbers: refused before anything is
// written, and still the same device afterwards, also when reached through a link.
TEST(WriteReplacingFile, ADeviceIsNeverReplaced) {
    testing::TempFolder folder;
    const fs::path device = folder.path() / "null";
    if (!testing::MakeCharacterDevice(device, testing::NullDevice)) GTEST_SKIP() << "no device node can be made here";
    fs::create_symlink("null", folder.path() / "link");
    const auto never = [](std::FILE*) -> std::string {
        ADD_FAILURE() << "nothing may be written";
        return {};
    };
    for (const char* name : {"null", "link"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder.path() / name).string();
        EXPECT_EQ(ReplacementProblem(path), "it is not a regular file");
        EXPECT_EQ(WriteReplacingFile(path, never), "it is not a regular file");
    }
    EXPECT_TRUE(testing::IsCharacterDevice(device));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link"));
    EXPECT_EQ(Entries(folder.path()), 2u);
}

}  // namespace
}  // namespace zenovar

namespace zenovar {
namespace {

const auto Writes = [](const char* content) {
    return [content](std::FILE* out) -> std::string { return std::fputs(content, out) >= 0 ? "" : "failed"; };
};

// A link is followed to the file it leads to, made there when it is not there yet (the link
// stays a link); a loop of links is refused with the system's words before anything is made.
TEST(WriteReplacingFile, ALinkLeadsToItsTargetEvenBeforeItIsMade) {
    testing::TempFolder folder;
    const fs::path here = folder.path();
    fs::create_directory(here / "sub");
    fs::create_symlink("../made.prn", here / "sub" / "ahead");
    fs::create_symlink("sub/ahead", here / "two");
    EXPECT_EQ(ReplacementProblem((here / "two").string()), "");
    EXPECT_EQ(WriteReplacingFile((here / "two").string(), Writes("new")), "");
    EXPECT_EQ(ReadAll(here / "made.prn"), "new");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(here / "two")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(here / "sub" / "ahead")));

    fs::create_symlink("loop", here / "loop");
    fs::create_symlink("round2", here / "round1");
    fs::create_symlink("round1", here / "round2");
    const std::size_t before = Entries(here);
    for (const char* loop : {"loop", "round1"}) {
        SCOPED_TRACE(loop);
        const std::string path = (here / loop).string();
        EXPECT_EQ(ReplacementProblem(path), "Too many levels of symbolic links");
        EXPECT_EQ(WriteReplacingFile(path, Writes("new")), "Too many levels of symbolic links");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    }
    EXPECT_EQ(Entries(here), before);
}

// Any name the folder can hold, up to 255 bytes, whether new or replaced; the temporary file
// beside it must fit too.
TEST(WriteReplacingFile, NamesUpToTheLongestAFolderHolds) {
    testing::TempFolder folder;
    for (const std::size_t length : {248u, 249u, 250u, 254u, 255u}) {
        SCOPED_TRACE(length);
        const std::string path = (folder.path() / std::string(length, 'n')).string();
        EXPECT_EQ(WriteReplacingFile(path, Writes("first")), "");
        EXPECT_EQ(WriteReplacingFile(path, Writes("second")), "");
        EXPECT_EQ(ReadAll(path), "second");
        EXPECT_EQ(Entries(folder.path()), 1u);
        fs::remove(path);
    }
    EXPECT_EQ(WriteReplacingFile((folder.path() / std::string(256, 'n')).string(), Writes("x")), "File name too long");
    EXPECT_EQ(Entries(folder.path()), 0u);
}

}  // namespace
}  // namespace zenovar

namespace zenovar {
namespace {

// Users of the test's own numbers, in no system file: nothing on the machine is theirs.
constexpr uid_t Writer = 61001;
constexpr uid_t Other = 61002;

struct OwnerAndMode {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
};

OwnerAndMode OwnerAndModeOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) ADD_FAILURE() << file << " is not there";
    return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

// What `run` returns, run in a child process as user and group `uid`: how the writer's own
// permissions are met, while the test stays root to lay out the folders.
std::string AsUser(uid_t uid, const std::function<std::string()>& run) {
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string said = "could not become the user";
        if (::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0) said = run();
        const ssize_t ignored = ::write(ends[1], said.data(), said.size());
        static_cast<void>(ignored);
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

// A folder others may enter, since a test's own folder is its maker's alone.
void OpenToOthers(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}

// Where the writer may set them (root may), the replaced file keeps its owner and group, as the
// shell's > keeps them, so its owner can still read a file only they may read.
TEST(WriteReplacingFile, TheReplacedFilesOwnerAndGroupAreKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user; run as root to test this";
    testing::TempFolder folder;
    const std::string file = folder.write("theirs.prn", "old");
    ASSERT_EQ(::chown(file.c_str(), Other, Other + 1), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const std::string setGroupId = folder.write("tool", "old");
    ASSERT_EQ(::chown(setGroupId.c_str(), Other, Other), 0);
    ASSERT_EQ(::chmod(setGroupId.c_str(), 02755), 0);
    const std::string mine = folder.write("mine.prn", "old");

    EXPECT_EQ(WriteReplacingFile(file, Writes("new")), "");
    EXPECT_EQ(ReadAll(file), "new");
    const OwnerAndMode kept = OwnerAndModeOf(file);
    EXPECT_EQ(kept.uid, Other);
    EXPECT_EQ(kept.gid, Other + 1);
    EXPECT_EQ(kept.mode, 0600u);
    // A change of owner clears the set-group bit: the bits are set after it.
    EXPECT_EQ(WriteReplacingFile(setGroupId, Writes("new")), "");
    EXPECT_EQ(OwnerAndModeOf(setGroupId).mode, 02755u);
    EXPECT_EQ(WriteReplacingFile(mine, Writes("new")), "");
    EXPECT_EQ(OwnerAndModeOf(mine).uid, 0u);
    EXPECT_EQ(Entries(folder.path()), 3u);
}

// A file the writer may write but not rename over is refused before anything is made for it,
// saying why; a new name in a folder the writer may not write, or in no folder at all, is
// refused before any work too.
TEST(WriteReplacingFile, WhatCannotBeReplacedIsToldBeforeAnyWork) {
    if (::geteuid() != 0) GTEST_SKIP() << "the folders are laid out for another user by root; run as root to test this";
    testing::TempFolder folder;
    const fs::path here = folder.path();
    OpenToOthers(here);
    // /tmp's layout: everyone may make files, only a file's owner may remove or rename it.
    fs::create_directory(here / "shared");
    ASSERT_EQ(::chmod((here / "shared").c_str(), 01777), 0);
    const std::string theirs = folder.write("shared/theirs.png", "old");
    ASSERT_EQ(::chown(theirs.c_str(), Other, Other), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
    const std::string own = folder.write("shared/own.png", "old");
    ASSERT_EQ(::chown(own.c_str(), Writer, Writer), 0);
    // A folder the writer may not write, holding a file the writer may.
    fs::create_directory(here / "closed");
    OpenToOthers(here / "closed");
    const std::string open = folder.write("closed/open.png", "old");
    ASSERT_EQ(::chmod(open.c_str(), 0666), 0);

    const std::string InPlace = ", so it cannot be replaced whole; give - and the shell's > to write it in place";
    const struct {
        std::string path, problem;
    } cases[] = {
        {theirs, "it is another user's file in a folder that keeps each user's files their own (sticky)" + InPlace},
        {open, "its folder may not be written" + InPlace},
        {(here / "closed" / "new.png").string(), "Permission denied"},
        {(here / "missing" / "new.png").string(), "No such file or directory"},
        {(here / "closed" / "open.png" / "new.png").string(), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string said = AsUser(Writer, [&c] {
            const std::string asked = ReplacementProblem(c.path);
            bool filled = false;
            const std::string written = WriteReplacingFile(c.path, [&filled](std::FILE*) {
                filled = true;
                return std::string();
            });
            return asked + "|" + written + "|" + (filled ? "filled" : "not filled");
        });
        EXPECT_EQ(said, c.problem + "|" + c.problem + "|not filled");
    }
    EXPECT_EQ(ReadAll(theirs), "old");
    EXPECT_EQ(ReadAll(open), "old");
    EXPECT_EQ(Entries(here / "shared"), 2u);
    EXPECT_EQ(Entries(here / "closed"), 1u);

    // The writer's own file in the sticky folder is replaced, and stays the writer's.
    EXPECT_EQ(AsUser(Writer, [&own] { return ReplacementProblem(own) + "|" + WriteReplacingFile(own, Writes("new")); }),
              "|");
    EXPECT_EQ(ReadAll(own), "new");
    EXPECT_EQ(OwnerAndModeOf(own).uid, Writer);
    EXPECT_EQ(Entries(here / "shared"), 2u);
}

}  // namespace
}  // namespace zenovar

namespace zenovar {
namespace {

// A signal that ends the run in the middle of a long fill (a night of frames written as they
// are made) acts then, not once the fill is done, and leaves the old file as it was and nothing
// beside it. The fill stands in for such a night: a part written, then steps of work, each
// asking whether the run is to end.
TEST(WriteReplacingFile, ASignalInALongFillEndsTheRunAndLeavesTheOldFile) {
    testing::TempFolder folder;
    const std::string file = folder.write("night.gif", "old");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            WriteReplacingFile(file, [&ready](std::FILE* out) -> std::string {
                std::fputs("the first frames", out);
                std::fflush(out);
                const ssize_t ignored = ::write(ready[1], "r", 1);
                static_cast<void>(ignored);
                // At most 20 s of steps: a run the signal does not end writes the file.
                for (int step = 0; step < 2000 && !EndingSignalCame(); ++step) ::usleep(10000);
                return EndingSignalCame() ? "ended" : "";
            });
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_EQ(ReadAll(file), "old");
        EXPECT_EQ(Entries(folder.path()), 1u);
    }
}

}  // namespace
}  // namespace zenovar

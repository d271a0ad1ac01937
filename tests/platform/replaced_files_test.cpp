#include "platform/replaced_files.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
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

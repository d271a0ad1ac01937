#include "platform/files.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/leaving.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

using testing::CurrentFolder;
using testing::TempFolder;
using testing::WithoutCatalogueFolders;

std::string ReadAll(InputFile& file) {
    std::string bytes;
    for (int byte = file.next(); byte != InputFile::EndOfFile; byte = file.next()) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string ReadNamed(const Files& files, const std::string& name) {
    OpenedFile opened = files.openForReading(name);
    EXPECT_EQ(opened.status, OpenStatus::Opened) << name << ": " << opened.message;
    return ReadAll(opened.file);
}

// Three buffers and a bit, every byte value, so a fault at a buffer's edge or with bytes above
// 127 shows as a difference.
TEST(InputFile, GivesEveryByteInOrderAcrossBufferRefillsThenStaysAtTheEnd) {
    TempFolder folder;
    std::string bytes;
    for (std::size_t i = 0; i < 3 * InputFile::BufferSize + 77; ++i) bytes += static_cast<char>((i * 7 + i / 256) % 256);
    const std::string name = folder.write("long.bin", bytes);
    OpenedFile opened = WithoutCatalogueFolders().openForReading(name);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    EXPECT_EQ(ReadAll(opened.file), bytes);
    EXPECT_EQ(opened.file.next(), InputFile::EndOfFile);
    EXPECT_EQ(opened.file.peek(), InputFile::EndOfFile);
    EXPECT_TRUE(opened.file.failure().empty());
}

TEST(InputFile, PeekShowsTheNextByteWithoutTakingIt) {
    TempFolder folder;
    OpenedFile opened = WithoutCatalogueFolders().openForReading(folder.write("ab", "ab"));
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    EXPECT_EQ(opened.file.peek(), 'a');
    EXPECT_EQ(opened.file.peek(), 'a');
    EXPECT_EQ(opened.file.next(), 'a');
    EXPECT_EQ(opened.file.next(), 'b');
    EXPECT_EQ(opened.file.peek(), InputFile::EndOfFile);
}

// The user as the files see them: heeded is counted, and a byte on the pipe asks the run to
// end, as a termination signal does through the terminal.
class PipeAttention : public Attention {
public:
    PipeAttention() {
        if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    }
    ~PipeAttention() override {
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
    std::array<int, 2> watched() const override { return {pipe_[0], -1}; }
    void heed() override {
        ++heeded;
        char byte = 0;
        if (::read(pipe_[0], &byte, 1) == 1) throw SignalRequest{SIGTERM};
    }
    void ask() { [[maybe_unused]] const ssize_t n = ::write(pipe_[1], "x", 1); }
    int heeded = 0;

private:
    int pipe_[2] = {-1, -1};
};

TEST(InputFile, ThePlainFileIsReadAsBeforeAndTheUserHeededAtEveryRefill) {
    TempFolder folder;
    const std::string bytes(3 * InputFile::BufferSize + 5, 'a');
    const std::string name = folder.write("long.txt", bytes);
    PipeAttention attention;
    Files files = WithoutCatalogueFolders();
    files.listenTo(attention);
    OpenedFile opened = files.openForReading(name);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    EXPECT_EQ(ReadAll(opened.file), bytes);
    // Four buffers and the refill that finds the end.
    EXPECT_EQ(attention.heeded, 5);
}

TEST(InputFile, AFileThatNeverEndsOrNeverComesEndsWhenTheUserAsks) {
    using namespace std::chrono_literals;
    for (const bool endless : {true, false}) {
        SCOPED_TRACE(endless ? "a file of zero bytes that never ends" : "a named pipe nobody writes");
        TempFolder folder;
        const std::string name = (folder.path() / "ENDLESS.DAT").string();
        if (endless) ASSERT_TRUE(testing::MakeEndlessFile(name));
        else ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
        PipeAttention attention;
        Files files = WithoutCatalogueFolders();
        files.listenTo(attention);
        // Opening does not wait for a writer.
        OpenedFile opened = files.openForReading(name);
        ASSERT_EQ(opened.status, OpenStatus::Opened);
        std::thread user([&] {
            std::this_thread::sleep_for(200ms);
            attention.ask();
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(ReadAll(opened.file), SignalRequest);
        // Asked after 200 ms; generous for a loaded machine, and a deaf read never ends.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        user.join();
    }
}

TEST(Files, MissingAndEmptyNamesAreNotFound) {
    TempFolder folder;
    EXPECT_EQ(WithoutCatalogueFolders().openForReading((folder.path() / "absent.dat").string()).status, OpenStatus::NotFound);
    EXPECT_EQ(WithoutCatalogueFolders().openForReading("").status, OpenStatus::NotFound);
    // A folder that does not exist holds no file either.
    EXPECT_EQ(WithoutCatalogueFolders().openForReading((folder.path() / "no" / "absent.dat").string()).status, OpenStatus::NotFound);
}

// Names the system refuses come back with its own words.
TEST(Files, ADirectoryOrAFileUsedAsAFolderIsRefusedWithTheSystemsMessage) {
    TempFolder folder;
    const std::string plain = folder.write("plain.dat", "1");
    const OpenedFile directory = WithoutCatalogueFolders().openForReading(folder.path().string());
    EXPECT_EQ(directory.status, OpenStatus::Refused);
    EXPECT_EQ(directory.message, "Is a directory");
    const OpenedFile throughFile = WithoutCatalogueFolders().openForReading(plain + "/inside.dat");
    EXPECT_EQ(throughFile.status, OpenStatus::Refused);
    EXPECT_EQ(throughFile.message, "Not a directory");
}

// The system's names end at a NUL byte, so a name with one inside is malformed; it must not
// open the file named by the bytes before it.
TEST(Files, ANameWithANulByteIsRefused) {
    TempFolder folder;
    const std::string plain = folder.write("plain.dat", "1");
    const OpenedFile opened = WithoutCatalogueFolders().openForReading(plain + std::string(1, '\0') + "x");
    EXPECT_EQ(opened.status, OpenStatus::Refused);
    EXPECT_EQ(opened.message, "Invalid argument");
}

TEST(Files, ANameMissingAsTypedFindsTheFileThatDiffersOnlyInLetterCase) {
    TempFolder folder;
    folder.write("Stars.Dat", "mixed");
    folder.write("sub/Inner.dat", "inner");
    const Files files = WithoutCatalogueFolders();
    EXPECT_EQ(ReadNamed(files, (folder.path() / "STARS.DAT").string()), "mixed");
    EXPECT_EQ(ReadNamed(files, (folder.path() / "stars.dat").string()), "mixed");
    EXPECT_EQ(ReadNamed(files, (folder.path() / "sub/INNER.DAT").string()), "inner");
    // Only the file's own name may differ, not the folders on the way to it.
    EXPECT_EQ(files.openForReading((folder.path() / "SUB/Inner.dat").string()).status, OpenStatus::NotFound);
    // Nor may it differ in anything but case.
    EXPECT_EQ(files.openForReading((folder.path() / "Stars.Da").string()).status, OpenStatus::NotFound);
}

TEST(Files, TheNameAsTypedWinsAndOtherwiseTheFirstCaseVariantInByteOrder) {
    TempFolder folder;
    folder.write("x.dat", "lower");
    folder.write("X.DAT", "upper");
    folder.write("X.dat", "mixed");
    const Files files = WithoutCatalogueFolders();
    EXPECT_EQ(ReadNamed(files, (folder.path() / "x.dat").string()), "lower");
    EXPECT_EQ(ReadNamed(files, (folder.path() / "X.DAT").string()), "upper");
    // "X.DAT" < "X.dat" < "x.dat" in byte order.
    EXPECT_EQ(ReadNamed(files, (folder.path() / "x.DAT").string()), "upper");
}

// The catalogue: the current folder first (in any case), then each catalogue folder in turn.
TEST(Files, TheCatalogueIsLookedForInTheCurrentFolderThenInEachCatalogueFolder) {
    TempFolder work, installed, source;
    const Files files(std::vector<std::string>{installed.path().string(), source.path().string()});
    const CurrentFolder here(work.path());

    EXPECT_EQ(files.openForReading("ZENOVAR.DAT").status, OpenStatus::NotFound);
    source.write("ZENOVAR.DAT", "source");
    EXPECT_EQ(ReadNamed(files, "ZENOVAR.DAT"), "source");
    installed.write("zenovar.dat", "installed");
    EXPECT_EQ(ReadNamed(files, "ZENOVAR.DAT"), "installed");
    EXPECT_EQ(ReadNamed(files, "Zenovar.Dat"), "installed");
    work.write("ZENOVAR.DAT", "current");
    EXPECT_EQ(ReadNamed(files, "ZENOVAR.DAT"), "current");
    EXPECT_EQ(ReadNamed(files, "zenovar.dat"), "current");
}

TEST(Files, OnlyThePlainCatalogueNameIsLookedForInTheCatalogueFolders) {
    TempFolder work, installed;
    installed.write("ZENOVAR.DAT", "installed");
    installed.write("OTHER.DAT", "other");
    const Files files(std::vector<std::string>{installed.path().string()});
    const CurrentFolder here(work.path());
    EXPECT_EQ(files.openForReading("OTHER.DAT").status, OpenStatus::NotFound);
    EXPECT_EQ(files.openForReading("./ZENOVAR.DAT").status, OpenStatus::NotFound);
}

// Sets the data folder variable (or, given nullptr, unsets it) for as long as it lives.
class DataFolderVariable {
public:
    explicit DataFolderVariable(const char* value) {
        const char* before = std::getenv(Files::DataFolderVariable);
        if (before != nullptr) saved_ = before;
        if (value != nullptr) ::setenv(Files::DataFolderVariable, value, 1);
        else ::unsetenv(Files::DataFolderVariable);
    }
    ~DataFolderVariable() {
        if (saved_) ::setenv(Files::DataFolderVariable, saved_->c_str(), 1);
        else ::unsetenv(Files::DataFolderVariable);
    }
    DataFolderVariable(const DataFolderVariable&) = delete;
    DataFolderVariable& operator=(const DataFolderVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

TEST(Files, TheCompiledInCatalogueFoldersEndWithTheSourceTreesData) {
    for (const char* unnamed : {static_cast<const char*>(nullptr), ""}) {
        const DataFolderVariable variable(unnamed);
        const Files files;
        ASSERT_FALSE(files.catalogueFolders().empty());
        EXPECT_EQ(files.catalogueFolders().back(), std::string(ZENOVAR_SOURCE_DIR) + "/data");
    }
}

// A folder named by the variable is the one catalogue folder: the source tree's data/ (which
// holds a catalogue) is not searched, and the current folder still comes first.
TEST(Files, TheDataFolderVariableNamesTheOnlyCatalogueFolder) {
    TempFolder work, named;
    const DataFolderVariable variable(named.path().c_str());
    const Files files;
    EXPECT_EQ(files.catalogueFolders(), std::vector<std::string>{named.path().string()});

    const CurrentFolder here(work.path());
    EXPECT_EQ(files.openForReading("ZENOVAR.DAT").status, OpenStatus::NotFound);
    named.write("ZENOVAR.DAT", "named");
    EXPECT_EQ(ReadNamed(files, "zenovar.dat"), "named");
    work.write("ZENOVAR.DAT", "current");
    EXPECT_EQ(ReadNamed(files, "ZENOVAR.DAT"), "current");
}

}  // namespace
}  // namespace zenovar

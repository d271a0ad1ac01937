#pragma once
// The file system as the program needs it: a named file opened for sequential reading, read
// byte by byte to its end through a fixed buffer, closed when its InputFile goes. Memory does
// not grow with the length of the file. Between refills the user is heeded (see attention.hpp),
// so a file that never ends (/dev/zero) or a named pipe nobody writes ends the run as the
// user asks, as a prompt would.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/attention.hpp"

namespace zenovar {

// One file open for reading, or none. Movable, not copyable; closing is the destructor's.
class InputFile {
public:
    static constexpr int EndOfFile = -1;
    static constexpr std::size_t BufferSize = 64 * 1024;

    InputFile() = default;
    // Takes the descriptor, opened without blocking. A file that is not a plain file (a named
    // pipe, a device) is waited for in poll(2), together with what attention watches.
    explicit InputFile(int descriptor, Attention* attention = nullptr);
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // The next byte (0 to 255), or EndOfFile at the end and after a read error.
    int next() { return at_ != end_ ? *at_++ : refillAndTake(); }
    // The byte next() would give, without taking it.
    int peek() { return at_ != end_ ? *at_ : refillAndPeek(); }

    // The bytes read ahead and not yet taken, for a reader that scans them where they lie;
    // skip(n) takes the first n of them. The span is valid until the next refill.
    const unsigned char* bufferedBegin() const { return at_; }
    const unsigned char* bufferedEnd() const { return end_; }
    void skip(std::size_t count) { at_ += count; }

    // The length of a regular file; -1 for anything else (a pipe, a device), whose bytes come
    // only as a writer sends them.
    long long regularFileLength() const;
    // Whether the next byte can be had without waiting for a writer: bytes are buffered, the
    // file is a regular one, or the pipe or device has bytes (or its end) waiting.
    bool readyWithoutWaiting() const;
    // Set when a read failed: the platform's description of the failure; empty otherwise.
    const std::string& failure() const { return failure_; }
    // Answers the user as a refill does, for a reader that waits on something besides the
    // file (threads reading what was read from it).
    void heed() {
        if (attention_ != nullptr) attention_->heed();
    }
    void close();

private:
    bool refill();
    int refillAndTake() { return refill() ? *at_++ : EndOfFile; }
    int refillAndPeek() { return refill() ? *at_ : EndOfFile; }

    int descriptor_ = -1;
    Attention* attention_ = nullptr;
    bool waitsForData_ = false;  // not a plain file: data may be late, or never come
    std::unique_ptr<unsigned char[]> buffer_;
    const unsigned char* at_ = nullptr;
    const unsigned char* end_ = nullptr;
    std::string failure_;
};

enum class OpenStatus { Opened, NotFound, Refused };

struct OpenedFile {
    OpenStatus status = OpenStatus::NotFound;
    std::string message;  // the platform's reason when Refused
    InputFile file;       // open when Opened
};

// Two names the same but for the letter case of A to Z, as the lookup below finds files.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Opens files by the names users type. A name is looked up as typed; when there is no such
// file, a file in the same folder whose name differs only in letter case is taken (names were
// typed in any case where the program comes from). A plain name that is the catalogue's, in
// any case, is then looked for in each catalogue folder in turn, so the program finds its
// catalogue wherever it is started.
class Files {
public:
    // The name of the catalogue that ships with the program.
    static constexpr std::string_view CatalogueName = "ZENOVAR.DAT";

    // The environment variable that names the data folder: when it is set and not empty, the
    // catalogue is looked for there instead of in the folders compiled in, so that a program
    // unpacked or moved elsewhere (a package's tests, a copy in a home folder) finds its own.
    static constexpr const char* DataFolderVariable = "ZENOVAR_DATA_DIR";

    // The folder DataFolderVariable names, or else the catalogue folders compiled in: the
    // installed data folder, then the source tree's data/ for a build that has not been
    // installed (left out of a build made to be packaged).
    Files();
    explicit Files(std::vector<std::string> catalogueFolders);

    // The files opened afterwards heed attention between refills and while they wait for
    // data; it must outlive them.
    void listenTo(Attention& attention) { attention_ = &attention; }

    // Reads nothing; a directory or a name the system refuses comes back Refused with the
    // system's message, a terminal Refused with "Device Fault", an empty name NotFound.
    OpenedFile openForReading(const std::string& name) const;

    // The path openForReading(name) opens, found by the same lookup without opening it; empty
    // when nothing by that name is found.
    std::string foundPath(const std::string& name) const;

    const std::vector<std::string>& catalogueFolders() const { return catalogueFolders_; }

private:
    std::vector<std::string> catalogueFolders_;
    Attention* attention_ = nullptr;
};

// Which file a name or a descriptor stands for: two names are one file (through links, hard
// links, /dev/fd/N) exactly when their identities are equal.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path`, its links followed; none when nothing is there.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// The identity of the file open on `descriptor`; none when it is not open.
std::optional<FileIdentity> IdentityOfDescriptor(int descriptor);

}  // namespace zenovar

#include "platform/files.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace zenovar {

InputFile::InputFile(int descriptor, Attention* attention)
    : descriptor_(descriptor), attention_(attention), buffer_(new unsigned char[BufferSize]) {
    struct stat status {};
    waitsForData_ = ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode);
}

InputFile::InputFile(InputFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      attention_(std::exchange(other.attention_, nullptr)),
      waitsForData_(std::exchange(other.waitsForData_, false)),
      buffer_(std::move(other.buffer_)),
      at_(std::exchange(other.at_, nullptr)),
      end_(std::exchange(other.end_, nullptr)),
      failure_(std::move(other.failure_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        attention_ = std::exchange(other.attention_, nullptr);
        waitsForData_ = std::exchange(other.waitsForData_, false);
        buffer_ = std::move(other.buffer_);
        at_ = std::exchange(other.at_, nullptr);
        end_ = std::exchange(other.end_, nullptr);
        failure_ = std::move(other.failure_);
    }
    return *this;
}

InputFile::~InputFile() { close(); }

void InputFile::close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    at_ = end_ = nullptr;
}

bool InputFile::refill() {
    if (descriptor_ < 0 || !failure_.empty()) return false;
    for (;;) {
        // Once per buffer: a file of any length, endless or not, ends the run as the user asks.
        if (attention_ != nullptr) attention_->heed();
        if (waitsForData_) {
            // A named pipe reads as ended until its writer comes, and a device may take its
            // time: the read waits here, where the user is heard too.
            const std::array<int, 2> watched = attention_ != nullptr ? attention_->watched() : std::array<int, 2>{-1, -1};
            pollfd fds[3] = {{descriptor_, POLLIN, 0}, {watched[0], POLLIN, 0}, {watched[1], POLLIN, 0}};
            if (::poll(fds, 3, -1) < 0) {
                if (errno == EINTR) continue;
                failure_ = std::strerror(errno);
                return false;
            }
            if (fds[0].revents == 0) continue;
        }
        const ssize_t got = ::read(descriptor_, buffer_.get(), BufferSize);
        if (got > 0) {
            at_ = buffer_.get();
            end_ = at_ + got;
            return true;
        }
        if (got == 0) return false;
        if (errno == EINTR || errno == EAGAIN) continue;
        failure_ = std::strerror(errno);
        return false;
    }
}

long long InputFile::regularFileLength() const {
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return static_cast<long long>(status.st_size);
}

bool InputFile::readyWithoutWaiting() const {
    if (at_ != end_ || descriptor_ < 0 || !failure_.empty() || !waitsForData_) return true;
    pollfd waiting{descriptor_, POLLIN, 0};
    return ::poll(&waiting, 1, 0) != 0;
}

namespace {

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerCase(x) == LowerCase(y); });
}

namespace {

// One attempt at exactly this path. NotFound only when nothing by this name exists. Opened
// without blocking: opening a named pipe would otherwise wait, deaf, for its writer.
OpenedFile OpenExactly(const std::string& path, Attention* attention) {
    OpenedFile out;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        out.status = errno == ENOENT ? OpenStatus::NotFound : OpenStatus::Refused;
        out.message = std::strerror(errno);
        return out;
    }
    // A directory opens on this system but cannot be read as a file.
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        out.status = OpenStatus::Refused;
        out.message = std::strerror(EISDIR);
        return out;
    }
    // A terminal's bytes are the keys typed at it, the break key among them, which a reader
    // of the file would take as data: the program's own terminal (/dev/tty, /dev/stdin) would
    // swallow Ctrl-C. A terminal is a device that gives no file.
    if (::isatty(descriptor)) {
        ::close(descriptor);
        out.status = OpenStatus::Refused;
        out.message = "Device Fault";
        return out;
    }
    out.status = OpenStatus::Opened;
    out.file = InputFile(descriptor, attention);
    return out;
}

// Whether something stands at this path, as opening it would tell: anything but "no such
// file" (a file the user may not read is there, and refused when opened).
bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// The name as typed when something stands there, else the first (in byte order) of the same
// folder's entries whose name differs from it only in letter case; empty when neither is there.
std::string FoundInAnyCase(const std::string& path) {
    if (Exists(path)) return path;
    const std::filesystem::path typed(path);
    const std::string leaf = typed.filename().string();
    if (leaf.empty()) return {};
    const std::filesystem::path folder = typed.has_parent_path() ? typed.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return {};
    std::string chosen;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (SameIgnoringCase(name, leaf) && (chosen.empty() || name < chosen)) chosen = name;
    }
    if (chosen.empty()) return {};
    const std::string found = (folder / chosen).string();
    return Exists(found) ? found : std::string();
}

#ifndef ZENOVAR_INSTALLED_DATA_DIR
#define ZENOVAR_INSTALLED_DATA_DIR ""
#endif
#ifndef ZENOVAR_SOURCE_DATA_DIR
#define ZENOVAR_SOURCE_DATA_DIR ""
#endif

std::vector<std::string> DefaultCatalogueFolders() {
    const char* named = std::getenv(Files::DataFolderVariable);
    if (named != nullptr && named[0] != '\0') return {named};
    std::vector<std::string> folders;
    for (const char* folder : {ZENOVAR_INSTALLED_DATA_DIR, ZENOVAR_SOURCE_DATA_DIR}) {
        if (folder[0] != '\0') folders.emplace_back(folder);
    }
    return folders;
}

}  // namespace

Files::Files() : catalogueFolders_(DefaultCatalogueFolders()) {}

Files::Files(std::vector<std::string> catalogueFolders) : catalogueFolders_(std::move(catalogueFolders)) {}

std::string Files::foundPath(const std::string& name) const {
    if (name.empty() || name.find('\0') != std::string::npos) return {};
    if (std::string here = FoundInAnyCase(name); !here.empty()) return here;
    if (name.find('/') != std::string::npos || !SameIgnoringCase(name, CatalogueName)) return {};
    for (const std::string& folder : catalogueFolders_) {
        if (std::string there = FoundInAnyCase((std::filesystem::path(folder) / name).string()); !there.empty())
            return there;
    }
    return {};
}

OpenedFile Files::openForReading(const std::string& name) const {
    if (name.empty()) return {};
    // The system's names end at a NUL byte: a name with one inside would open another file.
    if (name.find('\0') != std::string::npos) return {OpenStatus::Refused, std::strerror(EINVAL), InputFile()};
    const std::string found = foundPath(name);
    return OpenExactly(found.empty() ? name : found, attention_);
}

namespace {

FileIdentity IdentityOfStatus(const struct stat& status) {
    return FileIdentity{static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return IdentityOfStatus(status);
}

std::optional<FileIdentity> IdentityOfDescriptor(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return std::nullopt;
    return IdentityOfStatus(status);
}

}  // namespace zenovar

#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace zenovar {

InputFile::InputFile(int descriptor) : descriptor_(descriptor), buffer_(new unsigned char[BufferSize]) {}

InputFile::InputFile(InputFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      buffer_(std::move(other.buffer_)),
      at_(std::exchange(other.at_, nullptr)),
      end_(std::exchange(other.end_, nullptr)),
      failure_(std::move(other.failure_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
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
        const ssize_t got = ::read(descriptor_, buffer_.get(), BufferSize);
        if (got > 0) {
            at_ = buffer_.get();
            end_ = at_ + got;
            return true;
        }
        if (got == 0) return false;
        if (errno == EINTR) continue;
        failure_ = std::strerror(errno);
        return false;
    }
}

namespace {

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerCase(x) == LowerCase(y); });
}

// One attempt at exactly this path. NotFound only when nothing by this name exists.
OpenedFile OpenExactly(const std::string& path) {
    OpenedFile out;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
    out.status = OpenStatus::Opened;
    out.file = InputFile(descriptor);
    return out;
}

// The name as typed, else the first (in byte order) of the same folder's entries whose name
// differs from it only in letter case.
OpenedFile OpenInAnyCase(const std::string& path) {
    OpenedFile exact = OpenExactly(path);
    if (exact.status != OpenStatus::NotFound) return exact;

    const std::filesystem::path typed(path);
    const std::string leaf = typed.filename().string();
    if (leaf.empty()) return exact;
    const std::filesystem::path folder = typed.has_parent_path() ? typed.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return exact;
    std::string chosen;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (SameIgnoringCase(name, leaf) && (chosen.empty() || name < chosen)) chosen = name;
    }
    if (chosen.empty()) return exact;
    return OpenExactly((folder / chosen).string());
}

#ifndef ZENOVAR_INSTALLED_DATA_DIR
#define ZENOVAR_INSTALLED_DATA_DIR ""
#endif
#ifndef ZENOVAR_SOURCE_DATA_DIR
#define ZENOVAR_SOURCE_DATA_DIR ""
#endif

std::vector<std::string> CompiledInCatalogueFolders() {
    std::vector<std::string> folders;
    for (const char* folder : {ZENOVAR_INSTALLED_DATA_DIR, ZENOVAR_SOURCE_DATA_DIR}) {
        if (folder[0] != '\0') folders.emplace_back(folder);
    }
    return folders;
}

}  // namespace

Files::Files() : catalogueFolders_(CompiledInCatalogueFolders()) {}

Files::Files(std::vector<std::string> catalogueFolders) : catalogueFolders_(std::move(catalogueFolders)) {}

OpenedFile Files::openForReading(const std::string& name) const {
    if (name.empty()) return {};
    // The system's names end at a NUL byte: a name with one inside would open another file.
    if (name.find('\0') != std::string::npos) return {OpenStatus::Refused, std::strerror(EINVAL), InputFile()};
    OpenedFile here = OpenInAnyCase(name);
    if (here.status != OpenStatus::NotFound) return here;
    if (name.find('/') != std::string::npos || !SameIgnoringCase(name, CatalogueName)) return here;
    for (const std::string& folder : catalogueFolders_) {
        OpenedFile there = OpenInAnyCase((std::filesystem::path(folder) / name).string());
        if (there.status != OpenStatus::NotFound) return there;
    }
    return here;
}

}  // namespace zenovar

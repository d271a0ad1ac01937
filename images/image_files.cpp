#include "images/image_files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include "images/bitmap_encodings.hpp"

namespace zenovar {

namespace {

std::string Encoded(const GraphicsScreen& screen, ImageFormat format) {
    switch (format) {
        case ImageFormat::Pbm: return EncodePbm(PackScreen(screen));
        case ImageFormat::Png: return EncodePng(PackScreen(screen), PngCompression::Default);
        case ImageFormat::PngAspect: return EncodePng(PackScreen(screen, AspectImageHeight), PngCompression::Default);
    }
    return {};
}

}  // namespace

std::string WriteImageFile(const GraphicsScreen& screen, const std::string& givenPath, ImageFormat format) {
    // Only a regular file is replaced: renaming over a device, a pipe or a folder would take
    // its name away (as root even /dev/full's). A link to a regular file stays a link, and the
    // file it names is replaced.
    if (givenPath.empty()) return "no file name given";
    std::string path = givenPath;
    struct stat existing {};
    if (stat(givenPath.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) return S_ISDIR(existing.st_mode) ? "it is a folder" : "it is not a regular file";
        if (char* resolved = realpath(givenPath.c_str(), nullptr)) {
            path = resolved;
            std::free(resolved);
        }
    }
    // A new file in the same folder, so the rename that completes it replaces the path in one
    // step and a failure leaves whatever was there before.
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return std::strerror(errno);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    // mkstemp makes the file its owner's alone; an image is for everyone the umask allows.
    const mode_t mask = umask(0);
    umask(mask);
    std::string problem;
    if (fchmod(descriptor, 0666 & ~mask) != 0) problem = std::strerror(errno);
    if (problem.empty()) {
        try {
            const std::string bytes = Encoded(screen, format);
            if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) problem = std::strerror(errno);
        } catch (const std::runtime_error& failure) {
            problem = failure.what();
        }
    }
    if (std::fflush(file) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && fsync(fileno(file)) != 0 && errno != EINVAL) problem = std::strerror(errno);
    if (std::fclose(file) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) problem = std::strerror(errno);
    if (!problem.empty()) unlink(temporary.c_str());
    return problem;
}

}  // namespace zenovar

#include "platform/image_files.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zenovar {

namespace {

constexpr int RowBytes = GraphicsWidth / 8;

// Eight pixels to a byte, the leftmost in the highest bit, 1 for a set pixel: the row layout
// of both a P4 file and a one-bit PNG whose 1 is white.
std::vector<unsigned char> PackedRows(const GraphicsScreen& screen) {
    std::vector<unsigned char> packed(static_cast<std::size_t>(RowBytes) * GraphicsHeight, 0);
    for (int y = 0; y < GraphicsHeight; ++y) {
        const std::uint8_t* row = screen.rowData(y);
        unsigned char* out = &packed[static_cast<std::size_t>(y) * RowBytes];
        for (int x = 0; x < GraphicsWidth; ++x) {
            if (row[x] != 0) out[x / 8] = static_cast<unsigned char>(out[x / 8] | (0x80u >> (x % 8)));
        }
    }
    return packed;
}

bool WritePbm(std::FILE* file, const std::vector<unsigned char>& packed) {
    if (std::fprintf(file, "P4\n%d %d\n", GraphicsWidth, GraphicsHeight) < 0) return false;
    return std::fwrite(packed.data(), 1, packed.size(), file) == packed.size();
}

struct PngFailure {
    char message[200];
};

void PngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back into this function, so nothing with a destructor
// lives in it; `rows` points at `height` rows of packed pixels, made by the caller.
bool WritePng(std::FILE* file, png_bytepp rows, int height, PngFailure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, GraphicsWidth, static_cast<png_uint_32>(height), 1, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string Encode(std::FILE* file, const GraphicsScreen& screen, ImageFormat format) {
    std::vector<unsigned char> packed = PackedRows(screen);
    if (format == ImageFormat::Pbm) return WritePbm(file, packed) ? "" : std::strerror(errno);

    const int height = format == ImageFormat::PngAspect ? AspectImageHeight : GraphicsHeight;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int r = 0; r < height; ++r) {
        const int source = format == ImageFormat::PngAspect ? AspectSourceRow(r) : r;
        rows[static_cast<std::size_t>(r)] = &packed[static_cast<std::size_t>(source) * RowBytes];
    }
    PngFailure failure{};
    errno = 0;
    if (WritePng(file, rows.data(), height, failure)) return "";
    if (errno != 0) return std::strerror(errno);
    return failure.message[0] != '\0' ? failure.message : "the PNG encoder failed";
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
    if (problem.empty()) problem = Encode(file, screen, format);
    if (std::fflush(file) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && fsync(fileno(file)) != 0 && errno != EINVAL) problem = std::strerror(errno);
    if (std::fclose(file) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) problem = std::strerror(errno);
    if (!problem.empty()) unlink(temporary.c_str());
    return problem;
}

}  // namespace zenovar

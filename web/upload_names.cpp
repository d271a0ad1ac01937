#include "web/upload_names.hpp"

#include "platform/printer.hpp"

namespace zenovar {

namespace {

constexpr std::size_t LongestName = 255;

}  // namespace

bool IsUploadName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > LongestName) return false;
    if (name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) return false;
    return name != FilePrinter::DefaultPath;
}

}  // namespace zenovar

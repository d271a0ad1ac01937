/*
 * Tests a name against one rule after another and returns the reason for the first it breaks, so
 * the order decides which message a name with several faults gets. The reasons are string
 * literals, so the returned view stays valid after the call.
 */
#include "web/upload_names.hpp"

#include <algorithm>

#include "platform/files.hpp"
#include "platform/printer.hpp"

namespace zenovar {

namespace {

constexpr std::size_t LongestName = 255;

}  // namespace

std::string_view UploadNameRefusal(std::string_view name) {
    if (name.empty()) return "a file without a name cannot be named at the prompt";
    if (name == "." || name == "..") return "that is the name of a folder, not of a file";
    if (name.find('/') != std::string_view::npos) return "a name with a \"/\" names a file in another folder";
    // Counts bytes before the ASCII test: 130 two-byte UTF-8 letters make 260 and are refused for
    // length.
    if (name.size() > LongestName) return "a name longer than 255 characters cannot be typed at the prompt";
    // Bytes above 127 fail either way: negative where char is signed, above '~' where it is
    // unsigned.
    if (std::any_of(name.begin(), name.end(), [](char c) { return c < ' ' || c > '~'; })) {
        return "a name with letters other than plain ASCII ones cannot be typed at the prompt";
    }
    if (name.find(',') != std::string_view::npos) return "a name with a comma cannot be typed at the prompt";
    if (name.find('"') != std::string_view::npos) {
        return "a name with a quotation mark cannot be typed at the prompt";
    }
    // front() and back() need the empty name already refused above.
    if (name.front() == ' ' || name.back() == ' ') {
        return "a name beginning or ending with a blank cannot be typed at the prompt (it drops them)";
    }
    // The program finds files in any letter case, so a name is the printer's or the
    // catalogue's in every case.
    if (SameIgnoringCase(name, FilePrinter::DefaultPath)) {
        return "that is the printer's file, which only the printer writes";
    }
    if (SameIgnoringCase(name, Files::CatalogueName)) {
        return "that is the star catalogue, which charts of plot option 2 read; give your file another name";
    }
    return {};
}

}  // namespace zenovar

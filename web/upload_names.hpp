#pragma once
// Which names an uploaded file may be kept under in the program's file system.
#include <string_view>

namespace zenovar {

// A file of the program's own folder, named as the user's file is: not empty, not "." or "..",
// no folder separator and no NUL byte, at most 255 bytes, and not the printer's file, which
// the page shows and only the printer writes. Anything else is refused rather than changed,
// so the name typed at the prompt is always the name the user sees on the file.
bool IsUploadName(std::string_view name);

}  // namespace zenovar

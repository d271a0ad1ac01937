#pragma once
// Which names an uploaded file may be kept under in the program's file system, and why a name
// is refused, in the words the page shows beside its file chooser.
#include <string_view>

namespace zenovar {

// Empty when the name can be kept: a file of the program's own folder that the "enter file
// name" prompt can name as typed (printable ASCII, no comma or quotation mark, which the prompt
// reads as the end of the answer or its quoting, no blank at either end, which it drops), at
// most 255 bytes, and neither the printer's file, which only the printer writes, nor the star
// catalogue, which every chart of plot option 2 reads. Otherwise the reason, as a sentence
// without its full stop. A name is refused rather than changed, so the name typed at the prompt
// is always the name the user sees on the file.
std::string_view UploadNameRefusal(std::string_view name);

}  // namespace zenovar

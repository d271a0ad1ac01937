#include "page_handover.hpp"

#include <cstdlib>
#include <cstring>

namespace zenovar {

char* HandedToPage(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

bool ChartStands(const Program* program) {
    return program != nullptr && program->platform.display.mode() == ScreenMode::Graphics;
}

}  // namespace zenovar

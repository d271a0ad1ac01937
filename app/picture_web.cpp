// The standing chart as a picture file for the page's "Save picture" (web/site/save_picture.js):
// the SVG drawn from the chart's strokes, the very document the chart tool writes for
// --svg-aspect, and the name to save it under. The page makes the PNG from its canvas.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "chart_runs/program.hpp"
#include "images/svg_picture.hpp"
#include "web/picture_names.hpp"

namespace {

// A copy the page reads and then frees (Module._free): the text outlives the call.
char* Handed(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

bool ChartStands(const zenovar::Program* program) {
    return program != nullptr && program->platform.display.mode() == zenovar::ScreenMode::Graphics;
}

}  // namespace

// The SVG of the chart that stands, 640 x 480 for the page's 4:3, or null when none stands.
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_chart_svg(zenovar::Program* program) {
    if (!ChartStands(program)) return nullptr;
    try {
        return Handed(zenovar::SvgPicture(program->platform.display.graphics(), zenovar::SvgShape::Aspect,
                                          zenovar::PictureColours::Screen));
    } catch (...) {
        return nullptr;
    }
}

// The name of that chart's picture without its extension, or null when none stands.
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_chart_picture_name(zenovar::Program* program) {
    if (!ChartStands(program)) return nullptr;
    try {
        return Handed(zenovar::PictureNameOf(program->parameters));
    } catch (...) {
        return nullptr;
    }
}

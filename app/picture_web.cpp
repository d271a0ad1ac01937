// The standing chart as a picture file for the page's "Save picture" (web/site/save_picture.js):
// the SVG drawn from the chart's strokes, the very document the chart tool writes for
// --svg-aspect, and the name to save it under. The page makes the PNG from its canvas.
#include <emscripten.h>

#include "chart_runs/program.hpp"
#include "images/svg_picture.hpp"
#include "page_handover.hpp"
#include "web/picture_names.hpp"

// The SVG of the chart that stands, 640 x 480 for the page's 4:3, or null when none stands.
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_chart_svg(zenovar::Program* program) {
    if (!zenovar::ChartStands(program)) return nullptr;
    try {
        return zenovar::HandedToPage(zenovar::SvgPicture(program->platform.display.graphics(),
                                                         zenovar::SvgShape::Aspect, zenovar::PictureColours::Screen));
    } catch (...) {
        return nullptr;
    }
}

// The name of that chart's picture without its extension, or null when none stands.
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_chart_picture_name(zenovar::Program* program) {
    if (!zenovar::ChartStands(program)) return nullptr;
    try {
        return zenovar::HandedToPage(zenovar::PictureNameOf(program->parameters));
    } catch (...) {
        return nullptr;
    }
}

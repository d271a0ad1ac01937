/*
 * Binds the path walk to a screen: drawn moves become lines, blank ones only set the pen.
 */
#include "chart/pen_path.hpp"

namespace zenovar {

PenPathResult RunPenPath(GraphicsScreen& screen, std::string_view path) {
    return WalkPenPath(path, screen.pen(), [&screen](PenPosition from, PenPosition to, bool drawn) {
        if (drawn) screen.line(from, to);
        else screen.setPen(to);
    });
}

}  // namespace zenovar

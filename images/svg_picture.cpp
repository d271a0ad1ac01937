#include "images/svg_picture.hpp"

#include <charconv>
#include <cstdint>

namespace zenovar {

namespace {

void AppendNumber(std::string& out, int value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// A path command and its numbers, as short as the path grammar allows: no blank before a
// minus sign, which ends the number before it.
void AppendCommand(std::string& out, char command, int first) {
    out += command;
    AppendNumber(out, first);
}

void AppendCommand(std::string& out, char command, int first, int second) {
    AppendCommand(out, command, first);
    if (second >= 0) out += ' ';
    AppendNumber(out, second);
}

// The strokes that are lines, in the order drawn, each one joined to the last where it begins
// at its end (a glyph is mostly one run of the pen), otherwise begun by a move relative to it.
std::string LinePath(const std::vector<DrawnStroke>& strokes) {
    std::string d;
    bool started = false;
    PenPosition at{};
    for (const DrawnStroke& stroke : strokes) {
        if (stroke.from == stroke.to) continue;
        if (!started) {
            AppendCommand(d, 'M', stroke.from.x, stroke.from.y);
            started = true;
        } else if (stroke.from != at) {
            AppendCommand(d, 'm', stroke.from.x - at.x, stroke.from.y - at.y);
        }
        const int dx = stroke.to.x - stroke.from.x;
        const int dy = stroke.to.y - stroke.from.y;
        if (dy == 0) AppendCommand(d, 'h', dx);
        else if (dx == 0) AppendCommand(d, 'v', dy);
        else AppendCommand(d, 'l', dx, dy);
        at = stroke.to;
    }
    return d;
}

// The single pixels as squares one pixel wide, each begun relative to the last (a closed
// square leaves the pen at its start).
std::string DotPath(const std::vector<DrawnStroke>& strokes) {
    std::string d;
    bool started = false;
    PenPosition at{};
    for (const DrawnStroke& stroke : strokes) {
        if (stroke.from != stroke.to) continue;
        if (!started) AppendCommand(d, 'M', stroke.from.x, stroke.from.y);
        else AppendCommand(d, 'm', stroke.from.x - at.x, stroke.from.y - at.y);
        started = true;
        d += "h1v1h-1z";
        at = stroke.from;
    }
    return d;
}

}  // namespace

std::string SvgPicture(const GraphicsScreen& screen, SvgShape shape, PictureColours colours) {
    const bool paper = colours == PictureColours::Paper;
    const char* background = paper ? "#fff" : "#000";
    const char* ink = paper ? "#000" : "#fff";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" ";
    out += shape == SvgShape::Aspect ? "width=\"640\" height=\"480\" preserveAspectRatio=\"none\""
                                     : "width=\"640\" height=\"200\"";
    out += " viewBox=\"0 0 640 200\">\n";
    static_assert(GraphicsWidth == 640 && GraphicsHeight == 200 && AspectImageHeight == 480);
    out += "<rect width=\"640\" height=\"200\" fill=\"";
    out += background;
    out += "\"/>\n";
    const std::string lines = LinePath(screen.strokes());
    if (!lines.empty()) {
        // Lines between pixel centres, a pixel wide: a stroke covers the pixels from the
        // centre of its first to the centre of its last, and its square ends the halves
        // beyond.
        out += "<path transform=\"translate(.5 .5)\" fill=\"none\" stroke=\"";
        out += ink;
        out += "\" stroke-width=\"1\" stroke-linecap=\"square\" d=\"";
        out += lines;
        out += "\"/>\n";
    }
    const std::string dots = DotPath(screen.strokes());
    if (!dots.empty()) {
        out += "<path fill=\"";
        out += ink;
        out += "\" d=\"";
        out += dots;
        out += "\"/>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace zenovar

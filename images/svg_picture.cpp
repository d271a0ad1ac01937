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

// Whether a stroke from the end of the last one turns back on it so sharply that the join
// would be bevelled: at a join the square ends give way to the join, and a bevel (where the
// miter would reach further than the miter limit, 4 by default, so below about 29 degrees)
// covers only half the pixel of the corner, which then reads as clear. A stroke that runs
// within 60 degrees of the way back (well clear of that limit) begins a run of its own
// instead, which gives both ends at the corner their square caps back.
bool TurnsBackSharply(int lastDx, int lastDy, int dx, int dy) {
    const long long along = static_cast<long long>(lastDx) * dx + static_cast<long long>(lastDy) * dy;
    const long long lastSquared = static_cast<long long>(lastDx) * lastDx + static_cast<long long>(lastDy) * lastDy;
    const long long squared = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
    // The angle between the way back along the last stroke and the new one is below 60
    // degrees where its cosine, -along / (|last| |new|), is above a half.
    return along < 0 && 4 * along * along > lastSquared * squared;
}

// Rows, columns and 45-degree diagonals step one pixel a row or a column, each pixel's centre
// on the line; every other slope steps the pixels either side of it, up to half a pixel off.
bool Slopes(const DrawnStroke& stroke) {
    const int dx = stroke.to.x - stroke.from.x;
    const int dy = stroke.to.y - stroke.from.y;
    return dx != 0 && dy != 0 && dx != dy && dx != -dy;
}

// The strokes that are lines, those that slope or those that do not, in the order drawn, each
// one joined to the last where it begins at its end (a glyph is mostly one run of the pen) and
// does not turn sharply back on it, otherwise begun by a move relative to it (of nothing,
// where it turns back).
std::string LinePath(const std::vector<DrawnStroke>& strokes, bool sloping) {
    std::string d;
    bool started = false;
    PenPosition at{};
    int lastDx = 0;
    int lastDy = 0;
    for (const DrawnStroke& stroke : strokes) {
        if (stroke.from == stroke.to || Slopes(stroke) != sloping) continue;
        const int dx = stroke.to.x - stroke.from.x;
        const int dy = stroke.to.y - stroke.from.y;
        if (!started) {
            AppendCommand(d, 'M', stroke.from.x, stroke.from.y);
            started = true;
        } else if (stroke.from != at || TurnsBackSharply(lastDx, lastDy, dx, dy)) {
            AppendCommand(d, 'm', stroke.from.x - at.x, stroke.from.y - at.y);
        }
        lastDx = dx;
        lastDy = dy;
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
    // Lines between pixel centres, a pixel wide: a stroke covers the pixels from the centre of
    // its first to the centre of its last, and its square ends the halves beyond. A sloping
    // line steps at times to a pixel whose centre lies half a pixel off it, which a line a
    // pixel wide covers only just over half (by less at shallower slopes than the smoothing
    // can tell); drawn a fifth wider, such a pixel is three fifths covered, and no pixel a
    // whole pixel off the line is half covered.
    const struct {
        bool sloping;
        const char* width;
    } kinds[] = {{false, "1"}, {true, "1.2"}};
    for (const auto& kind : kinds) {
        const std::string lines = LinePath(screen.strokes(), kind.sloping);
        if (lines.empty()) continue;
        out += "<path transform=\"translate(.5 .5)\" fill=\"none\" stroke=\"";
        out += ink;
        out += "\" stroke-width=\"";
        out += kind.width;
        out += "\" stroke-linecap=\"square\" d=\"";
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

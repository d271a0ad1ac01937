#include "platform/graphics_screen.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace zenovar {

namespace {

int PullX(int x) { return std::clamp(x, 0, GraphicsWidth - 1); }
int PullY(int y) { return std::clamp(y, 0, GraphicsHeight - 1); }

}  // namespace

GraphicsScreen::GraphicsScreen() : bits_(static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight, 0) {
    texts_.reserve(TextCapacity);
    marks_.reserve(MarkCapacity);
    clear();
}

void GraphicsScreen::clear() {
    std::fill(bits_.begin(), bits_.end(), std::uint8_t{0});
    pen_ = PenPosition{320, 100};
    penMoved_ = false;
    texts_.clear();
    marks_.clear();
    marksLeftOut_ = 0;
    textsLeftOut_ = 0;
    strokes_.clear();
    ++revision_;
}

void GraphicsScreen::line(PenPosition from, PenPosition to) {
    // Bresenham from the first end to the second: one pixel per step along the axis of the
    // larger extent (the vertical one when they are equal); the error term starts at half the
    // larger extent, rounded down, and grows by the smaller extent after each pixel.
    int x = PullX(from.x);
    int y = PullY(from.y);
    const int x2 = PullX(to.x);
    const int y2 = PullY(to.y);
    const int dx = std::abs(x2 - x);
    const int dy = std::abs(y2 - y);
    if (recordsStrokes_) strokes_.push_back(DrawnStroke{PenPosition{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
                                                        PenPosition{static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)}});
    const int sx = x2 >= x ? 1 : -1;
    const int sy = y2 >= y ? 1 : -1;
    if (dx == 0 || dy == 0 || dx == dy) {
        // A row, a column or a 45-degree diagonal (a tie steps along y and then x at every
        // pixel): the stroke of every path the chart draws, so it is walked without the error
        // term.
        const std::ptrdiff_t step = (dy == 0 ? 0 : sy * GraphicsWidth) + (dx == 0 ? 0 : sx);
        std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * GraphicsWidth + x;
        for (int i = std::max(dx, dy); i >= 0; --i, at += step) bits_[static_cast<std::size_t>(at)] = 1;
        pen_ = to;
        penMoved_ = true;
        ++revision_;
        return;
    }
    if (dx > dy) {
        int error = dx / 2;
        for (int i = 0; i <= dx; ++i) {
            set(x, y);
            x += sx;
            error += dy;
            if (error >= dx) {
                error -= dx;
                y += sy;
            }
        }
    } else {
        int error = dy / 2;
        for (int i = 0; i <= dy; ++i) {
            set(x, y);
            y += sy;
            error += dx;
            if (error >= dy && dy > 0) {
                error -= dy;
                x += sx;
            }
        }
    }
    pen_ = to;
    penMoved_ = true;
    ++revision_;
}

void GraphicsScreen::point(PenPosition at) {
    const int x = PullX(at.x);
    const int y = PullY(at.y);
    set(x, y);
    if (recordsStrokes_) {
        const PenPosition pulled{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
        strokes_.push_back(DrawnStroke{pulled, pulled});
    }
    pen_ = at;
    penMoved_ = true;
    ++revision_;
}

bool GraphicsScreen::pixel(int x, int y) const {
    if (x < 0 || x >= GraphicsWidth || y < 0 || y >= GraphicsHeight) return false;
    return bits_[static_cast<std::size_t>(y) * GraphicsWidth + static_cast<std::size_t>(x)] != 0;
}

int GraphicsScreen::setPixelCount() const {
    return static_cast<int>(std::count(bits_.begin(), bits_.end(), std::uint8_t{1}));
}

void GraphicsScreen::noteText(PenPosition at, std::string_view text) {
    if (texts_.size() >= TextCapacity) {
        ++textsLeftOut_;
        return;
    }
    DrawnText entry;
    entry.x = at.x;
    entry.y = at.y;
    entry.length = static_cast<std::uint8_t>(std::min(text.size(), DrawnText::Capacity));
    std::copy_n(text.begin(), entry.length, entry.characters.begin());
    texts_.push_back(entry);
}

void GraphicsScreen::noteMark(PenPosition at, int markClass) {
    if (marks_.size() >= MarkCapacity) {
        ++marksLeftOut_;
        return;
    }
    marks_.push_back(DrawnMark{at.x, at.y, static_cast<std::int16_t>(markClass)});
}

void GraphicsScreen::takeLayer(DrawingLayer& layer) {
    layer.anyPixel = false;
    const std::uint8_t* byte = bits_.data();
    for (std::uint64_t& word : layer.bits) {
        std::uint64_t packed = 0;
        for (int group = 0; group < 8; ++group, byte += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, byte, sizeof eight);
            // Bytes of 0 or 1: the multiply gathers the eight low bits into the top byte, the
            // first pixel in the lowest bit of the group.
            packed |= ((eight * 0x0102040810204080ull) >> 56) << (group * 8);
        }
        word = packed;
        layer.anyPixel |= packed != 0;
    }
    layer.texts = texts_;
    layer.marks = marks_;
    layer.textsLeftOut = textsLeftOut_;
    layer.marksLeftOut = marksLeftOut_;
    layer.penMoved = penMoved_;
    layer.pen = pen_;
    layer.strokes.swap(strokes_);
    clear();
}

void GraphicsScreen::lay(const DrawingLayer& layer) {
    if (layer.anyPixel) {
        for (std::size_t w = 0; w < DrawingLayer::Words; ++w) {
            for (std::uint64_t word = layer.bits[w]; word != 0; word &= word - 1) {
                bits_[w * 64 + static_cast<std::size_t>(std::countr_zero(word))] = 1;
            }
        }
    }
    for (const DrawnText& text : layer.texts) {
        if (texts_.size() >= TextCapacity) ++textsLeftOut_;
        else texts_.push_back(text);
    }
    textsLeftOut_ += layer.textsLeftOut;
    const std::size_t room = MarkCapacity - std::min(marks_.size(), MarkCapacity);
    const std::size_t taken = std::min(room, layer.marks.size());
    marks_.insert(marks_.end(), layer.marks.begin(), layer.marks.begin() + static_cast<std::ptrdiff_t>(taken));
    marksLeftOut_ += layer.marks.size() - taken + layer.marksLeftOut;
    if (recordsStrokes_) strokes_.insert(strokes_.end(), layer.strokes.begin(), layer.strokes.end());
    if (layer.penMoved) {
        pen_ = layer.pen;
        penMoved_ = true;
    }
    ++revision_;
}

}  // namespace zenovar

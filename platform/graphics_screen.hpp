#pragma once
// The 640 x 200 two-colour graphics screen: the one truth of what a chart shows. Front ends
// only show it; tests read it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zenovar {

inline constexpr int GraphicsWidth = 640;
inline constexpr int GraphicsHeight = 200;
// The shape of the display those pixels filled, width to height: 4 to 3.
inline constexpr int DisplayShapeWidth = 4;
inline constexpr int DisplayShapeHeight = 3;

struct PenPosition {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const PenPosition&) const = default;
};

// What was drawn where, beside the pixels: a front end that cannot show pixels writes the
// chart from it in characters, and tests name what they find. Fixed-size records, appended by
// the operations that set the pixels, never by a second computation.
struct DrawnText {
    static constexpr std::size_t Capacity = 80;  // the longest line the chart draws
    std::int16_t x = 0;                          // the baseline's left end, as given
    std::int16_t y = 0;
    std::uint8_t length = 0;
    std::array<char, Capacity> characters{};
    std::string_view text() const { return {characters.data(), length}; }
};

struct DrawnMark {
    std::int16_t x = 0;  // the object's pixel
    std::int16_t y = 0;
    std::int16_t markClass = 0;  // the class as drawn: 5 for a single pixel
};

// One stroke as it reached the pixels: both ends already pulled onto the screen, so the
// pixels it set are exactly those of a line between them. A single pixel has both ends alike.
struct DrawnStroke {
    PenPosition from;
    PenPosition to;
    bool operator==(const DrawnStroke&) const = default;
};

// What one stretch of drawing put on a screen, taken off it so that it can be laid over
// another screen later: the pixels (one bit each, row-major, 64 to a word), the texts and marks
// recorded with the counts left out, and where the pen was left if it moved at all.
struct DrawingLayer {
    static constexpr std::size_t Words = static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight / 64;
    std::array<std::uint64_t, Words> bits{};
    bool anyPixel = false;
    std::vector<DrawnText> texts;
    std::vector<DrawnMark> marks;
    std::size_t textsLeftOut = 0;
    std::size_t marksLeftOut = 0;
    bool penMoved = false;
    PenPosition pen{};
    std::vector<DrawnStroke> strokes;  // only from a screen that records them
};

class GraphicsScreen {
public:
    // A chart of a whole catalogue may place millions of marks; beyond these the pixels are
    // still drawn but only counted, so the record stays bounded.
    static constexpr std::size_t MarkCapacity = 65536;
    static constexpr std::size_t TextCapacity = 64;

    GraphicsScreen();

    // Blank bitmap, empty record, pen at the centre (320, 100).
    void clear();

    // A stroke from `from` to `to`, each end first pulled onto the screen separately, both
    // ends set; the pen is left at `to` itself.
    void line(PenPosition from, PenPosition to);
    // Sets one pixel (pulled onto the screen) and puts the pen there.
    void point(PenPosition at);

    PenPosition pen() const { return pen_; }
    void setPen(PenPosition at) {
        pen_ = at;
        penMoved_ = true;
    }

    bool pixel(int x, int y) const;  // false off the screen
    int setPixelCount() const;

    void noteText(PenPosition at, std::string_view text);
    void noteMark(PenPosition at, int markClass);
    const std::vector<DrawnText>& texts() const { return texts_; }
    const std::vector<DrawnMark>& marks() const { return marks_; }
    std::size_t marksLeftOut() const { return marksLeftOut_; }
    std::size_t textsLeftOut() const { return textsLeftOut_; }

    // Moves everything drawn since the last clear into `layer` and clears the screen. Drawing
    // only ever sets pixels, so stretches drawn apart and laid over each other in order give
    // the screen one drawing of them all would have given.
    void takeLayer(DrawingLayer& layer);
    // The layer's pixels set here, its texts and marks recorded after these (as far as the
    // capacities go, the rest counted as left out), its strokes after these when this screen
    // records strokes, its pen taken when it moved.
    void lay(const DrawingLayer& layer);

    // Whether line() and point() also keep each stroke, for pictures drawn from the strokes
    // rather than from the pixels. Off by default: a catalogue chart places millions of marks
    // and the screen alone needs none of it. clear() empties the strokes, not the setting.
    void recordStrokes(bool on) { recordsStrokes_ = on; }
    bool recordsStrokes() const { return recordsStrokes_; }
    // Every stroke since the last clear, in the order drawn (the pixels set are the same in
    // any order, but a picture drawn from them then matches the screen stroke for stroke).
    const std::vector<DrawnStroke>& strokes() const { return strokes_; }

    // Counts every change so a front end can tell cheaply whether anything is left to show.
    std::uint64_t revision() const { return revision_; }

    // Row-major, one byte per pixel (0 or 1), for front ends and image writers.
    const std::uint8_t* rowData(int y) const { return &bits_[static_cast<std::size_t>(y) * GraphicsWidth]; }

private:
    void set(int x, int y) { bits_[static_cast<std::size_t>(y) * GraphicsWidth + static_cast<std::size_t>(x)] = 1; }

    std::vector<std::uint8_t> bits_;
    PenPosition pen_{};
    bool penMoved_ = false;  // since the last clear
    std::vector<DrawnText> texts_;
    std::vector<DrawnMark> marks_;
    std::size_t marksLeftOut_ = 0;
    std::size_t textsLeftOut_ = 0;
    std::uint64_t revision_ = 0;
    bool recordsStrokes_ = false;
    std::vector<DrawnStroke> strokes_;
};

}  // namespace zenovar

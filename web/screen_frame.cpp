#include "web/screen_frame.hpp"

#include <cmath>

#include "platform/pc_colours.hpp"
#include "web/pc_font.hpp"

namespace zenovar {

namespace {

constexpr int White = 15;
constexpr int Black = 0;
// The cursor of the PC's colour text mode: the two bottom scan lines of its cell, in the
// colour of the character under it.
constexpr int CursorFirstRow = 6;

}  // namespace

BlinkState BlinkState::At(double milliseconds) {
    const double cursorPhases = std::floor(milliseconds / CursorPhaseMilliseconds);
    const double blinkPhases = std::floor(milliseconds / BlinkPhaseMilliseconds);
    return {std::fmod(cursorPhases, 2.0) == 0.0, std::fmod(blinkPhases, 2.0) == 0.0};
}

double MillisecondsToNextBlink(double milliseconds) {
    const double cursorLeft = CursorPhaseMilliseconds - std::fmod(milliseconds, CursorPhaseMilliseconds);
    const double blinkLeft = BlinkPhaseMilliseconds - std::fmod(milliseconds, BlinkPhaseMilliseconds);
    return std::fmin(cursorLeft, blinkLeft);
}

ScreenFrame::ScreenFrame() : pixels_(FrameBytes, 0) {}

bool ScreenFrame::update(const Display& display, BlinkState blink) {
    const ScreenMode mode = display.mode();
    const std::uint64_t content =
        mode == ScreenMode::Text ? display.text().revision() : display.graphics().revision();
    const bool blinkMatters = mode == ScreenMode::Text && blink != blink_;
    if (painted_ && mode == mode_ && display.modeRevision() == modeRevision_ && content == contentRevision_ &&
        !blinkMatters) {
        return false;
    }
    if (mode == ScreenMode::Text) {
        paintText(display.text(), blink);
    } else {
        paintGraphics(display.graphics());
    }
    painted_ = true;
    mode_ = mode;
    modeRevision_ = display.modeRevision();
    contentRevision_ = content;
    blink_ = blink;
    return true;
}

void ScreenFrame::put(int x, int y, int colour) {
    const PcColour& rgb = PcColours[static_cast<std::size_t>(colour)];
    std::uint8_t* at = &pixels_[(static_cast<std::size_t>(y) * FrameWidth + static_cast<std::size_t>(x)) * 4];
    at[0] = rgb.red;
    at[1] = rgb.green;
    at[2] = rgb.blue;
    at[3] = 0xFF;
}

void ScreenFrame::paintText(const TextScreen& screen, BlinkState blink) {
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& cell = screen.cell(row, column);
            const int foreground = cell.colour % BlinkColourOffset;
            const bool hidden = cell.colour >= BlinkColourOffset && !blink.blinkingShown;
            const bool cursorHere =
                blink.cursorShown && row == screen.cursorRow() && column == screen.cursorColumn();
            const Glyph& glyph = GlyphOf(cell.character);
            const int left = (column - 1) * GlyphSize;
            const int top = (row - 1) * GlyphSize;
            for (int y = 0; y < GlyphSize; ++y) {
                const unsigned bits = hidden ? 0u : glyph[static_cast<std::size_t>(y)];
                const bool cursorRow = cursorHere && y >= CursorFirstRow;
                for (int x = 0; x < GlyphSize; ++x) {
                    const bool lit = cursorRow || ((bits >> (7 - x)) & 1u) != 0;
                    put(left + x, top + y, lit ? foreground : Black);
                }
            }
        }
    }
}

void ScreenFrame::paintGraphics(const GraphicsScreen& screen) {
    for (int y = 0; y < GraphicsHeight; ++y) {
        const std::uint8_t* row = screen.rowData(y);
        for (int x = 0; x < GraphicsWidth; ++x) put(x, y, row[x] != 0 ? White : Black);
    }
}

}  // namespace zenovar

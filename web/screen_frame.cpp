/*
 * Paints the display into a buffer of RGBA pixels and skips the work when the picture cannot have
 * changed. The update compares the mode and revision numbers with those of the last paint, then
 * picks one painter: the text cells, the chart's bitmap or, once the run has ended, the chart with
 * the used text rows below it. Separate clock functions turn a time into the blink phases that the
 * text painter needs.
 */
#include "web/screen_frame.hpp"

#include <cmath>

#include "platform/pc_colours.hpp"
#include "web/pc_font.hpp"

namespace zenovar {

namespace {

// The cursor of the PC's colour text mode: the two bottom scan lines of its cell, in the
// colour of the character under it.
constexpr int CursorFirstRow = 6;

}  // namespace

BlinkState BlinkState::At(double milliseconds) {
    const double cursorPhases = std::floor(milliseconds / CursorPhaseMilliseconds);
    const double blinkPhases = std::floor(milliseconds / BlinkPhaseMilliseconds);
    // Even phases are the shown ones. At 410 ms the cursor is in phase 3 and the blinking
    // characters in phase 1, so both are hidden.
    return {std::fmod(cursorPhases, 2.0) == 0.0, std::fmod(blinkPhases, 2.0) == 0.0};
}

double MillisecondsToNextBlink(double milliseconds) {
    const double cursorLeft = CursorPhaseMilliseconds - std::fmod(milliseconds, CursorPhaseMilliseconds);
    const double blinkLeft = BlinkPhaseMilliseconds - std::fmod(milliseconds, BlinkPhaseMilliseconds);
    // At 100 ms the cursor has 33.3 ms left and the characters 166.7, so the answer is 33.3.
    return std::fmin(cursorLeft, blinkLeft);
}

ScreenFrame::ScreenFrame() : pixels_(FrameBytes, 0) {}

bool ScreenFrame::update(const Display& display, BlinkState blink) {
    const ScreenMode mode = display.mode();
    const std::uint64_t content =
        mode == ScreenMode::Text ? display.text().revision() : display.graphics().revision();
    // A changed blink does not count for a chart, whose pixels do not depend on it.
    const bool blinkMatters = mode == ScreenMode::Text && blink != blink_;
    if (painted_ && mode == mode_ && display.modeRevision() == modeRevision_ && content == contentRevision_ &&
        !blinkMatters) {
        return false;
    }
    if (mode == ScreenMode::Text) {
        paintText(display.text(), blink);
    } else if (ended_) {
        paintEndedChart(display);
    } else {
        paintGraphics(display.graphics(), 0);
    }
    painted_ = true;
    mode_ = mode;
    modeRevision_ = display.modeRevision();
    contentRevision_ = content;
    blink_ = blink;
    return true;
}

void ScreenFrame::endRun() {
    ended_ = true;
    // The display may be unchanged since the last paint; without this reset the next update would
    // return false and the ended layout would not appear.
    painted_ = false;
}

void ScreenFrame::put(int x, int y, int colour) {
    const PcColour& rgb = PcColours[static_cast<std::size_t>(colour)];
    std::uint8_t* at = &pixels_[(static_cast<std::size_t>(y) * FrameWidth + static_cast<std::size_t>(x)) * 4];
    at[0] = rgb.red;
    at[1] = rgb.green;
    at[2] = rgb.blue;
    at[3] = 0xFF;
}

void ScreenFrame::paintCell(int row, int column, const Cell& cell, bool hidden, bool cursor) {
    // Blinking colours are the plain ones plus 16, so 29 is painted as 13.
    const int foreground = cell.colour % BlinkColourOffset;
    const Glyph& glyph = GlyphOf(cell.character);
    const int left = (column - 1) * GlyphSize;
    const int top = (row - 1) * GlyphSize;
    for (int y = 0; y < GlyphSize; ++y) {
        const unsigned bits = hidden ? 0u : glyph[static_cast<std::size_t>(y)];
        const bool cursorRow = cursor && y >= CursorFirstRow;
        for (int x = 0; x < GlyphSize; ++x) {
            // Bit 7 belongs to x = 0, so a glyph row of 0x38 lights x = 2 to 4. The cursor's rows
            // are lit across the full width, whatever the glyph holds.
            const bool lit = cursorRow || ((bits >> (7 - x)) & 1u) != 0;
            put(left + x, top + y, lit ? foreground : Black);
        }
    }
}

void ScreenFrame::paintText(const TextScreen& screen, BlinkState blink) {
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& cell = screen.cell(row, column);
            const bool hidden = cell.colour >= BlinkColourOffset && !blink.blinkingShown;
            const bool cursor = blink.cursorShown && row == screen.cursorRow() && column == screen.cursorColumn();
            paintCell(row, column, cell, hidden, cursor);
        }
    }
}

// The bitmap's rows from `rowsUp` character rows down, at the top of the frame.
void ScreenFrame::paintGraphics(const GraphicsScreen& screen, int rowsUp) {
    // With rowsUp 1, bitmap row 8 lands on frame row 0 and the last 8 frame rows keep their old
    // pixels, so the caller must paint over them.
    for (int y = 0; y + rowsUp * GlyphSize < GraphicsHeight; ++y) {
        const std::uint8_t* row = screen.rowData(y + rowsUp * GlyphSize);
        for (int x = 0; x < GraphicsWidth; ++x) put(x, y, row[x] != 0 ? White : Black);
    }
}

void ScreenFrame::paintEndedChart(const Display& display) {
    const TextScreen& text = display.text();
    const TextScreen::UsedRows used = text.usedRows();
    // A first row of 0 means that no row is used, and the chart then stays where it was.
    const int count = used.first == 0 ? 0 : used.last - used.first + 1;
    paintGraphics(display.graphics(), count);
    for (int k = 0; k < count; ++k) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            // If row 2 alone is used, count is 1 and its text goes to row 25, exactly the strip
            // the raised chart left unpainted.
            paintCell(ScreenRows - count + 1 + k, column, text.cell(used.first + k, column), false, false);
        }
    }
}

}  // namespace zenovar

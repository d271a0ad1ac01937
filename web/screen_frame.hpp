#pragma once
// The display as the browser's canvas shows it: 640 x 200 pixels of red, green, blue and
// alpha. The text mode is 80 x 25 cells of 8 x 8 pixels in the sixteen PC colours on black,
// its blinking characters and its cursor following the display's blink clock; the graphics
// mode is the chart's bitmap, set pixels white.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/display.hpp"

namespace zenovar {

inline constexpr int FrameWidth = 640;
inline constexpr int FrameHeight = 200;
inline constexpr int FrameBytes = FrameWidth * FrameHeight * 4;

// The PC's two blink rates, counted in frames of its 60 Hz display: the cursor turns on or
// off every 8 frames, blinking characters every 16.
inline constexpr double CursorPhaseMilliseconds = 8 * 1000.0 / 60.0;
inline constexpr double BlinkPhaseMilliseconds = 16 * 1000.0 / 60.0;

struct BlinkState {
    bool cursorShown = true;      // the underline cursor's two bottom rows are lit
    bool blinkingShown = true;    // characters of colour 16 and above are drawn

    static BlinkState At(double milliseconds);
    bool operator==(const BlinkState&) const = default;
};

// Milliseconds from `milliseconds` until the next change of either blink phase.
double MillisecondsToNextBlink(double milliseconds);

class ScreenFrame {
public:
    ScreenFrame();

    // Paints the display when it or the blink state changed since the last paint; tells
    // whether the pixels changed hands (a blink matters only in the text mode).
    bool update(const Display& display, BlinkState blink);

    // From now on a chart on the display is shown as the run left it: what the text screen
    // got meanwhile (a fault report, the break) comes below the chart, which moves up by as
    // many rows, as text written on the PC's graphics screen scrolls it.
    void endRun();

    // FrameBytes bytes, row after row, four to a pixel.
    const std::uint8_t* pixels() const { return pixels_.data(); }

private:
    void paintText(const TextScreen& screen, BlinkState blink);
    void paintGraphics(const GraphicsScreen& screen, int rowsUp);
    void paintEndedChart(const Display& display);
    void paintCell(int row, int column, const Cell& cell, bool hidden, bool cursor);
    void put(int x, int y, int colour);

    std::vector<std::uint8_t> pixels_;
    bool painted_ = false;
    bool ended_ = false;
    ScreenMode mode_ = ScreenMode::Text;
    std::uint64_t modeRevision_ = 0;
    std::uint64_t contentRevision_ = 0;
    BlinkState blink_;
};

}  // namespace zenovar

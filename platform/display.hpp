#pragma once
// The display: a text screen and a graphics screen, of which one is shown at a time. The mode
// belongs here, not to either screen, because selecting one mode leaves the other.
#include <cstdint>

#include "platform/graphics_screen.hpp"
#include "platform/text_screen.hpp"

namespace zenovar {

enum class ScreenMode { Text, Graphics };

class Display {
public:
    TextScreen& text() { return text_; }
    const TextScreen& text() const { return text_; }
    GraphicsScreen& graphics() { return graphics_; }
    const GraphicsScreen& graphics() const { return graphics_; }

    ScreenMode mode() const { return mode_; }
    // Leaves the graphics mode; the text cells are as the text screen holds them.
    void selectTextMode();
    // From another mode this clears the bitmap and puts the pen at (320, 100); when the
    // graphics mode is already active it changes nothing.
    void selectGraphicsMode();

    // Counts mode changes, so a front end sees a switch even when both screens are unchanged.
    std::uint64_t modeRevision() const { return modeRevision_; }

private:
    TextScreen text_;
    GraphicsScreen graphics_;
    ScreenMode mode_ = ScreenMode::Text;
    std::uint64_t modeRevision_ = 0;
};

}  // namespace zenovar

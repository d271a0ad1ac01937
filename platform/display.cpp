/*
 * Switches the shown screen, advancing the revision only on a real change.
 */
#include "platform/display.hpp"

namespace zenovar {

void Display::selectTextMode() {
    if (mode_ == ScreenMode::Text) return;
    mode_ = ScreenMode::Text;
    ++modeRevision_;
}

void Display::selectGraphicsMode() {
    // Without this return, a repeated call would erase the drawing.
    if (mode_ == ScreenMode::Graphics) return;
    graphics_.clear();
    mode_ = ScreenMode::Graphics;
    ++modeRevision_;
}

}  // namespace zenovar

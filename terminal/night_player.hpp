#pragma once
// A run of charts played in the terminal, one frame each delay, looping until the user leaves:
// q, Q or Escape ends it (status 0), Ctrl-C too (130), also in a window too small to show it;
// Space pauses and resumes; while paused the left and right arrows step one frame back or on.
// A single frame is not played but stands until the way out.
// Everything else the session does as for the program: the presenters, a resize redrawn,
// Ctrl-Z and fg, every signal at once.
#include <chrono>
#include <cstddef>
#include <functional>

#include "platform/display.hpp"
#include "platform/graphics_screen.hpp"
#include "terminal/terminal_session.hpp"

namespace zenovar {

// Draws frame k and gives the screen it is on, which the player may empty.
using FrameDrawing = std::function<GraphicsScreen&(std::size_t frame)>;

// Plays `count` frames on the session, whose display is `display`, and returns the exit status
// the way out calls for (0, 130 for Ctrl-C, 128 + a terminating signal, 141 for an output
// lost, 0 at the end of the input). The caller finishes the session.
int PlayNight(TerminalSession& session, Display& display, std::size_t count, const FrameDrawing& draw,
              std::chrono::milliseconds delay);

}  // namespace zenovar

#pragma once
// One whole chart, from an empty screen to "DONE" and a key press.
#include <functional>
#include <string>

#include "chart/glyph_queue.hpp"
#include "common/records.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace zenovar {

// The object lists are read by a subsystem beside the chart, so the run is handed two actions:
// plot the catalogue, and plot the user's file of the given name.
struct ObjectListActions {
    std::function<void()> plotCatalogue;
    std::function<void(const std::string& fileName)> plotUserFile;
};

// The single instances one chart reads and writes.
struct SkyChart {
    Display& display;
    Keyboard& keyboard;
    const ObservingParameters& parameters;
    BodyTable& bodies;
    SkyState& sky;
    CurrentObject& current;
    GlyphQueue& glyphQueue;
};

// The chart of the parameters: text screen cleared, graphics mode (clearing the bitmap when
// coming from text mode), frame, scale, settings line, sidereal time, time line, the Sun (slot
// 10), the day count again, the Moon (slot 11), the Earth, Mercury and Venus, Mars to Pluto,
// the catalogue unless plotOption is 1, the user's file when it is 3, "DONE" at (550, 153), the
// graphics mode once more, and WaitForKey. Reads all of the parameters; writes the sky, the
// current object, BodyTable slots 1, 2 and 4 to 11, the glyph queue and the display.
void PlotSkyRun(const SkyChart& chart, const ObjectListActions& objectLists);

}  // namespace zenovar

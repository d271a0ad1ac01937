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

// One chart of the parameters, on a bitmap cleared when it comes from the text screen: the
// frame and its text lines, the bodies placed as the astronomy completes them, the object
// lists the plot option asks for (the catalogue unless it is exactly 1, also the user's file
// when it is 3), "DONE", and then the wait for a key. Reads all of the parameters; writes the
// sky, the current object, BodyTable slots 1, 2 and 4 to 11, the glyph queue and the display.
void PlotSkyRun(const SkyChart& chart, const ObjectListActions& objectLists);

}  // namespace zenovar

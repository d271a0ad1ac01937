#pragma once
// The chart's placing of objects, copied for the threads that read a large object list: each
// copy places against the same parameters and sky with a glyph queue of its own.
#include <functional>
#include <memory>
#include <utility>

#include "astronomy/placing.hpp"
#include "chart/glyph_queue.hpp"
#include "common/records.hpp"
#include "objects/threaded_reading.hpp"
#include "platform/display.hpp"

namespace zenovar {

// Copies of a placing that a function makes against a glyph queue and a display: each copy
// gets a queue of its own and its thread's display.
class QueuedPlacingCopies : public PlacingCopies {
public:
    using Making = std::function<PlaceOperation(GlyphQueue& queue, Display& display)>;
    explicit QueuedPlacingCopies(Making making) : making_(std::move(making)) {}

    std::unique_ptr<PlacingCopy> copyOnto(Display& display) final;

private:
    Making making_;
};

// ChartPlacing so copied. Reads parameters and sky, which outlive the copies.
class ChartPlacingCopies final : public QueuedPlacingCopies {
public:
    ChartPlacingCopies(const ObservingParameters& parameters, const SkyState& sky);
};

}  // namespace zenovar

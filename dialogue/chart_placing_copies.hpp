#pragma once
// The chart's placing of objects, copied for the threads that read a large object list: each
// copy places against the same parameters and sky with a glyph queue of its own.
#include <functional>
#include <memory>

#include "chart/glyph_queue.hpp"
#include "common/records.hpp"
#include "objects/object_list.hpp"
#include "platform/display.hpp"

namespace zenovar {

class ChartPlacingCopies final : public PlacingCopies {
public:
    // `queue` is the chart's own glyph queue, which a copy's last mark is handed to.
    ChartPlacingCopies(const ObservingParameters& parameters, const SkyState& sky, GlyphQueue& queue)
        : parameters_(parameters), sky_(sky), queue_(queue) {}

    std::unique_ptr<PlacingCopy> copyOnto(Display& display) override;

private:
    const ObservingParameters& parameters_;
    const SkyState& sky_;
    GlyphQueue& queue_;
};

}  // namespace zenovar

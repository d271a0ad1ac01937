#pragma once
// The chart's placing of objects, copied for the threads that read a large object list: each
// copy places against the same parameters and sky with a glyph queue of its own.
#include <memory>

#include "chart/glyph_queue.hpp"
#include "common/records.hpp"
#include "objects/threaded_reading.hpp"
#include "platform/display.hpp"

namespace zenovar {

class ChartPlacingCopies final : public PlacingCopies {
public:
    ChartPlacingCopies(const ObservingParameters& parameters, const SkyState& sky)
        : parameters_(parameters), sky_(sky) {}

    std::unique_ptr<PlacingCopy> copyOnto(Display& display) override;

private:
    const ObservingParameters& parameters_;
    const SkyState& sky_;
};

}  // namespace zenovar

#include "chart_runs/chart_placing_copies.hpp"

#include "chart/object_marks.hpp"

namespace zenovar {

namespace {

// What a copy's marks leave in its glyph queue is not handed to the chart's: the chart's next
// text resets the queue before anything reads it.
class ChartPlacingCopy final : public PlacingCopy {
public:
    ChartPlacingCopy(const ObservingParameters& parameters, const SkyState& sky, Display& display)
        : queue_(std::make_unique<GlyphQueue>()), place_(ChartPlacing(parameters, sky, *queue_, display)) {}

    void place(CurrentObject& object) override { place_(object); }

private:
    std::unique_ptr<GlyphQueue> queue_;
    PlaceOperation place_;
};

}  // namespace

std::unique_ptr<PlacingCopy> ChartPlacingCopies::copyOnto(Display& display) {
    return std::make_unique<ChartPlacingCopy>(parameters_, sky_, display);
}

}  // namespace zenovar

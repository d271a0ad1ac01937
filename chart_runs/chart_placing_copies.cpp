#include "chart_runs/chart_placing_copies.hpp"

#include "chart/object_marks.hpp"

namespace zenovar {

namespace {

// What a copy's marks leave in its glyph queue is not handed to the chart's: the chart's next
// text resets the queue before anything reads it.
class QueuedPlacingCopy final : public PlacingCopy {
public:
    QueuedPlacingCopy(const QueuedPlacingCopies::Making& making, Display& display)
        : queue_(std::make_unique<GlyphQueue>()), place_(making(*queue_, display)) {}

    void place(CurrentObject& object) override { place_(object); }

private:
    std::unique_ptr<GlyphQueue> queue_;
    PlaceOperation place_;
};

}  // namespace

std::unique_ptr<PlacingCopy> QueuedPlacingCopies::copyOnto(Display& display) {
    return std::make_unique<QueuedPlacingCopy>(making_, display);
}

ChartPlacingCopies::ChartPlacingCopies(const ObservingParameters& parameters, const SkyState& sky)
    : QueuedPlacingCopies([&parameters, &sky](GlyphQueue& queue, Display& display) {
          return ChartPlacing(parameters, sky, queue, display);
      }) {}

}  // namespace zenovar

#include "dialogue/chart_placing_copies.hpp"

#include <algorithm>
#include <vector>

#include "chart/object_marks.hpp"

namespace zenovar {

namespace {

// What a glyph queue holds, no more: its entries and the stored bytes they point into.
struct QueueContents {
    std::vector<GlyphQueueEntry> entries;
    std::vector<char> storage;
};

class ChartPlacingCopy final : public PlacingCopy {
public:
    ChartPlacingCopy(const ObservingParameters& parameters, const SkyState& sky, Display& display, GlyphQueue& chartQueue)
        : queue_(std::make_unique<GlyphQueue>()),
          place_(ChartPlacing(parameters, sky, *queue_, display)),
          chartQueue_(chartQueue) {}

    void place(CurrentObject& object) override { place_(object); }

    std::function<void()> takeLeftBehind() override {
        // Each mark resets the queue before it fills it, so a filled queue is the last mark's.
        if (queue_->count == 0) return {};
        QueueContents contents;
        contents.entries.assign(queue_->entries.begin(), queue_->entries.begin() + static_cast<std::ptrdiff_t>(queue_->count));
        contents.storage.assign(queue_->storage.begin(), queue_->storage.begin() + static_cast<std::ptrdiff_t>(queue_->storageUsed));
        ResetGlyphQueue(*queue_);
        return [&chart = chartQueue_, contents = std::move(contents)] {
            std::copy(contents.entries.begin(), contents.entries.end(), chart.entries.begin());
            chart.count = contents.entries.size();
            std::copy(contents.storage.begin(), contents.storage.end(), chart.storage.begin());
            chart.storageUsed = contents.storage.size();
        };
    }

private:
    std::unique_ptr<GlyphQueue> queue_;
    PlaceOperation place_;
    GlyphQueue& chartQueue_;
};

}  // namespace

std::unique_ptr<PlacingCopy> ChartPlacingCopies::copyOnto(Display& display) {
    return std::make_unique<ChartPlacingCopy>(parameters_, sky_, display, queue_);
}

}  // namespace zenovar

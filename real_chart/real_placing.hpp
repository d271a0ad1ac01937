#pragma once
// The real sky's placing of catalogue and user objects (J2000 places) on a chart.
#include <memory>

#include "astronomy/placing.hpp"
#include "chart/glyph_queue.hpp"
#include "common/records.hpp"
#include "objects/object_list.hpp"
#include "objects/threaded_reading.hpp"
#include "platform/display.hpp"
#include "real_sky/observer_frame.hpp"

namespace zenovar {

// Carries the object's J2000 right ascension and declination to the date and the place (the
// frame's), sets its altitude (refracted) and azimuth, and places it as
// HorizontalPlacing does. Reads frame and the parameters' horizon; draws on the display.
PlaceOperation RealObjectPlacing(const ObservingParameters& parameters, const ObserverFrame& frame,
                                 GlyphQueue& queue, Display& display);

// The same placing as copies for the threads that read a large list.
class RealPlacingCopies final : public PlacingCopies {
public:
    RealPlacingCopies(const ObservingParameters& parameters, const ObserverFrame& frame)
        : parameters_(parameters), frame_(frame) {}
    std::unique_ptr<PlacingCopy> copyOnto(Display& display) override;

private:
    const ObservingParameters& parameters_;
    const ObserverFrame& frame_;
};

}  // namespace zenovar

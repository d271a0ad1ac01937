#pragma once
// The real sky's placing of catalogue and user objects (J2000 places) on a chart.
#include "astronomy/placing.hpp"
#include "chart/glyph_queue.hpp"
#include "chart_runs/chart_placing_copies.hpp"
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

// The same placing as copies for the threads that read a large list. Reads parameters and
// frame, which outlive the copies.
class RealPlacingCopies final : public QueuedPlacingCopies {
public:
    RealPlacingCopies(const ObservingParameters& parameters, const ObserverFrame& frame);
};

}  // namespace zenovar

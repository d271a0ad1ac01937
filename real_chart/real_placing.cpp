#include "real_chart/real_placing.hpp"

#include "chart/object_marks.hpp"
#include "real_sky/apparent_place.hpp"

namespace zenovar {

PlaceOperation RealObjectPlacing(const ObservingParameters& parameters, const ObserverFrame& frame,
                                 GlyphQueue& queue, Display& display) {
    return [&frame, horizontal = HorizontalPlacing(parameters, queue, display)](CurrentObject& object) {
        double azimuth = 0.0, altitude = 0.0;
        RealStarHorizontal(frame, object.rightAscension, object.declination, azimuth, altitude);
        object.altitude = static_cast<float>(altitude);
        object.azimuth = static_cast<float>(azimuth);
        horizontal(object);
    };
}

RealPlacingCopies::RealPlacingCopies(const ObservingParameters& parameters, const ObserverFrame& frame)
    : QueuedPlacingCopies([&parameters, &frame](GlyphQueue& queue, Display& display) {
          return RealObjectPlacing(parameters, frame, queue, display);
      }) {}

}  // namespace zenovar

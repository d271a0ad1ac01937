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

namespace {

class RealPlacingCopy final : public PlacingCopy {
public:
    RealPlacingCopy(const ObservingParameters& parameters, const ObserverFrame& frame, Display& display)
        : queue_(std::make_unique<GlyphQueue>()), place_(RealObjectPlacing(parameters, frame, *queue_, display)) {}
    void place(CurrentObject& object) override { place_(object); }

private:
    std::unique_ptr<GlyphQueue> queue_;
    PlaceOperation place_;
};

}  // namespace

std::unique_ptr<PlacingCopy> RealPlacingCopies::copyOnto(Display& display) {
    return std::make_unique<RealPlacingCopy>(parameters_, frame_, display);
}

}  // namespace zenovar

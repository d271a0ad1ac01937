#include "chart/object_marks.hpp"

#include <cmath>

#include "astronomy/coordinates.hpp"
#include "chart/dome_projection.hpp"

namespace zenovar {

namespace {

// The whole class 0 to 20 of a mark class, or -1 for none.
int RoundedClass(float markClass) {
    const float rounded = std::round(markClass);  // halves away from zero
    if (!(rounded >= 0.0f && rounded <= static_cast<float>(LastMarkClass))) return -1;
    return static_cast<int>(rounded);
}

}  // namespace

std::string_view MarkPathOf(float markClass) {
    const int rounded = RoundedClass(markClass);
    return rounded < 0 ? std::string_view{} : MarkTable[static_cast<std::size_t>(rounded)];
}

void DrawMark(GlyphQueue& queue, Display& display, int x, int y, float markClass) {
    const std::string_view path = MarkPathOf(markClass);
    ResetGlyphQueue(queue);
    QueueMoveTo(queue, x, y);
    QueuePath(queue, path);
    DrawGlyphQueue(queue, display);
    if (!path.empty()) {
        display.graphics().noteMark(
            PenPosition{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
            RoundedClass(markClass));
    }
}

std::optional<PenPosition> DomePixelOf(CurrentObject& object, const HorizonVariant& variant,
                                       const LatitudeTerms& latitude, float localSiderealTime) {
    ComputeHourAngle(object, localSiderealTime);
    ComputeAltitude(object, latitude);
    // Written so that an altitude that is not a number is dropped as well.
    if (!(object.altitude >= 1.0f)) return std::nullopt;
    ComputeAzimuth(object, latitude);
    return HorizontalPixelOf(object, variant);
}

std::optional<PenPosition> HorizontalPixelOf(CurrentObject& object, const HorizonVariant& variant) {
    if (!(object.altitude >= 1.0f)) return std::nullopt;
    if (!AzimuthInside(variant, object.azimuth)) return std::nullopt;
    object.azimuth = AzimuthInRange(variant, object.azimuth);
    return ProjectToDome(object.altitude, object.azimuth, variant.azimuthOffset);
}

void DrawSecondPlace(Display& display, const std::optional<PenPosition>& first, PenPosition second) {
    GraphicsScreen& screen = display.graphics();
    const auto at = [&second](int dx, int dy) {
        return PenPosition{static_cast<std::int16_t>(second.x + dx), static_cast<std::int16_t>(second.y + dy)};
    };
    if (first) screen.line(*first, second);
    // Two pixels out on every side: apart from every mark, which fills its centre.
    screen.line(at(-2, -2), at(2, -2));
    screen.line(at(2, -2), at(2, 2));
    screen.line(at(2, 2), at(-2, 2));
    screen.line(at(-2, 2), at(-2, -2));
}

namespace {

void MarkAt(const CurrentObject& object, PenPosition pixel, GlyphQueue& queue, Display& display) {
    if (object.markClass == PixelMarkClass) {
        GraphicsScreen& screen = display.graphics();
        screen.point(pixel);
        screen.noteMark(pixel, static_cast<int>(PixelMarkClass));
    } else {
        DrawMark(queue, display, pixel.x, pixel.y, object.markClass);
    }
}

void PlaceAgainst(CurrentObject& object, const ObservingParameters& parameters, const LatitudeTerms& latitude,
                  const SkyState& sky, GlyphQueue& queue, Display& display) {
    const std::optional<PenPosition> pixel =
        DomePixelOf(object, HorizonVariantOf(parameters.horizon), latitude, sky.localSiderealTime);
    if (!pixel) return;
    MarkAt(object, *pixel, queue, display);
}

}  // namespace

PlaceOperation HorizontalPlacing(const ObservingParameters& parameters, GlyphQueue& queue, Display& display) {
    return [variant = HorizonVariantOf(parameters.horizon), &queue, &display](CurrentObject& object) {
        if (const std::optional<PenPosition> pixel = HorizontalPixelOf(object, variant))
            MarkAt(object, *pixel, queue, display);
    };
}

PlaceOperation ChartPlacing(const ObservingParameters& parameters, const SkyState& sky,
                            GlyphQueue& queue, Display& display) {
    // The latitude's sine and cosine once for the whole chart, whose parameters stay as they
    // are while it is drawn: a catalogue of millions of objects is placed against them.
    return [&parameters, latitude = TermsOfLatitude(parameters.latitude), &sky, &queue, &display](CurrentObject& object) {
        PlaceAgainst(object, parameters, latitude, sky, queue, display);
    };
}

}  // namespace zenovar

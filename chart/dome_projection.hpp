#pragma once
// The dome: the half of the sky around the faced direction, horizon at the bottom, zenith at
// the top centre, azimuth across the dome's width at every height.
#include <optional>
#include <string_view>

#include "platform/graphics_screen.hpp"

namespace zenovar {

// One horizon letter's half of the sky: the azimuths placed lie strictly between `low` and
// `high` (for N: above 270 or below 90, the range that wraps through north), and
// `azimuthOffset` is the azimuth at the dome's left edge.
struct HorizonVariant {
    float low;
    float high;
    float azimuthOffset;
    bool wrapsThroughNorth;
};

// The variant of "N", "E", "S" or "W"; any other letter takes the W variant, as the azimuth
// scale takes the W text.
HorizonVariant HorizonVariantOf(std::string_view horizon);

// Whether an azimuth lies on the variant's half of the sky (ends excluded), and the azimuth
// brought into the variant's range (N: below 100 raised by 360). NaN is never inside.
bool AzimuthInside(const HorizonVariant& variant, float azimuth);
float AzimuthInRange(const HorizonVariant& variant, float azimuth);

// The pixel of an altitude of 1 to 90 degrees and an azimuth brought into the variant's range.
// Empty when the result is no pixel of the dome (an altitude or azimuth outside those ranges,
// or not a number), so that no unbounded value reaches a whole number.
std::optional<PenPosition> ProjectToDome(float altitude, float azimuth, float azimuthOffset);

}  // namespace zenovar

/*
 * Turns an altitude and azimuth into a pixel of the dome. A caller picks the variant for the faced
 * horizon, tests the azimuth as computed, brings it into range, then projects it with the
 * variant's offset. The test has to come before the raising: for N, 95 is outside, but as 455 it
 * would pass.
 */
#include "chart/dome_projection.hpp"

#include <cmath>

#include "chart/chart_layout.hpp"

namespace zenovar {

HorizonVariant HorizonVariantOf(std::string_view horizon) {
    if (horizon == "N") return {270.0f, 90.0f, 270.0f, true};
    if (horizon == "E") return {0.0f, 180.0f, 0.0f, false};
    if (horizon == "S") return {90.0f, 270.0f, 90.0f, false};
    return {180.0f, 360.0f, 180.0f, false};
}

bool AzimuthInside(const HorizonVariant& variant, float azimuth) {
    if (variant.wrapsThroughNorth) return azimuth > variant.low || azimuth < variant.high;
    return azimuth > variant.low && azimuth < variant.high;
}

float AzimuthInRange(const HorizonVariant& variant, float azimuth) {
    // For N, 10 becomes 370, which is 100 degrees from the left edge at 270.
    return variant.wrapsThroughNorth && azimuth < 100.0f ? azimuth + 360.0f : azimuth;
}

std::optional<PenPosition> ProjectToDome(float altitude, float azimuth, float azimuthOffset) {
    // Altitude 45 and azimuth 180 facing S give row 78, entry 40, inset 49, width 491 and column
    // 251, so x is 300, midway between the borders.
    const float z = 90.0f - altitude;
    const float row = std::floor(z * ProjectionRowsPerRightAngle / 90.0f);
    // Tested before the cast, because converting a float that no int can hold is undefined.
    if (!(row >= 0.0f && row <= LowestProjectedRow)) return std::nullopt;
    const int y = static_cast<int>(row);
    const int r = TopRowEdgeEntry - y / 2;  // y * 0.5 rounded down, y never negative
    const int inset = DomeEdgeTable[static_cast<std::size_t>(r)];
    const float width = static_cast<float>(ProjectionWidth - 2 * inset);
    const float column = std::floor((azimuth - azimuthOffset) * width / 180.0f + static_cast<float>(ProjectionLeft));
    // Differences from 0 to 180 stay within the dome's row; anything else is no dome pixel.
    if (!(column >= static_cast<float>(ProjectionLeft) &&
          column <= static_cast<float>(DomeRight) - 2.0f * static_cast<float>(inset))) return std::nullopt;
    const int x = static_cast<int>(column) + inset;
    return PenPosition{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

}  // namespace zenovar

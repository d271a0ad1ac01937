#pragma once
// Placing one object on the chart: altitude and azimuth, the dome's pixel, and its mark.
#include <array>
#include <string_view>

#include "astronomy/placing.hpp"
#include "chart/glyph_queue.hpp"
#include "chart/glyph_table.hpp"
#include "common/records.hpp"
#include "platform/display.hpp"

namespace zenovar {

inline constexpr int LastMarkClass = 20;
// The class drawn as a single pixel rather than a path.
inline constexpr float PixelMarkClass = 5.0f;

// The mark path of each class 0 to 20, starting at the object's pixel; empty entries draw
// nothing (0, 5 and 13). The planets and the Moon share the font's digits and letter M.
inline constexpr std::array<std::string_view, LastMarkClass + 1> MarkTable = {
    "",
    "BM+0,-1H4E4F4G4U1H3E3F3G3U1H2E2F2G2U1H1E1F1G1U1D4",
    "BM+0,-1H3E3F3G3U1H2E2F2G2U1H1E1F1G1U1D3BR10",
    "BM+0,-1H2R2L2E2F2G2BR7",
    "BM+0,-1H1E1F1G1BR7",
    "",
    "BM+2,-1H1U2E1R1F1D2G1L1R1E1U4D6",
    "BM+4,0U6BL1R3F1D1G1L1R1F1D1G1L3D2U2BR7",
    "BM+2,0U2H2F2E2G2D2BR5",
    "BM+2,-1H1U1E1R1F1D1G1L1BU3U2L1U1R2",
    "BM+0,0U5R5D5L5",
    GlyphOf('1'),
    GlyphOf('2'),
    "",
    GlyphOf('4'),
    GlyphOf('5'),
    GlyphOf('6'),
    GlyphOf('7'),
    GlyphOf('8'),
    GlyphOf('9'),
    GlyphOf('M'),
};

// The MarkTable entry of a class rounded to the nearest whole number, halves away from zero;
// the empty path for a class that rounds outside 0 to 20 or is not a number.
std::string_view MarkPathOf(float markClass);

// ResetGlyphQueue, QueueMoveTo(x, y), QueuePath(the class's mark path), DrawGlyphQueue; a
// mark that draws anything is noted in the graphics record with its rounded class and pixel.
// Uses the queue; draws on the display.
void DrawMark(GlyphQueue& queue, Display& display, int x, int y, float markClass);

// Places the object on the chart or drops it: hour angle and altitude; nothing below 1 degree;
// azimuth; nothing outside the horizon's half of the sky; the dome pixel; a single pixel for
// class 5 exactly (noted in the record as class 5), otherwise DrawMark. Reads the object's
// rightAscension, declination and markClass, writes its hourAngle, altitude and azimuth; reads
// latitude and horizon of the parameters and localSiderealTime of the sky.
void PlaceCurrentObject(CurrentObject& object, const ObservingParameters& parameters,
                        const SkyState& sky, GlyphQueue& queue, Display& display);

// PlaceCurrentObject bound to one chart's records, as the astronomy's placing operation. The
// latitude is taken as it stands when the operation is made (a chart's parameters do not
// change while it is drawn); the sidereal time as it stands at each placing.
PlaceOperation ChartPlacing(const ObservingParameters& parameters, const SkyState& sky,
                            GlyphQueue& queue, Display& display);

}  // namespace zenovar

#pragma once
// Placing one object on the chart: altitude and azimuth, the dome's pixel, and its mark.
#include <optional>
#include <string_view>

#include "astronomy/coordinates.hpp"
#include "astronomy/placing.hpp"
#include "chart/dome_projection.hpp"
#include "chart/glyph_queue.hpp"
#include "chart/mark_table.hpp"
#include "common/records.hpp"
#include "platform/display.hpp"

namespace zenovar {

// The MarkTable entry of a class rounded to the nearest whole number, halves away from zero;
// the empty path for a class that rounds outside 0 to 20 or is not a number.
std::string_view MarkPathOf(float markClass);

// ResetGlyphQueue, QueueMoveTo(x, y), QueuePath(the class's mark path), DrawGlyphQueue; a
// mark that draws anything is noted in the graphics record with its rounded class and pixel.
// Uses the queue; draws on the display.
void DrawMark(GlyphQueue& queue, Display& display, int x, int y, float markClass);

// The pixel where the chart places the object, or none where it drops it: hour angle and
// altitude; nothing below 1 degree (nor an altitude that is not a number); azimuth; nothing
// outside the horizon's half of the sky; the dome pixel. Reads the object's rightAscension and
// declination, writes its hourAngle, altitude and azimuth (counted as the horizon's range
// counts it: past 360 for the northern half's eastern side).
std::optional<PenPosition> DomePixelOf(CurrentObject& object, const HorizonVariant& variant,
                                       const LatitudeTerms& latitude, float localSiderealTime);

// The pixel of an object whose altitude and azimuth (from north through east, 0 to 360) are
// already known, or none where the chart drops it: nothing below 1 degree (nor an altitude that
// is not a number), nothing outside the horizon's half of the sky; the dome pixel. Writes the
// object's azimuth brought into the horizon's range.
std::optional<PenPosition> HorizontalPixelOf(CurrentObject& object, const HorizonVariant& variant);

// The placing of objects whose altitude and azimuth their caller sets (a sky computed
// elsewhere): HorizontalPixelOf, then the mark as ChartPlacing draws it. Reads the object's
// altitude, azimuth and markClass and the horizon of the parameters; writes the azimuth.
PlaceOperation HorizontalPlacing(const ObservingParameters& parameters, GlyphQueue& queue, Display& display);

// A body's second place on the same chart (another sky's): a line from its first place to the
// second, when it has one, and a small open square around the second. Draws on the display.
void DrawSecondPlace(Display& display, const std::optional<PenPosition>& first, PenPosition second);

// The astronomy's placing operation for one chart's records. It places the object on the
// chart or drops it: hour angle and altitude; nothing below 1 degree; azimuth; nothing outside
// the horizon's half of the sky; the dome pixel; a single pixel for class 5 exactly (noted in
// the record as class 5), otherwise DrawMark. Reads the object's rightAscension, declination
// and markClass, writes its hourAngle, altitude and azimuth; reads the horizon of the
// parameters and localSiderealTime of the sky as they stand at each placing, and the latitude
// as it stands when the operation is made (a chart's parameters do not change while it is
// drawn).
PlaceOperation ChartPlacing(const ObservingParameters& parameters, const SkyState& sky,
                            GlyphQueue& queue, Display& display);

}  // namespace zenovar

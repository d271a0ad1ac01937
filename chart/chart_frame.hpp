#pragma once
// Everything on the chart that is not an object: the border, the dome outline, the ticks and
// the four text lines below the chart.
#include <array>
#include <string>
#include <string_view>

#include "chart/chart_layout.hpp"
#include "chart/glyph_queue.hpp"
#include "platform/display.hpp"

namespace zenovar {

// The fixed part of the title line and the credit that follows it: together at most 80
// characters, all of them with glyphs.
inline constexpr std::string_view ChartTitle = "Z E N O V A R -- PLANETARIUM SIMULATOR";
inline constexpr std::string_view ChartCredit = "   REBUILT BY THE ZENOVAR PROJECT";

// The scale text for a horizon letter: "N", "S", "E", and the W text for any other.
std::string_view AzimuthScaleText(std::string_view horizon);

// Border, dome outline, side and bottom ticks, and the title line at (5, 194). Draws on the
// display (entering the graphics mode, which is normally active already); uses the queue.
void DrawChartFrame(GlyphQueue& queue, Display& display);
// The same with another text after the title: the sky a chart shows when it is not the
// program's own (at most 42 characters, with glyphs, starting with three blanks).
void DrawChartFrame(GlyphQueue& queue, Display& display, std::string_view credit);
// The azimuth scale for `horizon` at (0, 171). Reads horizon.
void DrawAzimuthScale(GlyphQueue& queue, Display& display, std::string_view horizon);
// "OPTION" plotOption "  LATITUDE" latitude "  LONGITUDE" westLongitude at (1, 182).
// Reads plotOption, latitude, westLongitude.
void DrawSettingsLine(GlyphQueue& queue, Display& display, float plotOption, float latitude,
                      float westLongitude);
// year month day "   UT" hour "   LST" localSiderealTime at (320, 182); with a localTimeLine,
// that line "   LST" localSiderealTime instead, moved left as far as it must to end within the
// screen. Reads year, month, day, hour, localTimeLine and the sky's localSiderealTime.
void DrawTimeLine(GlyphQueue& queue, Display& display, float year, float month, float day,
                  float hour, float localSiderealTime, std::string_view localTimeLine = {});

}  // namespace zenovar

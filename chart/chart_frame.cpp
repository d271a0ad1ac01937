#include "chart/chart_frame.hpp"

#include <algorithm>

#include "common/number_text.hpp"

namespace zenovar {

namespace {

static_assert(ChartTitle.size() + ChartCredit.size() <= 80);
static_assert(ChartCredit.size() <= 42 && ChartCredit.substr(0, 3) == "   ");

void Line(GraphicsScreen& screen, int x1, int y1, int x2, int y2) {
    screen.line(PenPosition{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1)},
                PenPosition{static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)});
}

}  // namespace

// The runs of spaces put the labels under the bottom ticks. A space advances 8 columns and a digit
// 7, so in the N text 300 takes columns 87 to 108, below the tick at 103.
std::string_view AzimuthScaleText(std::string_view horizon) {
    if (horizon == "N") return "W          300          330          N            30          60           E";
    if (horizon == "S") return "E          120          150          S           210          240          W";
    if (horizon == "E") return "N           30          60            E          120          150          S";
    return "S          210         240           W           300          330          N";
}

void DrawChartFrame(GlyphQueue& queue, Display& display) { DrawChartFrame(queue, display, ChartCredit); }

void DrawChartFrame(GlyphQueue& queue, Display& display, std::string_view credit) {
    display.selectGraphicsMode();
    GraphicsScreen& screen = display.graphics();

    Line(screen, DomeLeft, DomeTop, DomeRight, DomeTop);
    Line(screen, 0, HorizonRow, DomeRight, HorizonRow);  // starts left of the border
    Line(screen, DomeLeft, DomeTop, DomeLeft, HorizonRow);
    Line(screen, DomeRight, DomeTop, DomeRight, TickBottom);  // down to the ticks' depth

    for (int k = 1; k <= 79; ++k) {
        const int lower = DomeEdgeRow(k);
        const int upper = DomeEdgeRow(k + 1);
        Line(screen, DomeEdgeTable[k] + DomeLeft, lower, DomeEdgeTable[k + 1] + DomeLeft, upper);
        Line(screen, DomeRight - DomeEdgeTable[k], lower, DomeRight - DomeEdgeTable[k + 1], upper);
    }

    for (int y = SideTickFirstRow; y <= HorizonRow; y += SideTickSpacing) {
        Line(screen, DomeLeft - SideTickLength, y, DomeLeft, y);
        Line(screen, DomeRight, y, DomeRight + SideTickLength, y);
    }
    for (int x = DomeLeft; x <= DomeRight; x += BottomTickSpacing) Line(screen, x, HorizonRow, x, TickBottom);

    std::array<char, 80> title{};
    const std::string_view shown = credit.substr(0, title.size() - ChartTitle.size());
    const auto end = std::copy(shown.begin(), shown.end(), std::copy(ChartTitle.begin(), ChartTitle.end(), title.begin()));
    DrawTextAt(queue, display, TitleAnchor.x, TitleAnchor.y,
               std::string_view(title.data(), static_cast<std::size_t>(end - title.begin())));
}

void DrawAzimuthScale(GlyphQueue& queue, Display& display, std::string_view horizon) {
    DrawTextAt(queue, display, AzimuthScaleAnchor.x, AzimuthScaleAnchor.y, AzimuthScaleText(horizon));
}

void DrawSettingsLine(GlyphQueue& queue, Display& display, float plotOption, float latitude,
                      float westLongitude) {
    DrawTextAt(queue, display, SettingsLineAnchor.x, SettingsLineAnchor.y,
               "OPTION " + NumberText(plotOption) + "  LATITUDE " + NumberText(latitude) +
                   "  LONGITUDE" + NumberText(westLongitude));
}

void DrawTimeLine(GlyphQueue& queue, Display& display, float year, float month, float day,
                  float hour, float localSiderealTime, std::string_view localTimeLine) {
    if (!localTimeLine.empty()) {
        const std::string line = std::string(localTimeLine) + "   LST" + NumberText(localSiderealTime);
        // The screen's 80 columns of 8 pixels: a longer line starts further left.
        const int width = static_cast<int>(line.size()) * 8;
        DrawTextAt(queue, display, std::min(TimeLineAnchor.x, 640 - width), TimeLineAnchor.y, line);
        return;
    }
    DrawTextAt(queue, display, TimeLineAnchor.x, TimeLineAnchor.y,
               NumberText(year) + NumberText(month) + NumberText(day) + "   UT" + NumberText(hour) +
                   "   LST" + NumberText(localSiderealTime));
}

}  // namespace zenovar

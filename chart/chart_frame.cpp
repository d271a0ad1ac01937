#include "chart/chart_frame.hpp"

#include "common/number_text.hpp"

namespace zenovar {

namespace {

constexpr int DomeLeft = 5;
constexpr int DomeRight = 595;
constexpr int HorizonRow = 158;
constexpr int TickBottom = 162;

static_assert(ChartTitle.size() + ChartCredit.size() <= 80);
static_assert(ChartCredit.size() <= 42 && ChartCredit.substr(0, 3) == "   ");

void Line(GraphicsScreen& screen, int x1, int y1, int x2, int y2) {
    screen.line(PenPosition{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1)},
                PenPosition{static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)});
}

}  // namespace

std::string_view AzimuthScaleText(std::string_view horizon) {
    if (horizon == "N") return "W          300          330          N            30          60           E";
    if (horizon == "S") return "E          120          150          S           210          240          W";
    if (horizon == "E") return "N           30          60            E          120          150          S";
    return "S          210         240           W           300          330          N";
}

void DrawChartFrame(GlyphQueue& queue, Display& display) {
    display.selectGraphicsMode();
    GraphicsScreen& screen = display.graphics();

    Line(screen, DomeLeft, 0, DomeRight, 0);
    Line(screen, 0, HorizonRow, DomeRight, HorizonRow);  // starts left of the border
    Line(screen, DomeLeft, 0, DomeLeft, HorizonRow);
    Line(screen, DomeRight, 0, DomeRight, TickBottom);  // down to the ticks' depth

    for (int k = 1; k <= 79; ++k) {
        const int lower = 160 - 2 * k;
        const int upper = 158 - 2 * k;
        Line(screen, DomeEdgeTable[k] + DomeLeft, lower, DomeEdgeTable[k + 1] + DomeLeft, upper);
        Line(screen, DomeRight - DomeEdgeTable[k], lower, DomeRight - DomeEdgeTable[k + 1], upper);
    }

    for (int y = 14; y <= HorizonRow; y += 18) {
        Line(screen, 0, y, DomeLeft, y);
        Line(screen, DomeRight, y, DomeRight + 5, y);
    }
    for (int x = DomeLeft; x <= DomeRight; x += 98) Line(screen, x, HorizonRow, x, TickBottom);

    std::array<char, ChartTitle.size() + ChartCredit.size()> title{};
    std::copy(ChartCredit.begin(), ChartCredit.end(),
              std::copy(ChartTitle.begin(), ChartTitle.end(), title.begin()));
    DrawTextAt(queue, display, 5, 194, std::string_view(title.data(), title.size()));
}

void DrawAzimuthScale(GlyphQueue& queue, Display& display, std::string_view horizon) {
    DrawTextAt(queue, display, 0, 171, AzimuthScaleText(horizon));
}

void DrawSettingsLine(GlyphQueue& queue, Display& display, float plotOption, float latitude,
                      float westLongitude) {
    DrawTextAt(queue, display, 1, 182,
               "OPTION " + NumberText(plotOption) + "  LATITUDE " + NumberText(latitude) +
                   "  LONGITUDE" + NumberText(westLongitude));
}

void DrawTimeLine(GlyphQueue& queue, Display& display, float year, float month, float day,
                  float hour, float localSiderealTime) {
    DrawTextAt(queue, display, 320, 182,
               NumberText(year) + NumberText(month) + NumberText(day) + "   UT" + NumberText(hour) +
                   "   LST" + NumberText(localSiderealTime));
}

}  // namespace zenovar

#include "chart/plot_sky_run.hpp"

#include "astronomy/sidereal_time.hpp"
#include "astronomy/solar_system.hpp"
#include "chart/chart_frame.hpp"
#include "chart/chart_layout.hpp"
#include "chart/object_marks.hpp"
#include "platform/text_console.hpp"

namespace zenovar {

void PlotSkyRun(const SkyChart& chart, const ObjectListActions& objectLists) {
    const ObservingParameters& p = chart.parameters;
    Display& display = chart.display;
    GlyphQueue& queue = chart.glyphQueue;

    display.text().clear();
    display.selectGraphicsMode();
    DrawChartFrame(queue, display);
    DrawAzimuthScale(queue, display, p.horizon);
    DrawSettingsLine(queue, display, p.plotOption, p.latitude, p.westLongitude);
    ComputeSiderealTime(p, chart.sky);
    DrawTimeLine(queue, display, p.year, p.month, p.day, p.hour, chart.sky.localSiderealTime, p.localTimeLine);
    // The Sun and slot 10, the day count again, the Moon and slot 11, the Earth, the inner and
    // the outer planets: the astronomy keeps that order, the chart places each body.
    ComputeSolarSystemBodies(p, chart.sky, chart.bodies, chart.current,
                             ChartPlacing(p, chart.sky, queue, display));
    // Exact comparisons of the stored number: 2.5 reads the catalogue and not the user's file.
    if (p.plotOption != 1.0f) objectLists.plotCatalogue();
    if (p.plotOption == 3.0f) objectLists.plotUserFile(p.objectFileName);
    DrawTextAt(queue, display, DoneAnchor.x, DoneAnchor.y, "DONE");
    display.selectGraphicsMode();
    WaitForKey(chart.keyboard);
}

}  // namespace zenovar

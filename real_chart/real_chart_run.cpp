#include "real_chart/real_chart_run.hpp"

#include <memory>
#include <optional>
#include <string>

#include "astronomy/moon.hpp"
#include "astronomy/planets.hpp"
#include "astronomy/sidereal_time.hpp"
#include "astronomy/solar_system.hpp"
#include "astronomy/sun.hpp"
#include "chart/chart_frame.hpp"
#include "chart/chart_layout.hpp"
#include "chart/object_marks.hpp"
#include "chart_runs/chart_placing_copies.hpp"
#include "objects/object_list.hpp"
#include "objects/threaded_reading.hpp"
#include "platform/threads_setting.hpp"
#include "platform/text_console.hpp"
#include "real_chart/real_placing.hpp"
#include "real_sky/real_sky.hpp"

namespace zenovar {

namespace {

float MarkClassOfSlot(int slot) {
    if (slot == SunSlot) return SunMarkClass;
    if (slot == MoonSlot) return MoonMarkClass;
    return ElementTable[static_cast<std::size_t>(slot)].markClass;
}

// The real sky's place of a slot's body as the chart's current object.
CurrentObject RealObjectOf(const RealSky& real, int slot) {
    const RealPosition& seen = real.bodies[static_cast<std::size_t>(slot - 1)].position;
    CurrentObject object;
    object.rightAscension = static_cast<float>(seen.rightAscension);
    object.declination = static_cast<float>(seen.declination);
    object.markClass = MarkClassOfSlot(slot);
    object.hourAngle = static_cast<float>(seen.hourAngle);
    object.altitude = static_cast<float>(seen.altitude);
    object.azimuth = static_cast<float>(seen.azimuth);
    return object;
}

// The program's own place of each body, a line from it to the real one and the real one's square.
void DrawRealPlaces(const Program& program, const RealSky& real) {
    const ObservingParameters& p = program.parameters;
    const HorizonVariant variant = HorizonVariantOf(p.horizon);
    const LatitudeTerms latitude = TermsOfLatitude(p.latitude);
    for (const int slot : ChartBodyOrder) {
        CurrentObject own;
        own.rightAscension = program.bodies.slots[static_cast<std::size_t>(slot)].rightAscension;
        own.declination = program.bodies.slots[static_cast<std::size_t>(slot)].declination;
        const std::optional<PenPosition> first = DomePixelOf(own, variant, latitude, program.sky.localSiderealTime);
        CurrentObject seen = RealObjectOf(real, slot);
        if (const std::optional<PenPosition> second = HorizontalPixelOf(seen, variant))
            DrawSecondPlace(program.platform.display, first, *second);
    }
}

}  // namespace

RealSky RunRealChart(Program& program, const RealChartRequest& request, const ObjectListStep* plotList) {
    ObserverFrame frame;
    const RealSky real = ComputeRealSky(request.instant, request.place, &frame);
    const ObservingParameters& p = program.parameters;
    Display& display = program.platform.display;
    GlyphQueue& queue = program.glyphQueue;

    display.text().clear();
    display.selectGraphicsMode();
    DrawChartFrame(queue, display, SkyChoiceCredit(request.choice));
    DrawAzimuthScale(queue, display, p.horizon);
    DrawSettingsLine(queue, display, p.plotOption, p.latitude, p.westLongitude);

    PlaceOperation place;
    std::unique_ptr<PlacingCopies> copies;
    if (request.choice == SkyChoice::Both) {
        ComputeSiderealTime(p, program.sky);
        DrawTimeLine(queue, display, p.year, p.month, p.day, p.hour, program.sky.localSiderealTime, p.localTimeLine);
        place = ChartPlacing(p, program.sky, queue, display);
        ComputeSolarSystemBodies(p, program.sky, program.bodies, program.current, place);
        copies = std::make_unique<ChartPlacingCopies>(p, program.sky);
    } else {
        program.sky = SkyState{};
        program.sky.universalTime = p.hour;
        program.sky.localSiderealTime = static_cast<float>(real.localSiderealTime);
        DrawTimeLine(queue, display, p.year, p.month, p.day, p.hour, program.sky.localSiderealTime, p.localTimeLine);
        const PlaceOperation horizontal = HorizontalPlacing(p, queue, display);
        for (const int slot : ChartBodyOrder) {
            program.current = RealObjectOf(real, slot);
            BodyEntry& entry = program.bodies.slots[static_cast<std::size_t>(slot)];
            entry.rightAscension = program.current.rightAscension;
            entry.declination = program.current.declination;
            horizontal(program.current);
        }
        place = RealObjectPlacing(p, frame, queue, display);
        copies = std::make_unique<RealPlacingCopies>(p, frame);
    }
    ReadingThreads threading;
    threading.threads = ThreadsOfMachine();
    const auto plot = [&](const std::string& fileName, ObjectListMode mode) {
        if (plotList) (*plotList)(program, fileName, mode, place);
        else PlotObjectListOnThreads(program.files, fileName, mode, program.current, place, display, *copies, threading);
    };
    // Exact comparisons of the stored number, as the program's chart makes them.
    if (p.plotOption != 1.0f) plot(std::string(Files::CatalogueName), ObjectListMode::Catalogue);
    if (p.plotOption == 3.0f) plot(p.objectFileName, ObjectListMode::User);
    if (request.choice == SkyChoice::Both) DrawRealPlaces(program, real);
    DrawTextAt(queue, display, DoneAnchor.x, DoneAnchor.y, "DONE");
    display.selectGraphicsMode();
    WaitForKey(program.platform.keyboard);
    return real;
}

}  // namespace zenovar

// The interactive planetarium in a web page: the same program as in the terminal, its screen
// on the page's canvas, run again each time the user asks after it has ended.
#include <emscripten.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "night_web.hpp"
#include "chart/object_marks.hpp"
#include "common/json_text.hpp"
#include "common/number_text.hpp"
#include "common/shortest_text.hpp"
#include "chart_runs/given_answers.hpp"
#include "dialogue/program_loop.hpp"
#include "web/browser_session.hpp"
#include "web/upload_names.hpp"

// The page asks before it puts a user's file into the program's folder: the reason it is
// refused, NUL-terminated, or an empty text when it is accepted.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zenovar_upload_refusal(const char* name, int bytes) {
    // Every reason is a whole literal, so its end is a NUL.
    const std::string_view reason = zenovar::UploadNameRefusal(std::string_view(name, static_cast<std::size_t>(bytes)));
    return reason.empty() ? "" : reason.data();
}

namespace zenovar {

namespace {

// Whole degrees as the program writes a number, without its sign position's blank.
std::string WholeDegrees(float degrees) { return BareNumberText(std::floor(degrees + 0.5f)); }

// What the page says of the chart on the screen, beside the words the chart drew: the answers
// it was drawn with, by the address names that give them (a link to the chart), and each body that is on it
// with its direction and height, found as the chart places it.
std::string DescribeChart(const Program& program) {
    const ObservingParameters& p = program.parameters;
    std::string json = "{\"settings\":{";
    const auto setting = [&json](AnswerSlot slot, const std::string& value) {
        if (json.back() != '{') json += ',';
        json += JsonString(AnswerName(slot)) + ":" + JsonString(value);
    };
    setting(AnswerSlot::Year, ShortestText(p.year));
    setting(AnswerSlot::Month, ShortestText(p.month));
    setting(AnswerSlot::Day, ShortestText(p.day));
    setting(AnswerSlot::Hour, ShortestText(p.hour));
    setting(AnswerSlot::WestLongitude, ShortestText(p.westLongitude));
    setting(AnswerSlot::Latitude, ShortestText(p.latitude));
    setting(AnswerSlot::Horizon, p.horizon);
    setting(AnswerSlot::PlotOption, ShortestText(p.plotOption));
    if (p.plotOption == 3.0f) setting(AnswerSlot::ObjectFile, p.objectFileName);
    json += "},\"bodies\":[";
    const LatitudeTerms latitude = TermsOfLatitude(p.latitude);
    const HorizonVariant variant = HorizonVariantOf(p.horizon);
    bool first = true;
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        if (slot == EarthSlot) continue;
        const BodyEntry& body = program.bodies.slots[static_cast<std::size_t>(slot)];
        CurrentObject object;
        object.rightAscension = body.rightAscension;
        object.declination = body.declination;
        if (!DomePixelOf(object, variant, latitude, program.sky.localSiderealTime)) continue;
        // The compass's azimuth, not the northern half's count past 360.
        const float azimuth = object.azimuth >= 360.0f ? object.azimuth - 360.0f : object.azimuth;
        if (!first) json += ',';
        first = false;
        json += JsonString(body.name + ": azimuth " + WholeDegrees(azimuth) + ", altitude " +
                       WholeDegrees(object.altitude));
    }
    return json + "]}";
}

}  // namespace

}  // namespace zenovar

int main() {
    using namespace zenovar;
    // One printer for the page's whole life, so its count goes on across runs as the file does.
    BrowserPrinter printer;
    // The page's address answers the first run's entry (a shared link); later runs are typed.
    AddressAnswers address = AnswersFromAddress(PageAddressValue);
    if (!address.refused.empty()) TellPageAddressRefused(address.refused);
    for (;;) {
        Display display;
        // The page saves the standing chart as an SVG drawn from its strokes.
        display.graphics().recordStrokes(true);
        BrowserSession session(display);
        Program program(Platform{display, session, session, session, printer});
        program.given = std::exchange(address.given, GivenAnswers{});
        // A long read of an object file lets the page answer, and the break end it.
        program.files.listenTo(session);
        session.describeChartWith([&program] { return DescribeChart(program); });
        int status = 0;
        {
            // The page's #play-night plays this run's charts while the run lasts, not over its
            // last screen.
            const PageNight night(program);
            status = RunAndReport(program);
        }
        session.finish(status);
    }
}

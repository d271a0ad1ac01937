// The page's real-sky form (web/site/real_form.js): the chart of the real sky for a UT instant
// and a place, drawn on a program of its own exactly as the chart tool's --sky real draws it
// from the same option texts, and the table's cities for the form's suggestions. The page turns
// a local time into UT with the browser's own zone database; what reaches here is UT.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "chart_runs/headless_chart.hpp"
#include "chart_tool/option_checks.hpp"
#include "chart_tool/place_options.hpp"
#include "chart_tool/tool_messages.hpp"
#include "common/shortest_text.hpp"
#include "places/city_search.hpp"
#include "places/city_table.hpp"
#include "places/folded_name.hpp"
#include "real_chart/real_chart_run.hpp"
#include "web/screen_frame.hpp"

// clang-format off
EM_JS(void, zenovar_real_form_cover, (const std::uint8_t* pixels, int bytes), {
  Module.zenovar.coverScreen(HEAPU8.subarray(pixels, pixels + bytes));
});
// clang-format on

namespace {

// Suggestions offered for one typed text.
constexpr std::size_t MostSuggestions = 8;

// One chart of the form: its program and its frame, or why there is none.
struct RealFormChart {
    std::optional<zenovar::HeadlessChart> chart;
    zenovar::ScreenFrame frame;
    std::string refusal;  // empty when the chart was drawn
};

// A copy the page reads and then frees (Module._free).
char* Handed(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// "Name, CC", the zone, the latitude and the east longitude, tab between them.
std::string CityLine(const zenovar::City& city) {
    return zenovar::CityText(city) + '\t' + city.timeZone + '\t' + zenovar::ShortestText(city.latitude) + '\t' +
           zenovar::ShortestText(city.eastLongitude);
}

}  // namespace

// The city a typed name means, as CityLine gives it; else "?" and the close names a line each.
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_real_form_city(const char* typed) {
    try {
        const zenovar::CitySearch search = zenovar::FindCity(zenovar::BuiltInCities(), typed);
        if (search.city) return Handed(CityLine(*search.city));
        std::string text = "?";
        for (const std::string& name : search.closeNames) text += '\n' + name;
        return Handed(text);
    } catch (...) {
        return Handed("?");
    }
}

// The cities whose names begin as the typed text does (without case or accents), most
// populous first, one CityLine a line; none for an empty text.
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_real_form_suggestions(const char* typed) {
    const std::string start = zenovar::FoldedName(typed);
    std::string text;
    if (start.empty()) return Handed(text);
    std::size_t found = 0;
    for (const zenovar::City& city : zenovar::BuiltInCities()) {
        if (zenovar::FoldedName(city.name).compare(0, start.size(), start) != 0) continue;
        text += CityLine(city) + '\n';
        if (++found == MostSuggestions) break;
    }
    return Handed(text);
}

// The chart of the real sky at the UT instant for a city of the table (`city` not empty) or
// the coordinates as typed, facing `facing` with plot option `option`: the texts the chart
// tool's --city or --west-longitude/--latitude and its --local-time would give, checked as it
// checks them. With localKnown 1, the local date and clock with offsetSeconds are the same
// instant on the place's clock, which the time line then shows; 0 for a chart in UT. Never null;
// zenovar_real_form_refusal tells whether it was drawn.
extern "C" EMSCRIPTEN_KEEPALIVE RealFormChart* zenovar_real_form_draw(const char* city, const char* west,
                                                                     const char* lat, int year, int month, int day,
                                                                     int hour, int minute, int second,
                                                                     int localKnown, int localYear, int localMonth,
                                                                     int localDay, int localHour, int localMinute,
                                                                     int offsetSeconds,
                                                                     const char* facing, const char* option) {
    using namespace zenovar;
    auto view = std::make_unique<RealFormChart>();
    try {
        OptionTexts texts;
        texts.sky = "real";
        texts.horizon = facing;
        texts.option = option;
        texts.numbers = {std::to_string(year), std::to_string(month), std::to_string(day),
                         ShortestText(hour + minute / 60.0 + second / 3600.0), west, lat};
        texts.numberGiven.fill(true);
        if (*city != '\0') {
            texts.city = city;
            texts.numberGiven[4] = texts.numberGiven[5] = false;
        }
        AppliedPlaceAndTime(texts, 0);
        ObservingParameters parameters;
        const RealChartRequest request = AcceptedRealChart(texts, SkyChoice::Real, parameters);
        if (localKnown == 1) {
            PlaceAndTime given;
            given.instant = ZonedInstant{};
            given.instant->local = CivilTime{localYear, localMonth, localDay, localHour, localMinute, 0};
            given.instant->offsetSeconds = offsetSeconds;
            given.localTimeKnown = true;
            parameters.localTimeLine = LocalTimeLine(given);
        }
        view->chart.emplace(parameters, [&request](Program& program) { RunRealChart(program, request); });
        if (view->chart->display.mode() != ScreenMode::Graphics) {
            view->refusal = "The chart could not be drawn.";
        } else {
            view->frame.update(view->chart->display, BlinkState{});
        }
    } catch (const Refusal& refusal) {
        view->refusal = refusal.message;
    } catch (const std::exception& fault) {
        view->refusal = std::string("The chart could not be drawn: ") + fault.what();
    } catch (...) {
        view->refusal = "The chart could not be drawn.";
    }
    return view.release();
}

// Why the chart was not drawn, or null when it was.
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_real_form_refusal(const RealFormChart* view) {
    return view->refusal.empty() ? nullptr : Handed(view->refusal);
}

// The drawn chart over the program's screen until the page takes it away.
extern "C" EMSCRIPTEN_KEEPALIVE void zenovar_real_form_show(const RealFormChart* view) {
    if (view->refusal.empty()) zenovar_real_form_cover(view->frame.pixels(), zenovar::FrameBytes);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zenovar_real_form_close(RealFormChart* view) { delete view; }

// The page's real-sky form (web/site/real_form.js): the chart of the real sky for a UT instant
// and a place, drawn on a program of its own exactly as the chart tool's --sky real draws it
// from the same option texts, and the table's cities for the form's suggestions. The page turns
// a local time into UT with the browser's own zone database; what reaches here is UT.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart_runs/headless_chart.hpp"
#include "chart_tool/option_checks.hpp"
#include "chart_tool/place_options.hpp"
#include "chart_tool/tool_messages.hpp"
#include "common/shortest_text.hpp"
#include "page_handover.hpp"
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

// "Name, CC", the zone, the latitude and the east longitude, tab between them.
std::string CityLine(const zenovar::City& city) {
    return zenovar::CityText(city) + '\t' + city.timeZone + '\t' + zenovar::ShortestText(city.latitude) + '\t' +
           zenovar::ShortestText(city.eastLongitude);
}

// The option texts the chart tool would be given for a UT instant and a place: a city of the
// table (`city` not empty) or the coordinates as typed, `facing` and plot option `option`.
// Reads its arguments; the result's place and time applied as the tool applies them; throws
// Refusal.
zenovar::OptionTexts ToolTexts(const char* city, const char* west, const char* lat, int year, int month, int day,
                               int hour, int minute, int second, const char* facing, const char* option) {
    using namespace zenovar;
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
    return texts;
}

// A night of the real sky from a chart of the form: its frames, the one on the screen.
struct RealFormNight {
    std::vector<zenovar::RealFrame> frames;
    zenovar::ScreenFrame frame;
};

}  // namespace

// The city a typed name means, as CityLine gives it; else "?" and the close names a line each.
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_real_form_city(const char* typed) {
    try {
        const zenovar::CitySearch search = zenovar::FindCity(zenovar::BuiltInCities(), typed);
        if (search.city) return zenovar::HandedToPage(CityLine(*search.city));
        std::string text = "?";
        for (const std::string& name : search.closeNames) text += '\n' + name;
        return zenovar::HandedToPage(text);
    } catch (...) {
        return zenovar::HandedToPage("?");
    }
}

// The cities whose names begin as the typed text does (without case or accents), most
// populous first, one CityLine a line; none for an empty text.
extern "C" EMSCRIPTEN_KEEPALIVE char* zenovar_real_form_suggestions(const char* typed) {
    const std::string start = zenovar::FoldedName(typed);
    std::string text;
    if (start.empty()) return zenovar::HandedToPage(text);
    std::size_t found = 0;
    for (const zenovar::City& city : zenovar::BuiltInCities()) {
        if (zenovar::FoldedName(city.name).compare(0, start.size(), start) != 0) continue;
        text += CityLine(city) + '\n';
        if (++found == MostSuggestions) break;
    }
    return zenovar::HandedToPage(text);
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
        const OptionTexts texts = ToolTexts(city, west, lat, year, month, day, hour, minute, second, facing, option);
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
    return view->refusal.empty() ? nullptr : zenovar::HandedToPage(view->refusal);
}

// The drawn chart over the program's screen until the page takes it away.
extern "C" EMSCRIPTEN_KEEPALIVE void zenovar_real_form_show(const RealFormChart* view) {
    if (view->refusal.empty()) zenovar_real_form_cover(view->frame.pixels(), zenovar::FrameBytes);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zenovar_real_form_close(RealFormChart* view) { delete view; }

// The page's night of the real sky from the instant and place of a chart of the form (the same
// arguments, without the local clock): 48 frames every 15 minutes, as the chart tool's
// --frames 48 --every 15 gives them, their time lines in UT as the tool's night frames keep
// them. Null when there is none (a night that leaves the real sky's years).
extern "C" EMSCRIPTEN_KEEPALIVE RealFormNight* zenovar_real_night_open(const char* city, const char* west,
                                                                       const char* lat, int year, int month, int day,
                                                                       int hour, int minute, int second,
                                                                       const char* facing, const char* option) {
    using namespace zenovar;
    try {
        OptionTexts texts = ToolTexts(city, west, lat, year, month, day, hour, minute, second, facing, option);
        texts.frames = "48";
        texts.every = "15";
        ObservingParameters parameters;
        const RealChartRequest request = AcceptedRealChart(texts, SkyChoice::Real, parameters);
        const NightRequest night = AcceptedNight(texts);
        auto play = std::make_unique<RealFormNight>();
        play->frames = RealNightFrames(parameters, request, night, texts);
        return play.release();
    } catch (...) {
        return nullptr;
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE int zenovar_real_night_frames(const RealFormNight* play) {
    return play != nullptr ? static_cast<int>(play->frames.size()) : 0;
}

// Frame k over the program's screen; 0 when it could not be drawn.
extern "C" EMSCRIPTEN_KEEPALIVE int zenovar_real_night_show(RealFormNight* play, int k) {
    using namespace zenovar;
    if (play == nullptr || k < 0 || static_cast<std::size_t>(k) >= play->frames.size()) return 0;
    try {
        const RealFrame& frame = play->frames[static_cast<std::size_t>(k)];
        const HeadlessChart chart(frame.parameters, [&frame](Program& program) { RunRealChart(program, frame.request); });
        if (chart.display.mode() != ScreenMode::Graphics) return 0;
        play->frame.update(chart.display, BlinkState{});
        zenovar_real_form_cover(play->frame.pixels(), FrameBytes);
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void zenovar_real_night_close(RealFormNight* play) { delete play; }

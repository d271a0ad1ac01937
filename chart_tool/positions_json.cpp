#include "chart_tool/positions_json.hpp"

#include <sstream>
#include <string>

#include "chart_tool/positions_table.hpp"
#include "common/json_text.hpp"
#include "common/shortest_text.hpp"

namespace zenovar {

namespace {

std::string NumberJson(float value) { return ShortestText(value); }

}  // namespace

void WriteJson(std::ostream& out, const SkyState& sky, const BodyTable& bodies) {
    out << "{\"dayNumber\":" << NumberJson(sky.dayNumber)
        << ",\"universalTime\":" << NumberJson(sky.universalTime)
        << ",\"localSiderealTime\":" << NumberJson(sky.localSiderealTime)
        << ",\"daysSinceEpoch\":" << NumberJson(sky.daysSinceEpoch)
        << ",\"sunMeanAnomaly\":" << NumberJson(sky.sunMeanAnomaly)
        << ",\"sunLongitude\":" << NumberJson(sky.sunLongitude)
        << ",\"earthLongitude\":" << NumberJson(sky.earthLongitude)
        << ",\"earthRadius\":" << NumberJson(sky.earthRadius) << ",\"bodies\":[";
    bool first = true;
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        if (!IsReportedSlot(slot)) continue;
        const BodyEntry& body = bodies.slots[slot];
        out << (first ? "" : ",") << "{\"slot\":" << slot << ",\"name\":" << JsonString(body.name)
            << ",\"rightAscension\":" << NumberJson(body.rightAscension)
            << ",\"declination\":" << NumberJson(body.declination) << "}";
        first = false;
    }
    out << "]}\n";
}

void WriteFrameJson(std::ostream& out, std::size_t k, const HeadlessChart& chart) {
    const ObservingParameters& p = chart.program.parameters;
    std::ostringstream object;
    WriteJson(object, chart.program.sky, chart.program.bodies);
    std::string text = object.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    out << "{\"frame\":" << k + 1 << ",\"year\":" << NumberJson(p.year) << ",\"month\":" << NumberJson(p.month)
        << ",\"day\":" << NumberJson(p.day) << ",\"hour\":" << NumberJson(p.hour) << ",\"chart\":" << text << "}\n";
}

}  // namespace zenovar

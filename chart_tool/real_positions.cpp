#include "chart_tool/real_positions.hpp"

#include <sstream>
#include <string>

#include "chart_tool/positions_json.hpp"
#include "chart_tool/positions_table.hpp"
#include "common/json_text.hpp"
#include "common/number_text.hpp"
#include "common/shortest_text.hpp"
#include "dialogue/data_report.hpp"

namespace zenovar {

namespace {

std::string Number(double value) { return ShortestText(value); }

std::string RealObject(const RealSky& real) {
    std::ostringstream out;
    out << "{\"sky\":\"real\",\"julianDateUt\":" << Number(real.instant.julianDayUt + real.instant.dayFractionUt)
        << ",\"deltaT\":" << Number(real.instant.deltaTSeconds) << ",\"westLongitude\":"
        << Number(real.place.westLongitude) << ",\"latitude\":" << Number(real.place.latitude)
        << ",\"localSiderealTime\":" << Number(real.localSiderealTime)
        << ",\"moonIlluminated\":" << Number(real.moonIlluminated) << ",\"bodies\":[";
    bool first = true;
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        if (!IsReportedSlot(slot)) continue;
        const RealBody& body = real.bodies[static_cast<std::size_t>(slot - 1)];
        const RealPosition& at = body.position;
        out << (first ? "" : ",") << "{\"slot\":" << slot << ",\"name\":" << JsonString(body.name)
            << ",\"rightAscension\":" << Number(at.rightAscension) << ",\"declination\":" << Number(at.declination)
            << ",\"azimuth\":" << Number(at.azimuth) << ",\"altitude\":" << Number(at.altitude)
            << ",\"airlessAltitude\":" << Number(at.airlessAltitude) << ",\"hourAngle\":" << Number(at.hourAngle)
            << ",\"distance\":" << Number(at.distance) << "}";
        first = false;
    }
    out << "]}";
    return out.str();
}

std::string OneLine(SkyChoice choice, const SkyState& sky, const BodyTable& bodies, const RealSky& real) {
    if (choice != SkyChoice::Both) return RealObject(real);
    std::ostringstream own;
    WriteJson(own, sky, bodies);
    std::string text = own.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '}')) {
        const bool brace = text.back() == '}';
        text.pop_back();
        if (brace) break;
    }
    return "{\"sky\":\"both\"," + text.substr(1) + ",\"real\":" + RealObject(real) + "}";
}

void RealRows(std::ostream& out, const RealSky& real) {
    StreamLine line(out);
    line.write("sky real   UT Julian date " + Number(real.instant.julianDayUt + real.instant.dayFractionUt) +
               "   LST " + Number(real.localSiderealTime) + "   TT-UT " + Number(real.instant.deltaTSeconds) + " s");
    line.lineEnd();
    line.lineEnd();
    line.write(std::string(BodyRowsHeading) + "   Azimuth       Altitude");
    line.lineEnd();
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        if (!IsReportedSlot(slot)) continue;
        const RealBody& body = real.bodies[static_cast<std::size_t>(slot - 1)];
        const RealPosition& at = body.position;
        WriteItem(line, body.name);
        for (const double value : {at.rightAscension, at.declination, at.azimuth, at.altitude}) {
            NextZone(line);
            WriteNumberItem(line, static_cast<float>(value));
        }
        line.lineEnd();
    }
}

}  // namespace

void WriteRealJson(std::ostream& out, SkyChoice choice, const SkyState& sky, const BodyTable& bodies,
                   const RealSky& real) {
    out << OneLine(choice, sky, bodies, real) << '\n';
}

void WriteRealTable(std::ostream& out, SkyChoice choice, const SkyState& sky, const BodyTable& bodies,
                    const RealSky& real) {
    if (choice == SkyChoice::Both) {
        out << "sky 1980\n";
        WriteTable(out, sky, bodies);
        out << '\n';
    }
    RealRows(out, real);
}

void WriteRealFrameJson(std::ostream& out, std::size_t k, const ObservingParameters& p, SkyChoice choice,
                        const SkyState& sky, const BodyTable& bodies, const RealSky& real) {
    out << "{\"frame\":" << k + 1 << ",\"year\":" << ShortestText(p.year) << ",\"month\":" << ShortestText(p.month)
        << ",\"day\":" << ShortestText(p.day) << ",\"hour\":" << ShortestText(p.hour)
        << ",\"chart\":" << OneLine(choice, sky, bodies, real) << "}\n";
}

void WriteRealFrameTable(std::ostream& out, std::size_t k, const ObservingParameters& p, SkyChoice choice,
                         const SkyState& sky, const BodyTable& bodies, const RealSky& real) {
    WriteFrameHeading(out, k, p);
    WriteRealTable(out, choice, sky, bodies, real);
}

}  // namespace zenovar

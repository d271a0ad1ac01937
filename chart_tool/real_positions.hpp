#pragma once
// The positions of a real-sky chart (and of a chart of both skies) as JSON and as a table,
// each saying which sky it shows.
#include <cstddef>
#include <ostream>

#include "common/records.hpp"
#include "real_chart/sky_choice.hpp"
#include "real_sky/real_records.hpp"

namespace zenovar {

// One JSON object on one line. Real: "sky":"real", the instant (its UT Julian date, TT - UT),
// the place, the apparent local sidereal time, the Moon's lit fraction and for each body of
// slots 1, 2 and 4 to 11 its slot, name, rightAscension, declination, azimuth, altitude,
// airlessAltitude, hourAngle and distance; every number the shortest text of its double.
// Both: "sky":"both", the program's own object's fields (as --json without --sky writes
// them), and "real" holding the real sky's object. Reads its arguments; writes out.
void WriteRealJson(std::ostream& out, SkyChoice choice, const SkyState& sky, const BodyTable& bodies,
                   const RealSky& real);

// The same as a table: a line naming the sky and its values, an empty line, the heading, one
// row a body (right ascension, declination, azimuth, refracted altitude) (Both: the program's own table first, then the real sky's). Writes out.
void WriteRealTable(std::ostream& out, SkyChoice choice, const SkyState& sky, const BodyTable& bodies,
                    const RealSky& real);

// Frame k of a night (counted from 0, written from 1), as the program's frames are written,
// with the real sky's object or table. Reads parameters (year, month, day, hour); writes out.
void WriteRealFrameJson(std::ostream& out, std::size_t k, const ObservingParameters& parameters, SkyChoice choice,
                        const SkyState& sky, const BodyTable& bodies, const RealSky& real);
void WriteRealFrameTable(std::ostream& out, std::size_t k, const ObservingParameters& parameters, SkyChoice choice,
                         const SkyState& sky, const BodyTable& bodies, const RealSky& real);

}  // namespace zenovar

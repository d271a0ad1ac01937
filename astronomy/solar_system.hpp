#pragma once
// The solar-system part of one chart, in the order a chart computes it. The chart (the chart
// tool's as well, which runs the program's chart) calls ComputeSiderealTime, draws its time
// line, then ComputeSolarSystemBodies; ComputeSolarSystem is the same two computations
// without the drawing, for the tests and benchmarks that want the positions alone.
#include "astronomy/placing.hpp"
#include "common/records.hpp"

namespace zenovar {

// Everything after the sidereal time: the Sun (copied to slot 10), the day count once more,
// the Moon (slot 11), the Earth, Mercury and Venus, Mars to Pluto. Each body is handed to
// place as soon as its position is complete. Slot 3 is never written.
void ComputeSolarSystemBodies(const ObservingParameters& parameters, SkyState& sky,
                              BodyTable& bodies, CurrentObject& object,
                              const PlaceOperation& place);

// ComputeSiderealTime followed by ComputeSolarSystemBodies.
void ComputeSolarSystem(const ObservingParameters& parameters, SkyState& sky, BodyTable& bodies,
                        CurrentObject& object, const PlaceOperation& place);

}  // namespace zenovar

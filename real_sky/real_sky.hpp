#pragma once
// The whole real sky of one instant at one place.
#include "real_sky/observer_frame.hpp"
#include "real_sky/real_records.hpp"

namespace zenovar {

// The names of the bodies, in the order of the sky's entries (the program's body names).
extern const char* const RealBodyNames[RealBodyCount];

// Every body but the Earth placed, the sidereal time and the Moon's lit fraction. Reads instant
// and place; returns the sky. The frame it used is written to frame when one is given, for the
// stars of the same chart.
RealSky ComputeRealSky(const RealInstant& instant, const RealPlace& place, ObserverFrame* frame = nullptr);

}  // namespace zenovar

#include "astronomy/solar_system.hpp"

#include "astronomy/moon.hpp"
#include "astronomy/planets.hpp"
#include "astronomy/sidereal_time.hpp"
#include "astronomy/sun.hpp"

namespace zenovar {

namespace {
void CopyToSlot(const CurrentObject& object, BodyEntry& entry) {
    entry.rightAscension = object.rightAscension;
    entry.declination = object.declination;
}
}  // namespace

void ComputeSolarSystemBodies(const ObservingParameters& parameters, SkyState& sky,
                              BodyTable& bodies, CurrentObject& object,
                              const PlaceOperation& place) {
    ComputeSun(parameters, sky, object, place);
    CopyToSlot(object, bodies.slots[SunSlot]);
    // Its inputs have not changed since the Sun, so the count keeps its value; run again all
    // the same so that the Moon never depends on what the Sun left behind.
    ComputeDaysSinceEpoch(parameters, sky);
    ComputeMoon(sky, object, place);
    CopyToSlot(object, bodies.slots[MoonSlot]);
    ComputeEarth(sky);
    ComputeInnerPlanets(sky, bodies, object, place);
    ComputeOuterPlanets(sky, bodies, object, place);
}

void ComputeSolarSystem(const ObservingParameters& parameters, SkyState& sky, BodyTable& bodies,
                        CurrentObject& object, const PlaceOperation& place) {
    ComputeSiderealTime(parameters, sky);
    ComputeSolarSystemBodies(parameters, sky, bodies, object, place);
}

}  // namespace zenovar

// How long the solar-system part of one chart takes: the sidereal time and all eleven bodies,
// each handed to a placing operation that does nothing.
#include <benchmark/benchmark.h>

#include "astronomy/coordinates.hpp"
#include "astronomy/solar_system.hpp"
#include "tests/support/march_1985.hpp"

namespace {

using namespace zenovar;
using testing::March1985Parameters;

void SolarSystemOfOneChart(benchmark::State& state) {
    const ObservingParameters parameters = March1985Parameters();
    BodyTable bodies;
    SetBodyNames(bodies);
    const PlaceOperation place = [](CurrentObject&) {};
    for (auto _ : state) {
        SkyState sky;
        CurrentObject object;
        ComputeSolarSystem(parameters, sky, bodies, object, place);
        benchmark::DoNotOptimize(bodies);
    }
}
BENCHMARK(SolarSystemOfOneChart);

// The same with the horizontal coordinates that the chart's placing adds for every body.
void SolarSystemWithHorizontalCoordinates(benchmark::State& state) {
    const ObservingParameters parameters = March1985Parameters();
    BodyTable bodies;
    SkyState sky;
    const PlaceOperation place = [&sky, latitude = TermsOfLatitude(parameters.latitude)](CurrentObject& o) {
        ComputeHourAngle(o, sky.localSiderealTime);
        ComputeAltitude(o, latitude);
        ComputeAzimuth(o, latitude);
        benchmark::DoNotOptimize(o.azimuth);
    };
    for (auto _ : state) {
        CurrentObject object;
        ComputeSolarSystem(parameters, sky, bodies, object, place);
        benchmark::DoNotOptimize(bodies);
    }
}
BENCHMARK(SolarSystemWithHorizontalCoordinates);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// The sky the tests and benchmarks chart most: 1985 March 1, 22 h UT, 80 degrees west, 40
// north, facing south (local sidereal time 3.64 h).
#include <string>
#include <utility>

#include "astronomy/sidereal_time.hpp"

namespace zenovar::testing {

// Its parameters as a full entry leaves them, with the caller's plot option (none unless
// given) and object file.
inline ObservingParameters March1985Parameters(float plotOption = 0.0f, std::string objectFileName = {}) {
    ObservingParameters parameters;
    parameters.year = 1985.0f;
    parameters.month = 3.0f;
    parameters.day = 1.0f;
    parameters.hour = 22.0f;
    parameters.westLongitude = 80.0f;
    parameters.latitude = 40.0f;
    parameters.horizon = "S";
    parameters.plotOption = plotOption;
    parameters.objectFileName = std::move(objectFileName);
    return parameters;
}

// The parameters and the sky they give, for the object list tests and benchmark.
struct March1985Chart {
    ObservingParameters parameters = March1985Parameters();
    SkyState sky;
    March1985Chart() { ComputeSiderealTime(parameters, sky); }
};

}  // namespace zenovar::testing

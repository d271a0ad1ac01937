#pragma once
// The sky the object list tests and benchmarks chart: 1985 March 1, 22 h UT, 80 degrees west,
// 40 north, facing south (local sidereal time 3.64 h).
#include "astronomy/sidereal_time.hpp"

namespace zenovar::testing {

struct March1985Chart {
    ObservingParameters parameters;
    SkyState sky;
    March1985Chart() {
        parameters.year = 1985.0f;
        parameters.month = 3.0f;
        parameters.day = 1.0f;
        parameters.hour = 22.0f;
        parameters.westLongitude = 80.0f;
        parameters.latitude = 40.0f;
        parameters.horizon = "S";
        ComputeSiderealTime(parameters, sky);
    }
};

}  // namespace zenovar::testing

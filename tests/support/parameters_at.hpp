#pragma once
// Observing parameters for any date, hour and place, as a full entry leaves them; what is not
// given keeps the record's first value.
#include <string>
#include <utility>

#include "common/records.hpp"

namespace zenovar::testing {

inline ObservingParameters ParametersAt(float year, float month, float day, float hour = 0.0f,
                                        float westLongitude = 0.0f, float latitude = 0.0f, std::string horizon = {},
                                        float plotOption = 0.0f) {
    ObservingParameters parameters;
    parameters.year = year;
    parameters.month = month;
    parameters.day = day;
    parameters.hour = hour;
    parameters.westLongitude = westLongitude;
    parameters.latitude = latitude;
    parameters.horizon = std::move(horizon);
    parameters.plotOption = plotOption;
    return parameters;
}

}  // namespace zenovar::testing

#pragma once
// The name a saved picture of a chart is offered under: the chart's date, hour and place, so
// pictures of different charts saved into one folder keep apart and sort by date.
#include <string>

#include "common/records.hpp"

namespace zenovar {

// "zenovar-" year "-" month "-" day "-" hour "h-UT-" longitude "W" (or "E" when west of it is
// negative) "-" latitude "N" (or "S") "-" horizon, each number the shortest text that reads
// back to it, without a sign; the caller adds ".png" or ".svg". Reads year, month, day, hour,
// westLongitude, latitude, horizon.
std::string PictureNameOf(const ObservingParameters& parameters);

}  // namespace zenovar

#pragma once
// The astronomy computes positions and never draws. Where a body's position is complete, the
// computation hands CurrentObject to a placing operation supplied by its caller: the chart
// plugs its PlaceCurrentObject in, tests record the calls, the headless tool does nothing.
#include <functional>

#include "common/records.hpp"

namespace zenovar {

using PlaceOperation = std::function<void(CurrentObject&)>;

}  // namespace zenovar

#pragma once
// The astronomy computes positions and never draws. Where a body's position is complete, the
// computation hands CurrentObject to a placing operation supplied by its caller: every chart
// (the chart tool's too) plugs its ChartPlacing in; tests record the calls or pass none.
#include <functional>

#include "common/records.hpp"

namespace zenovar {

using PlaceOperation = std::function<void(CurrentObject&)>;

}  // namespace zenovar

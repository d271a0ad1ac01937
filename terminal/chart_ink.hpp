#pragma once
// What colour the chart and the player's own lines are drawn in: the screen's white, or a red
// night-vision look that leaves eyes used to the dark as they were: full red on black, nothing
// with green or blue in it.
namespace zenovar {

enum class ChartInk { White, Red };

}  // namespace zenovar

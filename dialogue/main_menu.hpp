#pragma once
#include "chart_runs/program.hpp"

namespace zenovar {

// What the menu asks of the program loop when it stops showing itself.
enum class MenuRequest { NewChart, Leave };

// Draws the menu, reads an answer and acts on it, again and again, until an answer asks for
// a new chart or leaves. Writes menuChoice and parameters.changeOneFlag (1 after every
// answer); through the entry steps any observing parameter; prints the report from
// parameters, sky and bodies; recomputes nothing. On leaving it has written the stop report
// under the menu.
MenuRequest ShowMainMenu(Program& program);

// The code location the stop report of leaving through the menu names.
inline constexpr int MenuLeavingStep = 12;

}  // namespace zenovar

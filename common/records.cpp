/*
 * Fills in the body names by slot number, leaving the coordinates untouched.
 */
#include "common/records.hpp"

namespace zenovar {

void SetBodyNames(BodyTable& table) {
    // The order must match the slot constants: Earth at 3, Sun at 10, Moon at 11.
    static constexpr const char* names[] = {"",       "Mercury", "Venus",   "Earth",
                                            "Mars",   "Jupiter", "Saturn",  "Uranus",
                                            "Neptune", "Pluto",  "Sun",     "Moon"};
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) table.slots[slot].name = names[slot];
}

}  // namespace zenovar

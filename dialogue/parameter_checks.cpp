/*
 * Makes the texts that show a range from its exclusive bounds, and reduces a horizon answer to one
 * capital letter.
 */
#include "dialogue/parameter_checks.hpp"

namespace zenovar {

std::string ParameterRange::prompt() const {
    // The hour's bounds of -1 and 25 give 0-24.
    const std::string lowest = std::to_string(above + 1);
    const std::string highest = std::to_string(below - 1);
    const std::string range = highestFirst ? "+" + highest + "-" + lowest : lowest + "-" + highest;
    return std::string(label) + " (" + range + "): ";
}

std::string ParameterRange::bounds() const {
    return "above " + std::to_string(above) + " and below " + std::to_string(below);
}

std::optional<std::string> HorizonLetterFrom(std::string_view answer) {
    // Tested before answer[0] is read, so an empty answer is refused, as is a whole word.
    if (answer.size() != 1) return std::nullopt;
    switch (answer[0]) {
        case 'N': case 'n': return std::string("N");
        case 'E': case 'e': return std::string("E");
        case 'S': case 's': return std::string("S");
        case 'W': case 'w': return std::string("W");
        default: return std::nullopt;
    }
}

}  // namespace zenovar

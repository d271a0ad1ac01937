#include "dialogue/parameter_checks.hpp"

namespace zenovar {

std::optional<std::string> HorizonLetterFrom(std::string_view answer) {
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

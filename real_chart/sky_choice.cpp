#include "real_chart/sky_choice.hpp"

namespace zenovar {

std::string_view SkyChoiceName(SkyChoice choice) {
    switch (choice) {
        case SkyChoice::Method1980: return "1980";
        case SkyChoice::Real: return "real";
        case SkyChoice::Both: return "both";
    }
    return {};
}

std::string_view SkyChoiceCredit(SkyChoice choice) {
    switch (choice) {
        case SkyChoice::Method1980: return {};
        case SkyChoice::Real: return "   REAL SKY OF THE DATE - ERFA";
        case SkyChoice::Both: return "   1980 SKY - SQUARES THE REAL SKY";
    }
    return {};
}

}  // namespace zenovar

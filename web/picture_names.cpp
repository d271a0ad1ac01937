#include "web/picture_names.hpp"

#include <cmath>

#include "common/shortest_text.hpp"

namespace zenovar {

std::string PictureNameOf(const ObservingParameters& p) {
    // The sign goes into the letter; a file name with a minus inside reads as a range.
    const auto magnitude = [](float value) { return ShortestText(std::fabs(value)); };
    return "zenovar-" + ShortestText(p.year) + "-" + ShortestText(p.month) + "-" + ShortestText(p.day) + "-" +
           ShortestText(p.hour) + "h-UT-" + magnitude(p.westLongitude) + (p.westLongitude < 0.0f ? "E" : "W") + "-" +
           magnitude(p.latitude) + (p.latitude < 0.0f ? "S" : "N") + "-" + p.horizon;
}

}  // namespace zenovar

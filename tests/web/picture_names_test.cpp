// The names the page offers a saved chart picture under.
#include <gtest/gtest.h>

#include <string>

#include "web/picture_names.hpp"
#include "tests/support/parameters_at.hpp"

namespace zenovar {
namespace {

ObservingParameters Chart(float year, float month, float day, float hour, float west, float latitude,
                          const char* horizon) {
    return testing::ParametersAt(year, month, day, hour, west, latitude, horizon);
}

TEST(PictureNames, DateHourAndPlaceWithTheSignsAsLetters) {
    struct Case {
        ObservingParameters chart;
        std::string name;
    } cases[] = {
        {Chart(1985, 3, 1, 22, 80, 40, "S"), "zenovar-1985-3-1-22h-UT-80W-40N-S"},
        // Decimals as typed (22.5 and 0.25 are exact floats); a negative longitude is east of
        // Greenwich, a negative latitude south of the equator.
        {Chart(1999, 12, 31, 22.5f, -0.25f, -33.5f, "N"), "zenovar-1999-12-31-22.5h-UT-0.25E-33.5S-N"},
        {Chart(1975, 1, 1, 0, 0, 0, "E"), "zenovar-1975-1-1-0h-UT-0W-0N-E"},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureNameOf(c.chart), c.name);
}

}  // namespace
}  // namespace zenovar

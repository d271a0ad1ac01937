// The shipped catalogue read by the reader, checked against the stars it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/fault.hpp"
#include "objects/object_list.hpp"

namespace zenovar {
namespace {

const std::string CataloguePath = std::string(ZENOVAR_SOURCE_DIR) + "/data/ZENOVAR.DAT";
const char* const BrightStarPath = "/usr/share/xplanet/stars/BSC";

struct Star {
    int hr;
    double rightAscension;  // hours
    double declination;     // degrees
    double magnitude;
};

std::vector<CurrentObject> ReadCatalogue() {
    std::vector<CurrentObject> placed;
    CurrentObject current;
    PlotObjectList(Files(std::vector<std::string>{}), CataloguePath, ObjectListMode::Catalogue, current,
                   [&](CurrentObject& object) { placed.push_back(object); });
    return placed;
}

TEST(Catalogue, ReadsToItsEndRecordWithPlausibleFields) {
    std::vector<CurrentObject> placed;
    ASSERT_NO_THROW(placed = ReadCatalogue());
    // About 1600 stars are brighter than magnitude 5.
    EXPECT_GT(placed.size(), 1500u);
    EXPECT_LT(placed.size(), 1800u);
    for (const CurrentObject& object : placed) {
        EXPECT_GE(object.rightAscension, 0.0f);
        EXPECT_LT(object.rightAscension, 24.0f);
        EXPECT_GE(object.declination, -90.0f);
        EXPECT_LE(object.declination, 90.0f);
        EXPECT_TRUE(object.markClass >= 1.0f && object.markClass <= 5.0f && std::floor(object.markClass) == object.markClass)
            << object.markClass;
    }
}

// Independent of the generator's arithmetic: the source's stars to magnitude 5 in HR order,
// each read back within the rounding of the written fields (0.01 minute of right ascension,
// 0.1 arc minute of declination, plus single precision), and the class from its magnitude
// band, brighter stars larger. Stars just north of the equator show whether the 0-degree rule
// was minded: written as "0,m" they would come back south.
TEST(Catalogue, EveryStarComesBackWhereTheSourceHasIt) {
    std::ifstream source(BrightStarPath);
    if (!source) GTEST_SKIP() << BrightStarPath << " is missing (Debian's xplanet package has it)";
    std::vector<Star> stars;
    std::string line;
    while (std::getline(source, line)) {
        Star star{};
        const auto firstQuote = line.find('"');
        const auto secondQuote = line.find('"', firstQuote + 1);
        if (line.empty() || line[0] == '#' || secondQuote == std::string::npos) continue;
        if (std::sscanf(line.c_str(), "%lf %lf %lf", &star.declination, &star.rightAscension, &star.magnitude) != 3) continue;
        if (std::sscanf(line.c_str() + secondQuote + 1, "%d", &star.hr) != 1) continue;
        if (star.magnitude <= 5.0) stars.push_back(star);
    }
    std::sort(stars.begin(), stars.end(), [](const Star& a, const Star& b) { return a.hr < b.hr; });

    const std::vector<CurrentObject> placed = ReadCatalogue();
    ASSERT_EQ(placed.size(), stars.size());
    int nearEquatorNorth = 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const Star& star = stars[i];
        double ra = placed[i].rightAscension;
        if (star.rightAscension > 23.9 && ra < 0.1) ra += 24.0;
        EXPECT_NEAR(ra, star.rightAscension, 0.005 / 60 + 1e-5) << "HR " << star.hr;
        EXPECT_NEAR(placed[i].declination, star.declination, 0.05 / 60 + 1e-5) << "HR " << star.hr;
        const int expectedClass = star.magnitude < 1 ? 1 : star.magnitude < 2 ? 2 : star.magnitude < 3 ? 3
                                : star.magnitude < 4 ? 4 : 5;
        EXPECT_EQ(placed[i].markClass, static_cast<float>(expectedClass)) << "HR " << star.hr;
        if (star.declination > 0.0 && star.declination < 1.0) ++nearEquatorNorth;
    }
    EXPECT_GT(nearEquatorNorth, 0) << "no star tests the 0-degree rule";
}

}  // namespace
}  // namespace zenovar

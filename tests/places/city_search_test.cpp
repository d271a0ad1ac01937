#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "places/city_search.hpp"
#include "places/city_table.hpp"
#include "places/folded_name.hpp"

namespace zenovar {
namespace {

const std::vector<City>& Cities() {
    static const std::vector<City> cities = BuiltInCities();
    return cities;
}

TEST(FoldedName, TakesOffCaseAndAccents) {
    const struct {
        const char* name;
        const char* folded;
    } cases[] = {
        {"São Paulo", "sao paulo"}, {"SAO PAULO", "sao paulo"}, {"Zürich", "zurich"},
        {"København", "kobenhavn"}, {"Straße", "strasse"},       {"Łódź", "lodz"},
        {"  St. John’s  ", "st. john's"}, {"Amundsen–Scott", "amundsen-scott"},
        {"Bucureşti", "bucuresti"}, {"Bucureș", "bucures"},      {"Québec", "quebec"},
        {"a   b", "a b"},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldedName(c.name), c.folded) << c.name;
}

TEST(CityTable, HoldsEnoughCitiesEachWithAZone) {
    EXPECT_GE(Cities().size(), 4000u);
    for (const City& city : Cities()) {
        EXPECT_EQ(city.country.size(), 2u) << city.name;
        EXPECT_LE(std::abs(city.latitude), 90.0) << city.name;
        EXPECT_LE(std::abs(city.eastLongitude), 180.0) << city.name;
        EXPECT_NE(city.timeZone.find('/'), std::string::npos) << city.name;
    }
}

TEST(CityTable, RefusesATextThatIsNoTable) {
    const char* texts[] = {
        "Europe/London\nLondon\tGB\t5150\t-12\t1\n",     // no second zone
        "Europe/London\nLondon\tGBR\t5150\t-12\t0\n",    // not a two-letter code
        "Europe/London\nLondon\tGB\t51.5\t-12\t0\n",     // not hundredths
        "Europe/London\nLondon\tGB\t5150\t-12\t0\nEurope/Paris\n",
    };
    for (const char* text : texts) EXPECT_THROW(ReadCityTable(text), CityTableError) << text;
    const std::vector<City> one = ReadCityTable("# c\nEurope/Paris\nParis\tFR\t4887\t233\t0\n");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].timeZone, "Europe/Paris");
    EXPECT_DOUBLE_EQ(one[0].latitude, 48.87);
    EXPECT_DOUBLE_EQ(one[0].eastLongitude, 2.33);
}

// Names that repeat: the bare name is the most populous of it, the country code picks one.
TEST(FindCity, NameAndCountry) {
    const struct {
        const char* query;
        const char* country;
        const char* zone;
        double latitude;  // roughly, from an atlas
    } cases[] = {
        {"London", "GB", "Europe/London", 51.5},     {"london, ca", "CA", "America/Toronto", 43.0},
        {"London, US", "US", "America/New_York", 37.1}, {"Sao Paulo", "BR", "America/Sao_Paulo", -23.5},
        {"sÃO pAULO", "BR", "America/Sao_Paulo", -23.5}, {"Zurich", "CH", "Europe/Zurich", 47.4},
        {"Denver", "US", "America/Denver", 39.7},    {"  Denver ,  us ", "US", "America/Denver", 39.7},
        {"Vaduz", "LI", "Europe/Zurich", 47.1},      {"Sydney", "AU", "Australia/Sydney", -33.9},
    };
    for (const auto& c : cases) {
        const CitySearch found = FindCity(Cities(), c.query);
        ASSERT_TRUE(found.city) << c.query;
        EXPECT_EQ(found.city->country, c.country) << c.query;
        EXPECT_EQ(found.city->timeZone, c.zone) << c.query;
        EXPECT_NEAR(found.city->latitude, c.latitude, 0.3) << c.query;
    }
}

TEST(FindCity, AnUnknownNameGivesUpToFiveCloseOnes) {
    const CitySearch slip = FindCity(Cities(), "Denvr");
    EXPECT_FALSE(slip.city);
    ASSERT_FALSE(slip.closeNames.empty());
    EXPECT_LE(slip.closeNames.size(), 5u);
    EXPECT_EQ(slip.closeNames.front(), "Denver, US");

    // A name of another country: its cities of that name are the close ones, most populous first.
    const CitySearch elsewhere = FindCity(Cities(), "London, FR");
    EXPECT_FALSE(elsewhere.city);
    ASSERT_GE(elsewhere.closeNames.size(), 3u);
    EXPECT_EQ(elsewhere.closeNames[0], "London, GB");
    EXPECT_EQ(elsewhere.closeNames[1], "London, CA");

    const CitySearch nothing = FindCity(Cities(), "Qwxzqwxzqwxz");
    EXPECT_FALSE(nothing.city);
    EXPECT_TRUE(nothing.closeNames.empty());
}

// The table against an independent list: the coordinates tzdata's zone1970.tab gives for the
// main cities of its zones (tests/places/zone_main_cities.py wrote the list from it). A zone's
// reference point lies within its city; 0.5 degree allows for a large city's extent.
TEST(CityTable, AgreesWithTheZoneTableOnItsMainCities) {
    std::ifstream list(std::string(ZENOVAR_SOURCE_DIR) + "/tests/places/zone_main_cities.tsv");
    ASSERT_TRUE(list);
    std::string line;
    int checked = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string zone, country, name, latitude, longitude;
        std::getline(fields, zone, '\t');
        std::getline(fields, country, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, latitude, '\t');
        std::getline(fields, longitude, '\t');
        // Of the cities of that name in that country (Mazatlan, MX is two), the nearest.
        ASSERT_TRUE(FindCity(Cities(), name + ", " + country).city) << line;
        const City* nearest = nullptr;
        double distance = 1e9;
        for (const City& city : Cities()) {
            if (FoldedName(city.name) != FoldedName(name) || city.country != country) continue;
            const double d = std::hypot(city.latitude - std::stod(latitude), city.eastLongitude - std::stod(longitude));
            if (d < distance) {
                distance = d;
                nearest = &city;
            }
        }
        ASSERT_NE(nearest, nullptr) << line;
        EXPECT_NEAR(nearest->latitude, std::stod(latitude), 0.5) << line;
        EXPECT_NEAR(nearest->eastLongitude, std::stod(longitude), 0.5) << line;
        EXPECT_EQ(nearest->timeZone, zone) << line;
        ++checked;
    }
    EXPECT_GE(checked, 150);
}

}  // namespace
}  // namespace zenovar

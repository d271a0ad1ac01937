#pragma once
// The cities --city finds: their names, countries, coordinates and time zones.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zenovar {

struct City {
    std::string name;            // as the table writes it, accents and all
    std::string country;         // ISO 3166 two-letter code
    double latitude = 0;         // degrees, north positive
    double eastLongitude = 0;    // degrees, east positive
    std::string timeZone;        // as tzdata's zone1970.tab names it
};

// A table that is not one tools/make-cities writes.
class CityTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table compiled into the program: data/CITIES.TXT as it was built. Reads nothing else.
std::string_view BuiltInCityTableText();

// The cities of a table's text, in its order (most populous first); throws CityTableError for
// a text that is no such table. Reads text only.
std::vector<City> ReadCityTable(std::string_view text);

// ReadCityTable of the built-in table.
std::vector<City> BuiltInCities();

}  // namespace zenovar

#pragma once
// A city of the table found by the name a user types.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/city_table.hpp"

namespace zenovar {

struct CitySearch {
    std::optional<City> city;             // the city meant, when there is one
    std::vector<std::string> closeNames;  // when there is none: up to five close ones, "Name, CC"
};

// The city of "NAME" (the most populous of that name) or "NAME, CC" (the most populous of
// that name in the country of ISO code CC), names compared as FoldedName folds them; when
// none, up to five cities whose names are closest to NAME, most alike first. Reads cities
// (in their table's order, most populous first) and query.
CitySearch FindCity(const std::vector<City>& cities, std::string_view query);

// "Name, CC" of a city, the form FindCity takes back. Reads city.
std::string CityText(const City& city);

}  // namespace zenovar

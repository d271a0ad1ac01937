#include "places/city_search.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

#include "places/folded_name.hpp"

namespace zenovar {

namespace {

// The edits (a byte put in, taken out or changed) that turn a into b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace

std::string CityText(const City& city) { return city.name + ", " + city.country; }

CitySearch FindCity(const std::vector<City>& cities, std::string_view query) {
    std::string name = FoldedName(query);
    std::string country;
    const std::size_t comma = name.rfind(',');
    if (comma != std::string::npos) {
        const std::string code = FoldedName(name.substr(comma + 1));
        if (code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
            std::isalpha(static_cast<unsigned char>(code[1]))) {
            country = UpperCase(code);
            name = FoldedName(name.substr(0, comma));
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> near;  // edits, then the table's order
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const std::string folded = FoldedName(cities[i].name);
        if (folded == name && (country.empty() || cities[i].country == country)) return {cities[i], {}};
        near.emplace_back(EditDistance(name, folded), i);
    }
    // Close enough to be a slip of the keys: a third of the name's letters, at least two.
    const std::size_t limit = std::max<std::size_t>(2, name.size() / 3);
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    CitySearch search;
    for (const auto& [edits, i] : near) {
        if (edits > limit || search.closeNames.size() == 5) break;
        const std::string text = CityText(cities[i]);
        if (std::find(search.closeNames.begin(), search.closeNames.end(), text) == search.closeNames.end())
            search.closeNames.push_back(text);
    }
    return search;
}

}  // namespace zenovar

#include "places/city_table.hpp"

#include <charconv>
#include <cstddef>

namespace zenovar {

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t end = line.find('\t');
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos) return fields;
        line = line.substr(end + 1);
    }
}

long WholeNumber(std::string_view field, std::string_view line) {
    long value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size())
        throw CityTableError("city table: not a whole number in \"" + std::string(line) + "\"");
    return value;
}

}  // namespace

std::vector<City> ReadCityTable(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<std::string_view> zones;
    std::vector<City> cities;
    for (const std::string_view line : lines) {
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() == 1) {
            if (!cities.empty()) throw CityTableError("city table: a zone after the cities: " + std::string(line));
            zones.push_back(line);
            continue;
        }
        if (fields.size() != 5 || fields[0].empty() || fields[1].size() != 2)
            throw CityTableError("city table: not a city: \"" + std::string(line) + "\"");
        const long zone = WholeNumber(fields[4], line);
        if (zone < 0 || static_cast<std::size_t>(zone) >= zones.size())
            throw CityTableError("city table: no such zone in \"" + std::string(line) + "\"");
        cities.push_back(City{std::string(fields[0]), std::string(fields[1]),
                              static_cast<double>(WholeNumber(fields[2], line)) / 100.0,
                              static_cast<double>(WholeNumber(fields[3], line)) / 100.0,
                              std::string(zones[static_cast<std::size_t>(zone)])});
    }
    return cities;
}

std::vector<City> BuiltInCities() { return ReadCityTable(BuiltInCityTableText()); }

}  // namespace zenovar

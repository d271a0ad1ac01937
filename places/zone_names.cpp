#include "places/zone_names.hpp"

#include <fstream>
#include <map>
#include <sstream>

namespace zenovar {

std::string CanonicalZoneName(const std::string& zone, const std::string& linksFile) {
    std::ifstream file(linksFile);
    if (!file) return zone;
    std::map<std::string, std::string> targets;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("L ", 0) != 0) continue;
        std::istringstream fields(line.substr(2));
        std::string target, alias;
        if (fields >> target >> alias) targets[alias] = target;
    }
    // tzdata points links straight at zones; a few steps allow for a chain without looping on
    // a file that links a name back to itself.
    std::string name = zone;
    for (int step = 0; step < 8; ++step) {
        const auto found = targets.find(name);
        if (found == targets.end()) break;
        name = found->second;
    }
    return name;
}

}  // namespace zenovar

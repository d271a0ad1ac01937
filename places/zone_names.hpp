#pragma once
// A time zone's name as tzdata's main table names it, for a name kept only for compatibility.
#include <string>

namespace zenovar {

// Where Debian's tzdata keeps its zones, links included, in one compact file.
inline constexpr const char* kSystemZoneLinks = "/usr/share/zoneinfo/tzdata.zi";

// The zone that zone names: zone itself unless linksFile (tzdata's compact source) has a link
// line "L TARGET ALIAS" for it, then TARGET (followed, should a target be a link in turn). A
// link's target is kept as tzdata writes it, even where it is not in zone1970.tab (Etc/UTC for
// "UTC"). A missing or unreadable linksFile leaves zone as given. Reads linksFile.
std::string CanonicalZoneName(const std::string& zone, const std::string& linksFile = kSystemZoneLinks);

}  // namespace zenovar

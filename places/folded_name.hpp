#pragma once
// A place name as names are compared: without letter case or accents.
#include <string>
#include <string_view>

namespace zenovar {

// The UTF-8 name in lower case with the accents of Latin letters taken off ("São Paulo" and
// "SAO PAULO" both give "sao paulo"; "ß" gives "ss", "Ø" "o"), typographic apostrophes and
// dashes as their ASCII ones, runs of spaces as one and none at either end. Reads name only.
std::string FoldedName(std::string_view name);

}  // namespace zenovar

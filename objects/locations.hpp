#pragma once
// The object lists' modules in fault reports: subsystem 04.
#include <cstdint>

namespace zenovar::modules {
inline constexpr std::uint16_t ObjectList = 0x0401;
}  // namespace zenovar::modules

// The steps of the object list module, each the one place that reports it.
namespace zenovar::object_list_steps {
inline constexpr std::uint16_t OpenNotFound = 1;
inline constexpr std::uint16_t OpenRefused = 2;
inline constexpr std::uint16_t ReadPastEnd = 3;
inline constexpr std::uint16_t ReadFailed = 4;
inline constexpr std::uint16_t NumberOverflow = 5;
}  // namespace zenovar::object_list_steps

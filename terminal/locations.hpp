#pragma once
// The terminal's module in fault reports: in subsystem 05 with the other devices, the printer
// and the files (platform/locations.hpp).
#include <cstdint>

namespace zenovar::modules {
inline constexpr std::uint16_t Terminal = 0x0501;
}  // namespace zenovar::modules

#pragma once
// The platform's modules in fault reports: subsystem 05.
#include <cstdint>

namespace zenovar::modules {
// 0x0501 is the terminal's (terminal/locations.hpp).
inline constexpr std::uint16_t Printer = 0x0502;
inline constexpr std::uint16_t Files = 0x0503;
}  // namespace zenovar::modules

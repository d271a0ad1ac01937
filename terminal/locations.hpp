#pragma once
// The terminal's module in fault reports: subsystem 05, as when it was part of the platform.
#include <cstdint>

namespace zenovar::modules {
inline constexpr std::uint16_t Terminal = 0x0501;
}  // namespace zenovar::modules

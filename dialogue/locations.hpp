#pragma once
// The dialogue's modules in fault reports: subsystem 01.
#include <cstdint>

namespace zenovar::modules {
inline constexpr std::uint16_t StartUp = 0x0101;
inline constexpr std::uint16_t ParameterEntry = 0x0102;
inline constexpr std::uint16_t MainMenu = 0x0103;
inline constexpr std::uint16_t DataReport = 0x0104;
}  // namespace zenovar::modules
